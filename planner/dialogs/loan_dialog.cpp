#include "planner/dialogs/loan_dialog.h"

#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/dialogs/loan_fields.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm {

namespace {

constexpr EventButtons BUTTONS{LOAN_OK, LOAN_CANCEL, LOAN_HELP, HELP_LOAN};

// LOANDLGPROC: the event dialogs' procedure over these fields.
class LoanDialog : public EventDialog {
public:
    LoanDialog() : EventDialog(EVENT_LOAN, BUTTONS, planner.loan_is_up, planner.loan_hDlg) {}

private:
    void show(HWND hDlg) override {
        const DATA& d = record();
        show_name(hDlg, LOAN_NAME, d);
        show_number(hDlg, LOAN_START_AGE, "%-6.2f", d.start_age);
        show_number(hDlg, LOAN_PAYOFF_AGE, "%-6.2f", d.end_age);
        show_number(hDlg, LOAN_SELL_AGE, "%-6.2f", d.sell_age);
        show_number(hDlg, LOAN_AMOUNT, "%-12.2f", d.amount);
        show_number(hDlg, LOAN_DOWN_PAYMENT, "%-12.2f", d.down_payment);
        show_number(hDlg, LOAN_RATE, "%-6.2f", d.rate);
        show_years(hDlg, LOAN_YEARS, d);
        show_payment(hDlg, LOAN_PAYMENT, d);
        show_account_choice(hDlg, LOAN_ACCOUNT, d.to, tmp_id);
    }

    // OK and CALCULATE alike.
    bool store(HWND hDlg) override {
        DATA& d = record();
        store_name(hDlg, LOAN_NAME, d);
        if (!passes(hDlg, LOAN_START_AGE, d.start_age, START_AGE_CHECK) ||
            !passes(hDlg, LOAN_PAYOFF_AGE, d.end_age, PAYOFF_AGE_CHECK) ||
            !passes(hDlg, LOAN_RATE, d.rate, LOAN_RATE_CHECK) || !passes(hDlg, LOAN_AMOUNT, d.amount, AMOUNT_CHECK) ||
            !passes(hDlg, LOAN_DOWN_PAYMENT, d.down_payment, MONEY_CHECK) ||
            !passes(hDlg, LOAN_SELL_AGE, d.sell_age, SELL_AGE_CHECK) ||
            !passes(hDlg, LOAN_YEARS, d.no_years, YEARS_CHECK))
            return false;
        store_payment(hDlg, LOAN_PAYMENT, d);
        d.to = tmp_id;
        // An id that no account has (an empty table) has no rate to copy: 0 then, as a
        // cleared record holds, never a rate left from an account the loan had before.
        const int i = get_acc_index(scenario, tmp_id);
        loan_account_rate(d) = i >= 0 ? scenario.AccountData.accinfo[i].accountrate : 0.0f;
        return true;
    }

    bool command(HWND hDlg, int id, std::intptr_t code) override {
        switch (id) {
            case LOAN_ACCOUNT: account_chosen(hDlg, id, code, tmp_id); return true;
            case LOAN_CALCULATE: store(hDlg); return true;
            default: return false;
        }
    }

    // The account chosen until OK, the loan's own: a deposit dialog open beside it keeps its own.
    int16_t tmp_id = 0;
};

}  // namespace

// Fields in the order OK checks them, so that the tab order follows the checks; then
// the payment they give and the account that receives the loan.
const DialogTemplate& loan_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "loan";
        t.caption = "LOAN";
        t.controls = {edit_field(LOAN_NAME, "Description"),
                      edit_field(LOAN_START_AGE, "Start Age"),
                      edit_field(LOAN_PAYOFF_AGE, "Payoff Age"),
                      edit_field(LOAN_RATE, "Rate"),
                      edit_field(LOAN_AMOUNT, "Amount"),
                      edit_field(LOAN_DOWN_PAYMENT, "Down Payment"),
                      edit_field(LOAN_SELL_AGE, "Sell asset age"),
                      edit_field(LOAN_YEARS, "No of Years"),
                      payment_field(LOAN_PAYMENT),
                      account_combo(LOAN_ACCOUNT, "Deposit To:")};
        add_buttons(t, BUTTONS, {ControlSpec(LOAN_CALCULATE, ControlKind::Button, "C&ALCULATE")});
        return t;
    }();
    return templ;
}

int16_t DoLoanDlg(HWND hWnd) {
    LoanDialog dialog;
    return dialog.run(loan_template(), hWnd);
}

int16_t DoLoanDlg(HWND hWnd, int event) {
    LoanDialog dialog;
    return dialog.run(loan_template(), hWnd, event);
}

}  // namespace qm
