#include "planner/dialogs/edit_accounts.h"

#include <algorithm>

#include "planner/dialogs/account_information.h"
#include "planner/dialogs/account_lists.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/services/help_topics.h"
#include "planner/services/open_plan.h"
#include "planner/services/plan_history.h"

namespace qm {

namespace {

constexpr int HELP_EDIT_ACCOUNTS = 513;
// The editor's end codes when it closes for the Account Information dialog: to add an
// account, or to edit the one it selected (Selected_Item).
constexpr int TO_ACCOUNT_INFORMATION = 2;
constexpr int TO_EDIT_ACCOUNT = 3;

const char* const CANNOT_DELETE = "Cannot delete this account!";

// A whole line (81 characters) in the fixed-pitch font with room for the frame and the
// scroll bar.
ControlSpec accounts_list() { return column_list(EA_LIST, LBS_NOTIFY, 4 * 92, 120, account_columns_header()); }

// The selected account's table index (list positions are table indexes), or -1 with no
// selection or one that the table no longer reaches.
int selected_account(HWND hDlg) {
    const int sel = platform().ListGetCurSel(hDlg, EA_LIST);
    return sel >= 0 && sel < scenario.AccountData.no_of_accounts ? sel : -1;
}

void to_account_information(HWND hDlg, int code) {
    planner.accounts_is_up = 0;
    platform().EndDialog(hDlg, code);
}

void add(HWND hDlg) {
    if (can_add_account(hDlg)) to_account_information(hDlg, TO_ACCOUNT_INFORMATION);
}

void edit(HWND hDlg) {
    const int i = selected_account(hDlg);
    if (i < 0) return;
    planner.Selected_Item = static_cast<int16_t>(i);
    planner.Selected_Type = scenario.AccountData.accinfo[i].accounttype;
    to_account_information(hDlg, TO_EDIT_ACCOUNT);
}

// Whether an event of the scenario refers to the account. Both fields are compared for
// every kind that refers to accounts, whatever the kind uses the field for.
bool account_required(uint16_t id) {
    const int n = events_in_use(scenario);
    for (int i = 0; i < n; ++i) {
        const DATA& d = scenario.data[static_cast<std::size_t>(i)];
        const bool refers =
            d.type == EVENT_RATE_CHANGE || d.type == EVENT_DEPOSIT || d.type == EVENT_LOAN || d.type == EVENT_TRANSFER;
        if (refers && (static_cast<uint16_t>(d.from) == id || static_cast<uint16_t>(d.to) == id)) return true;
    }
    return false;
}

// The scenario view is the shell's; closing it is its flag back at 0 and its window gone.
void close_open_view() {
    if (!planner.view_is_up) return;
    planner.view_is_up = 0;
    platform().DestroyWindow(planner.view_hDlg);
}

void delete_account(HWND hDlg) {
    const int i = selected_account(hDlg);
    if (i < 0) return;
    Platform& p = platform();
    ACCOUNTS& t = scenario.AccountData;
    if (account_required(t.accinfo[i].id)) {
        close_open_view();
        p.MessageBox(hDlg, "This account is required by an event.", CANNOT_DELETE, MB_OK | MB_ICONEXCLAMATION);
        p.MessageBox(hDlg, "Make the necessary changes to your Financial Scenario.", CANNOT_DELETE,
                     MB_OK | MB_ICONEXCLAMATION);
        fill_accounts(hDlg, EA_LIST);
        p.BringWindowToTop(hDlg);
        return;
    }
    if (!yes_to(hDlg, "Delete the account \"" + account_name(t.accinfo[i]) + "\"?", "Delete Account")) return;
    const Plan before = scenario;
    std::copy(t.accinfo + i + 1, t.accinfo + t.no_of_accounts, t.accinfo + i);
    --t.no_of_accounts;
    record_plan_change(before);
    fill_accounts(hDlg, EA_LIST);
}

void close_editor(HWND hDlg) {
    planner.accounts_is_up = 0;
    platform().EndDialog(hDlg, 1);
}

void command(HWND hDlg, int id, std::intptr_t code) {
    switch (id) {
        case EA_SORT:
            planner.sort_order = platform().IsDlgButtonChecked(hDlg, EA_SORT) ? 1 : 0;
            fill_accounts(hDlg, EA_LIST);
            break;
        case EA_ADD: add(hDlg); break;
        case EA_EDIT: edit(hDlg); break;
        case EA_LIST:
            if (code == LBN_DBLCLK) edit(hDlg);
            break;
        case EA_DELETE: delete_account(hDlg); break;
        case EA_HELP: platform().WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, HELP_EDIT_ACCOUNTS); break;
        // Escape and the close box leave as OK does: every change is made as it is asked for.
        case EA_OK:
        case IDCANCEL: close_editor(hDlg); break;
        default: break;
    }
}

}  // namespace

const DialogTemplate& editaccounts_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "editaccounts";
        t.caption = "Edit Accounts";
        t.controls = {accounts_list(),
                      ControlSpec(EA_SORT, ControlKind::CheckBox, "&Sort by withdrawal order", BS_AUTOCHECKBOX),
                      ControlSpec(EA_OK, ControlKind::DefButton, "&OK"),
                      ControlSpec(EA_ADD, ControlKind::Button, "&ADD"),
                      ControlSpec(EA_EDIT, ControlKind::Button, "&EDIT"),
                      ControlSpec(EA_DELETE, ControlKind::Button, "&DELETE"),
                      ControlSpec(EA_HELP, ControlKind::Button, "&HELP")};
        t.help_command = EA_HELP;
        return t;
    }();
    return templ;
}

void fill_accounts(HWND hDlg, int list) {
    Platform& p = platform();
    p.ListResetContent(hDlg, list);
    p.ListSetHorizontalExtent(hDlg, list, ACCOUNT_LIST_EXTENT);
    const int n = check_account_count();
    if (n == 0) return;
    if (p.IsDlgButtonChecked(hDlg, EA_SORT))
        sortaccsorder(scenario);
    else
        sortaccs(scenario);
    for (int i = 0; i < n; ++i) p.ListAddString(hDlg, list, account_line_with_order(scenario.AccountData.accinfo[i]));
}

int16_t can_add_account(HWND hDlg) {
    if (scenario.AccountData.no_of_accounts < MAX_ACCOUNTS) return 1;
    platform().MessageBox(hDlg, "Maximum number of accounts reached!", "Account Warning", MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

int EDITACCSPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    switch (message) {
        case WM_INITDIALOG:
            planner.accounts_hDlg = hDlg;
            platform().CheckDlgButton(hDlg, EA_SORT, planner.sort_order);
            fill_accounts(hDlg, EA_LIST);
            return 1;
        case WM_COMMAND: command(hDlg, static_cast<int>(wParam), lParam); return 1;
        default: return 0;
    }
}

int16_t DoEditAccountsDlg(HWND hWnd) {
    Platform& p = platform();
    if (planner.accounts_is_up == 1) {
        if (p.IsWindow(planner.accounts_hDlg)) p.BringWindowToTop(planner.accounts_hDlg);
        return 0;
    }
    // The editor and the Account Information dialog take turns until the editor's OK.
    for (;;) {
        planner.accounts_is_up = 1;
        const int code = p.DialogBox(editaccounts_template(), hWnd, EDITACCSPROC);
        // However the editor went (its owner may have destroyed it), it is closed now.
        planner.accounts_is_up = 0;
        planner.accounts_hDlg = 0;
        if (code != TO_ACCOUNT_INFORMATION && code != TO_EDIT_ACCOUNT) return static_cast<int16_t>(code);
        const int16_t info = code == TO_EDIT_ACCOUNT ? DoAccInfoDlg(hWnd, planner.Selected_Item) : DoAccInfoDlg(hWnd);
        // Gone without OK or CANCEL: its owner went, and the editor goes with it.
        if (info == DIALOG_CANCELLED) return info;
    }
}

}  // namespace qm
