#include "planner/dialogs/deposit_dialog.h"

#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/model/state.h"

namespace qm {

namespace {

constexpr EventButtons BUTTONS{INCO_OK, INCO_CANCEL, INCO_HELP, HELP_DEPOSIT};

// INCODLGPROC: the event dialogs' procedure over these fields.
class DepositDialog : public EventDialog {
public:
    DepositDialog() : EventDialog(EVENT_DEPOSIT, BUTTONS, planner.dep_is_up, planner.dep_hDlg) {}

private:
    void show(HWND hDlg) override {
        const DATA& d = record();
        show_name(hDlg, INCO_NAME, d);
        show_number(hDlg, INCO_START_AGE, "%-6.2f", d.start_age);
        show_number(hDlg, INCO_END_AGE, "%-6.2f", d.end_age);
        show_number(hDlg, INCO_AMOUNT, "%-12.2f", d.amount);
        show_account_choice(hDlg, INCO_ACCOUNT, d.to, planner.tmp_id);
        show_number(hDlg, INCO_APPLY_RATE, "%-6.2f", growth_rate(d));
        show_mark(hDlg, INCO_ONCE, d.once);
        show_mark(hDlg, INCO_INFLATE, d.inflate_flag);
    }

    bool store(HWND hDlg) override {
        DATA& d = record();
        store_name(hDlg, INCO_NAME, d);
        if (!passes(hDlg, INCO_START_AGE, d.start_age, START_AGE_CHECK) || !store_end_age(hDlg, INCO_END_AGE, d) ||
            !passes(hDlg, INCO_AMOUNT, d.amount, AMOUNT_CHECK) ||
            !passes(hDlg, INCO_APPLY_RATE, growth_rate(d), APPLY_RATE_CHECK))
            return false;
        d.to = planner.tmp_id;
        return true;
    }

    bool command(HWND hDlg, int id, std::intptr_t code) override {
        DATA& d = record();
        switch (id) {
            case INCO_ONCE: toggle(hDlg, id, d.once); return true;
            case INCO_INFLATE: toggle(hDlg, id, d.inflate_flag); return true;
            case INCO_ACCOUNT: account_chosen(hDlg, id, code, planner.tmp_id); return true;
            default: return false;
        }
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
        t.controls = {
            edit_field(INCO_NAME, "Description"),          edit_field(INCO_START_AGE, "Start Age"),
            edit_field(INCO_END_AGE, "End Age"),           edit_field(INCO_AMOUNT, "Amount"),
            edit_field(INCO_APPLY_RATE, "Apply Rate"),     account_combo(INCO_ACCOUNT, "Deposit to:"),
            check_box(INCO_ONCE, "One time only deposit"), check_box(INCO_INFLATE, "Apply inflation rate to deposits")};
        add_buttons(t, BUTTONS);
        return t;
    }();
    return templ;
}

int16_t DoIncoDlg(HWND hWnd) {
    DepositDialog dialog;
    return dialog.run(income_template(), hWnd);
}

}  // namespace qm
