/*
 * Runs a modal dialog that edits the currentrate of one account in the scenario's table. The
 * opener checks Selected_Item against the accounts in use and hands the index to a dialog object,
 * whose message handler fills the fields and, on OK, checks the text and stores the rate. The
 * index has to be valid before the handler runs, since each message forms a reference into the
 * table from it.
 */
#include "planner/dialogs/account_rate.h"

#include "common/base/cfmt.h"
#include "planner/dialogs/account_lists.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/get_item.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm {

namespace {

constexpr int RATE_CHARS = 12;
constexpr int RATE_EXPLAIN = 11;

// The dialog keeps the account it was opened for, whatever else changes Selected_Item.
class AccountRate {
public:
    explicit AccountRate(int i) : index_(i) {}

    int ACCPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t) {
        Platform& p = platform();
        account_info& a = scenario.AccountData.accinfo[index_];
        switch (message) {
            case WM_INITDIALOG:
                planner.index = static_cast<int16_t>(index_);
                p.SetDlgItemText(hDlg, AR_NAME, account_name(a));
                // A rate of 5.25 shows as 5.250 and three blanks, 8 characters of the 12 allowed.
                p.SetDlgItemText(hDlg, AR_RATE, cfmt("%-8.3f", a.currentrate));
                p.LimitDlgItemText(hDlg, AR_RATE, RATE_CHARS);
                return 1;
            case WM_COMMAND:
                switch (wParam) {
                    case AR_OK:
                        // check_value gets currentrate itself, with -99 and 99 as bounds. The
                        // dialog ends only when it accepts the text, so after a refusal the user
                        // can correct the field.
                        if (check_value(p.GetDlgItemText(hDlg, AR_RATE, RATE_CHARS + 1), a.currentrate, -99.0f, 99.0f,
                                        RATE_EXPLAIN, "RATE ERROR"))
                            p.EndDialog(hDlg, 1);
                        return 1;
                    // Ends with 1 just as OK does, so the result does not tell the caller which
                    // was pressed.
                    case AR_CANCEL:
                    case IDCANCEL: p.EndDialog(hDlg, 1); return 1;
                    default: return 1;
                }
            default: return 0;
        }
    }

private:
    int index_;
};

}  // namespace

const DialogTemplate& account_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "account";
        t.caption = "Account Rate";
        // Disabled, as the name only identifies the account: ACCPROC sets it and does not read it
        // back.
        ControlSpec name(AR_NAME, ControlKind::Edit, "", WS_DISABLED, "Account Name");
        name.width = ACCOUNT_NAME_WIDTH;
        t.controls = {name, ControlSpec(AR_RATE, ControlKind::Edit, "", 0, "Rate"),
                      ControlSpec(AR_OK, ControlKind::DefButton, "&OK"),
                      ControlSpec(AR_CANCEL, ControlKind::Button, "&Cancel")};
        return t;
    }();
    return templ;
}

int16_t DoAccDlg(HWND hWnd) {
    // Never on an account that does not exist.
    const int i = planner.Selected_Item;
    if (i < 0 || i >= accounts_in_use(scenario)) return 0;
    // A local is enough, though the lambda holds it by reference: the dialog is modal and is over
    // when DialogBox returns.
    AccountRate dialog(i);
    return static_cast<int16_t>(platform().DialogBox(
        account_template(), hWnd,
        [&dialog](HWND h, unsigned m, std::intptr_t w, std::intptr_t l) { return dialog.ACCPROC(h, m, w, l); }));
}

}  // namespace qm
