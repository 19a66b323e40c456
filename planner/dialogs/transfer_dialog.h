#pragma once
// The transfer dialog (template "transfer"): money moved from one account into another
// every year, or once. DoTranDlg (dialog_openers.h) opens it.
#include "common/winsys/platform.h"

namespace qm {

constexpr int TRAN_NAME = 107;
constexpr int TRAN_START_AGE = 102;
constexpr int TRAN_END_AGE = 103;
constexpr int TRAN_AMOUNT = 101;
constexpr int TRAN_APPLY_RATE = 122;
constexpr int TRAN_ONCE = 120;
constexpr int TRAN_INFLATE = 121;
constexpr int TRAN_FROM = 108;  // "From Account:"
constexpr int TRAN_TO = 109;    // "To Account:"

constexpr int TRAN_OK = 104;
constexpr int TRAN_CANCEL = 105;
constexpr int TRAN_HELP = 106;

constexpr unsigned long HELP_TRANSFER = 261;

const DialogTemplate& transfer_template();

}  // namespace qm
