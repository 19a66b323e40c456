#pragma once
// The "Account Rate" dialog: a new rate for the account at table index Selected_Item,
// kept in its currentrate. Its opener DoAccDlg is in dialog_openers.h.
#include "common/winsys/platform.h"

namespace qm {

constexpr int AR_OK = 101;
constexpr int AR_CANCEL = 102;
constexpr int AR_NAME = 104;
constexpr int AR_RATE = 106;

const DialogTemplate& account_template();

}  // namespace qm
