/*
 * Runs the dialog in which a mortgage is entered or changed. The fields are filled from the record
 * EventDialog supplies, or partly from texts the mortgage calculator left in planner, and the
 * button commands check them back into that record in a fixed sequence. The monthly payment is
 * computed from the record once every check has passed, and the schedule opens only after that.
 * The flag planner.from_calculator carries the calculator's request: it is consumed when the
 * fields are shown and cleared again when the dialog's run returns.
 */
#include "planner/dialogs/mortgage_dialog.h"

#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/dialogs/loan_fields.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm {

namespace {

// Used both by the dialog's procedure and by the template's buttons, so the ids of the two cannot
// drift apart.
constexpr EventButtons BUTTONS{MORT_OK, MORT_CANCEL, MORT_HELP, HELP_MORTGAGE};

// MORTDLGPROC: the event dialogs' procedure over these fields.
class MortgageDialog : public EventDialog {
public:
    MortgageDialog() : EventDialog(EVENT_MORTGAGE, BUTTONS, planner.mort_is_up, planner.mort_hDlg) {}

private:
    void show(HWND hDlg) override {
        Platform& p = platform();
        const DATA& d = record();
        // The analysis compares refinancing with a mortgage the scenario has.
        p.EnableDlgItem(hDlg, MORT_ANALYSIS, edits_an_event());
        // A stored value other than 1 shows as unmarked; store writes back only 0 or 1.
        show_mark(hDlg, MORT_REFINANCE, refinance_flag(d) == 1 ? 1 : 0);
        // The calculator's texts go to the controls alone, exactly as typed there, so the record
        // keeps its own figures until store has checked them. The payment text is the one from the
        // calculator's last calculation; store_payment replaces it.
        if (planner.from_calculator == 1) {
            planner.from_calculator = 0;
            p.SetDlgItemText(hDlg, MORT_YEARS, planner.snoy);
            p.SetDlgItemText(hDlg, MORT_AMOUNT, planner.samt);
            p.SetDlgItemText(hDlg, MORT_DOWN_PAYMENT, planner.sdown);
            p.SetDlgItemText(hDlg, MORT_RATE, planner.srate);
            p.SetDlgItemText(hDlg, MORT_PAYMENT, planner.smp);
        } else {
            show_number(hDlg, MORT_AMOUNT, "%-12.2f", d.amount);
            show_number(hDlg, MORT_DOWN_PAYMENT, "%-12.2f", d.down_payment);
            show_number(hDlg, MORT_RATE, "%-6.2f", d.rate);
            show_payment(hDlg, MORT_PAYMENT, d);
            show_years(hDlg, MORT_YEARS, d);
        }
        show_name(hDlg, MORT_NAME, d);
        show_number(hDlg, MORT_START_AGE, "%-6.2f", d.start_age);
        show_number(hDlg, MORT_PAYOFF_AGE, "%-6.2f", d.end_age);
        show_number(hDlg, MORT_APPRECIATION, "%-6.2f", appreciation_rate(d));
        show_number(hDlg, MORT_SELL_AGE, "%-6.2f", d.sell_age);
        show_number(hDlg, MORT_TAXES, "%-6.2f", property_taxes(d));
        show_number(hDlg, MORT_CLOSING, "%-6.2f", d.closing);
    }

    // OK, CALCULATE and SCHEDULE alike.
    bool store(HWND hDlg) override {
        DATA& d = record();
        // The mark and the name are stored before the checks, so they stay in the record even when
        // a field below is refused.
        refinance_flag(d) = platform().IsDlgButtonChecked(hDlg, MORT_REFINANCE) ? 1 : 0;
        store_name(hDlg, MORT_NAME, d);
        // The chain stops at the first refusal. Amount and down payment must both be stored before
        // down_payment_within compares them: with an amount of 200000, a down payment of 250000 is
        // inside its own range of 0 to 100000000 and is refused only by that comparison.
        if (!passes(hDlg, MORT_START_AGE, d.start_age, START_AGE_CHECK) ||
            !passes(hDlg, MORT_PAYOFF_AGE, d.end_age, PAYOFF_AGE_CHECK) ||
            !passes(hDlg, MORT_RATE, d.rate, LOAN_RATE_CHECK) || !passes(hDlg, MORT_AMOUNT, d.amount, AMOUNT_CHECK) ||
            !passes(hDlg, MORT_TAXES, property_taxes(d), MONEY_CHECK) ||
            !passes(hDlg, MORT_CLOSING, d.closing, MONEY_CHECK) ||
            !passes(hDlg, MORT_DOWN_PAYMENT, d.down_payment, DOWN_PAYMENT_CHECK) ||
            !down_payment_within(hDlg, d.amount, d.down_payment) ||
            !passes(hDlg, MORT_YEARS, d.no_years, YEARS_CHECK) ||
            !passes(hDlg, MORT_APPRECIATION, appreciation_rate(d), APPRECIATION_CHECK) ||
            !passes(hDlg, MORT_SELL_AGE, d.sell_age, SELL_AGE_CHECK))
            return false;
        // Has to follow the checks, since it works from the stored amount, down payment, rate and
        // years: 200000 with 40000 down gives the payment on 160000.
        store_payment(hDlg, MORT_PAYMENT, d);
        return true;
    }

    // True means the id was dealt with here, even if store refused a field.
    bool command(HWND hDlg, int id, std::intptr_t) override {
        switch (id) {
            case MORT_CALCULATE: store(hDlg); return true;
            case MORT_SCHEDULE:
                if (store(hDlg)) DoMoScheDlg(hDlg, record());
                return true;
            case MORT_ANALYSIS:
                // Works on the record as last stored; unlike SCHEDULE, it does not read the fields
                // first.
                if (edits_an_event()) DoRefDlg(hDlg, record());
                return true;
            default: return false;
        }
    }
};

}  // namespace

// Fields in the order OK checks them, so that the tab order follows the checks; then the
// payment they give and the refinance mark.
const DialogTemplate& mortgage_template() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "mortgage";
        t.caption = "Mortgage";
        t.controls = {edit_field(MORT_NAME, "Description"),
                      edit_field(MORT_START_AGE, "Start Age"),
                      edit_field(MORT_PAYOFF_AGE, "Payoff Age"),
                      edit_field(MORT_RATE, "Rate"),
                      edit_field(MORT_AMOUNT, "Amount "),
                      edit_field(MORT_TAXES, "Taxes"),
                      edit_field(MORT_CLOSING, "Closing Costs"),
                      edit_field(MORT_DOWN_PAYMENT, "Down Payment / Equity"),
                      edit_field(MORT_YEARS, "No Of Years"),
                      edit_field(MORT_APPRECIATION, "Appreciation Rate"),
                      edit_field(MORT_SELL_AGE, "Sell Age"),
                      payment_field(MORT_PAYMENT),
                      ControlSpec(MORT_REFINANCE, ControlKind::CheckBox, "This is a refinance", BS_AUTOCHECKBOX)};
        add_buttons(t, BUTTONS,
                    {ControlSpec(MORT_CALCULATE, ControlKind::Button, "C&ALCULATE"),
                     ControlSpec(MORT_SCHEDULE, ControlKind::Button, "&SCHEDULE"),
                     ControlSpec(MORT_ANALYSIS, ControlKind::Button, "&Do Refinancing Analysis")});
        return t;
    }();
    return templ;
}

namespace {

// The calculator's figures go with this one request: one that opened nothing (a full
// table, a dialog already up) must not hand them to a later opening.
int16_t without_calculator_figures(int16_t code) {
    // The run has already ended when its code arrives here as the argument, so show has had its
    // chance to read the flag.
    planner.from_calculator = 0;
    return code;
}

}  // namespace

int16_t DoMortDlg(HWND hWnd) {
    MortgageDialog dialog;
    return without_calculator_figures(dialog.run(mortgage_template(), hWnd));
}

int16_t DoMortDlg(HWND hWnd, int event) {
    MortgageDialog dialog;
    return without_calculator_figures(dialog.run(mortgage_template(), hWnd, event));
}

}  // namespace qm
