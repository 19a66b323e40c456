#pragma once
// The withdrawal dialog (template "withdrawal"): a yearly or one-time withdrawal, plain or
// smart. DoWithDlg (dialog_openers.h) opens it.
#include "common/winsys/platform.h"

namespace qm {

constexpr int WITH_NAME = 101;
constexpr int WITH_START_AGE = 103;
constexpr int WITH_END_AGE = 104;
constexpr int WITH_AMOUNT = 102;
constexpr int WITH_APPLY_RATE = 110;
constexpr int WITH_ONCE = 109;
constexpr int WITH_INFLATE = 108;
constexpr int WITH_SMART = 111;
constexpr int WITH_MINIMUM = 112;  // the minimum smart withdrawal

constexpr int WITH_OK = 105;
constexpr int WITH_CANCEL = 106;
constexpr int WITH_HELP = 107;

constexpr unsigned long HELP_WITHDRAWAL = 516;

const DialogTemplate& withdrawal_template();

}  // namespace qm
