#pragma once
// The "Account Information" dialog: one account's fields, for a new account (a copy of
// the first free entry) or the one being edited (a copy of its entry). OK hands the copy
// back (a new account joins the table with the next id), Cancel drops it.
#include <cstdint>

#include "common/winsys/platform.h"
#include "planner/model/records.h"

namespace qm {

constexpr int AI_OK = 101;
constexpr int AI_CANCEL = 102;
constexpr int AI_HELP = 103;
constexpr int AI_NAME = 104;
constexpr int AI_AMOUNT = 105;
constexpr int AI_RATE = 106;
constexpr int AI_TYPES = 107;
constexpr int AI_RANDOM_MIN = 108;
constexpr int AI_RANDOM_MAX = 109;
constexpr int AI_ORDER = 110;
constexpr int AI_PENALTY = 111;

const DialogTemplate& accountinfo_template();

// Opens the dialog modally (owner may be 0) to add an account, or to edit account
// `account` of the table; returns its end code (1 for OK and CANCEL), or 0 without
// opening when the entry it would work on lies outside the table.
int16_t DoAccInfoDlg(HWND hWnd);
int16_t DoAccInfoDlg(HWND hWnd, int account);

// The copy of the entry the open dialog works on, nullptr while none is open.
const account_info* open_account_entry();

}  // namespace qm
