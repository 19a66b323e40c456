#pragma once
// The accounts editor "Edit Accounts": the account table in columns, with ADD, EDIT and
// DELETE. ADD and EDIT close it for the Account Information dialog, after which it opens
// again; its opener DoEditAccountsDlg (dialog_openers.h) returns once the user leaves by OK.
#include <cstdint>

#include "common/winsys/platform.h"

namespace qm {

constexpr int EA_LIST = 101;
constexpr int EA_OK = 102;
constexpr int EA_ADD = 103;
constexpr int EA_EDIT = 104;
constexpr int EA_HELP = 105;
constexpr int EA_DELETE = 106;
constexpr int EA_SORT = 107;  // "Sort by withdrawal order": the list in access order

const DialogTemplate& editaccounts_template();

int EDITACCSPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

// Fills the editor's list, sorted as its check box EA_SORT says.
void fill_accounts(HWND hDlg, int list);

// The one check for a full account table, for everything that adds an account: returns 1
// when another account fits, otherwise shows the warning (owner hDlg) and returns 0.
int16_t can_add_account(HWND hDlg);

}  // namespace qm
