#include "planner/dialogs/withdrawal_dialog.h"

#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/model/state.h"

namespace qm {

namespace {

constexpr EventButtons BUTTONS{WITH_OK, WITH_CANCEL, WITH_HELP, HELP_WITHDRAWAL};

// WITHDLGPROC: the event dialogs' procedure over these fields.
class WithdrawalDialog : public EventDialog {
public:
    WithdrawalDialog() : EventDialog(EVENT_WITHDRAWAL, BUTTONS, planner.with_is_up, planner.with_hDlg) {}

private:
    void show(HWND hDlg) override {
        const DATA& d = record();
        show_name(hDlg, WITH_NAME, d);
        show_number(hDlg, WITH_START_AGE, "%-6.2f", d.start_age);
        show_number(hDlg, WITH_END_AGE, "%-6.2f", d.end_age);
        show_number(hDlg, WITH_AMOUNT, "%-11.2f", d.amount);
        show_number(hDlg, WITH_APPLY_RATE, "%-6.2f", growth_rate(d));
        show_mark(hDlg, WITH_ONCE, d.once);
        show_mark(hDlg, WITH_INFLATE, d.inflate_flag);
        show_mark(hDlg, WITH_SMART, smart_flag(d));
        show_number(hDlg, WITH_MINIMUM, "%-11.2f", minimum_smart_withdrawal(d));
    }

    bool store(HWND hDlg) override {
        DATA& d = record();
        store_name(hDlg, WITH_NAME, d);
        if (!passes(hDlg, WITH_START_AGE, d.start_age, START_AGE_CHECK) || !store_end_age(hDlg, WITH_END_AGE, d) ||
            !passes(hDlg, WITH_AMOUNT, d.amount, AMOUNT_CHECK) ||
            !passes(hDlg, WITH_APPLY_RATE, growth_rate(d), APPLY_RATE_CHECK))
            return false;
        minimum_smart_withdrawal(d) = plain_number(hDlg, WITH_MINIMUM);
        return true;
    }

    bool command(HWND hDlg, int id, std::intptr_t) override {
        DATA& d = record();
        switch (id) {
            case WITH_ONCE: toggle(hDlg, id, d.once); return true;
            case WITH_INFLATE: toggle(hDlg, id, d.inflate_flag); return true;
            case WITH_SMART: toggle(hDlg, id, smart_flag(d)); return true;
            default: return false;
        }
    }
};

}  // namespace

// Fields in the order OK checks them, so that the tab order follows the checks; then the
// check boxes.
const DialogTemplate& withdrawal_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "withdrawal";
        t.caption = "Withdrawal";
        t.controls = {edit_field(WITH_NAME, "Description"),
                      edit_field(WITH_START_AGE, "Start Age"),
                      edit_field(WITH_END_AGE, "End Age"),
                      edit_field(WITH_AMOUNT, "Amount"),
                      edit_field(WITH_APPLY_RATE, "Apply Rate"),
                      edit_field(WITH_MINIMUM, "Minimum smart withdrawal"),
                      check_box(WITH_ONCE, "One time only withdrawal"),
                      check_box(WITH_INFLATE, "Apply inflation rate to withdrawal"),
                      check_box(WITH_SMART, "Use smart withdrawal")};
        add_buttons(t, BUTTONS);
        return t;
    }();
    return templ;
}

int16_t DoWithDlg(HWND hWnd) {
    WithdrawalDialog dialog;
    return dialog.run(withdrawal_template(), hWnd);
}

}  // namespace qm
