/*
 * Supplies the deposit's share of an event dialog: which controls hold its fields, and how they
 * pass to and from the working record. EventDialog drives it, calling show at opening, command on
 * clicks and store at OK. The chosen account waits in planner.tmp_id between those calls.
 */
#include "planner/dialogs/deposit_dialog.h"

#include "planner/dialogs/cash_event_fields.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm {

namespace {

constexpr EventButtons BUTTONS{INCO_OK, INCO_CANCEL, INCO_HELP, HELP_DEPOSIT};
constexpr CashEventIds FIELDS{INCO_NAME,       INCO_START_AGE, INCO_END_AGE, INCO_AMOUNT,
                              INCO_APPLY_RATE, INCO_ONCE,      INCO_INFLATE};

// INCODLGPROC: the event dialogs' procedure over these fields.
class DepositDialog : public EventDialog {
public:
    DepositDialog() : EventDialog(EVENT_DEPOSIT, BUTTONS, planner.dep_is_up, planner.dep_hDlg) {}

private:
    void show(HWND hDlg) override {
        const DATA& d = record();
        // The format writes 1234.5 as 1234.50, padded on the right to 12 characters.
        show_cash_event(hDlg, FIELDS, "%-12.2f", d);
        show_account_choice(hDlg, INCO_ACCOUNT, d.to, planner.tmp_id);
    }

    // Returning false keeps the dialog open. The account is set only once the other fields have
    // passed, and all of it goes to the working record, not yet to the plan.
    bool store(HWND hDlg) override {
        DATA& d = record();
        if (!store_cash_event(hDlg, FIELDS, d)) return false;
        d.to = planner.tmp_id;
        return true;
    }

    bool command(HWND hDlg, int id, std::intptr_t code) override {
        if (id != INCO_ACCOUNT) return cash_event_clicked(hDlg, FIELDS, id, record());
        account_chosen(hDlg, id, code, planner.tmp_id);
        return true;
    }
};

}  // namespace

// Fields in the order OK reads them, so that the tab order follows the checks; then the
// check boxes.
const DialogTemplate& income_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "income";
        t.caption = "Deposit";
        t.controls = cash_event_edits(FIELDS);
        t.controls.insert(t.controls.end(),
                          {account_combo(INCO_ACCOUNT, "Deposit to:"), check_box(INCO_ONCE, "One time only deposit"),
                           check_box(INCO_INFLATE, "Apply inflation rate to deposits")});
        add_buttons(t, BUTTONS);
        return t;
    }();
    return templ;
}

int16_t DoIncoDlg(HWND hWnd) {
    DepositDialog dialog;
    return dialog.run(income_template(), hWnd);
}

// An event index outside the events in use returns 0 without opening a dialog.
int16_t DoIncoDlg(HWND hWnd, int event) {
    DepositDialog dialog;
    return dialog.run(income_template(), hWnd, event);
}

}  // namespace qm
