#pragma once
// The deposit dialog (template "income"): money paid into one account every year, or
// once. DoIncoDlg (dialog_openers.h) opens it.
#include "common/winsys/platform.h"

namespace qm {

constexpr int INCO_NAME = 101;
constexpr int INCO_START_AGE = 102;
constexpr int INCO_END_AGE = 103;
constexpr int INCO_AMOUNT = 104;
constexpr int INCO_ACCOUNT = 105;  // "Deposit to:"
constexpr int INCO_APPLY_RATE = 114;
constexpr int INCO_ONCE = 111;
constexpr int INCO_INFLATE = 112;

constexpr int INCO_OK = 113;
constexpr int INCO_CANCEL = 109;
constexpr int INCO_HELP = 110;

constexpr unsigned long HELP_DEPOSIT = 257;

const DialogTemplate& income_template();

}  // namespace qm
