#include "planner/dialogs/withdrawal_dialog.h"

#include "planner/dialogs/cash_event_fields.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm {

namespace {

constexpr EventButtons BUTTONS{WITH_OK, WITH_CANCEL, WITH_HELP, HELP_WITHDRAWAL};
// No bounds: only the amount's message for a text that is no amount, and a number field's buffer.
constexpr int AMOUNT_TEXT = 2;  // "This amount must be greater than 0.00 and less than 99999999.00."
const FieldCheck MINIMUM_CHECK{0.0f, 0.0f, AMOUNT_TEXT, "AMOUNT ERROR", 10, NumberForm::Money};
// The same ids build the edit fields and serve show, store and command, so a change here reaches
// them together.
constexpr CashEventIds FIELDS{WITH_NAME,       WITH_START_AGE, WITH_END_AGE, WITH_AMOUNT,
                              WITH_APPLY_RATE, WITH_ONCE,      WITH_INFLATE};

// WITHDLGPROC: the event dialogs' procedure over these fields.
class WithdrawalDialog : public EventDialog {
public:
    WithdrawalDialog() : EventDialog(EVENT_WITHDRAWAL, BUTTONS, planner.with_is_up, planner.with_hDlg) {}

private:
    void show(HWND hDlg) override {
        const DATA& d = record();
        show_cash_event(hDlg, FIELDS, "%-11.2f", d);
        show_mark(hDlg, WITH_SMART, smart_flag(d));
        show_number(hDlg, WITH_MINIMUM, "%-11.2f", minimum_smart_withdrawal(d));
    }

    bool store(HWND hDlg) override {
        DATA& d = record();
        // The minimum has no bounds; text that is no amount is refused as an amount is.
        return store_cash_event(hDlg, FIELDS, d) &&
               typed_value(hDlg, WITH_MINIMUM, minimum_smart_withdrawal(d), MINIMUM_CHECK);
    }

    bool command(HWND hDlg, int id, std::intptr_t) override {
        DATA& d = record();
        // Only the smart box is particular to this dialog; other ids go to the shared handler.
        if (id != WITH_SMART) return cash_event_clicked(hDlg, FIELDS, id, d);
        toggle(hDlg, id, smart_flag(d));
        return true;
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
        t.controls = cash_event_edits(FIELDS);
        t.controls.insert(t.controls.end(), {edit_field(WITH_MINIMUM, "Minimum smart withdrawal"),
                                             check_box(WITH_ONCE, "One time only withdrawal"),
                                             check_box(WITH_INFLATE, "Apply inflation rate to withdrawal"),
                                             check_box(WITH_SMART, "Use smart withdrawal")});
        add_buttons(t, BUTTONS);
        return t;
    }();
    return templ;
}

int16_t DoWithDlg(HWND hWnd) {
    WithdrawalDialog dialog;
    return dialog.run(withdrawal_template(), hWnd);
}

int16_t DoWithDlg(HWND hWnd, int event) {
    WithdrawalDialog dialog;
    return dialog.run(withdrawal_template(), hWnd, event);
}

}  // namespace qm
