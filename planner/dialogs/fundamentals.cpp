#include "planner/dialogs/fundamentals.h"

#include "planner/dialogs/account_lists.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm {

namespace {

constexpr EventButtons BUTTONS{FUND_OK, FUND_CANCEL, FUND_HELP, HELP_FUNDAMENTALS};

constexpr int NUMBER_CHARS = 10;
constexpr int RATE_TEXT = 4;  // "This rate must be between 0.0% and 1000.0%."
const FieldCheck TAX_RATE_CHECK{0.0f, 1000.0f, RATE_TEXT, "TAX RATE ERROR", NUMBER_CHARS};
const FieldCheck INFLATION_RATE_CHECK{0.0f, 1000.0f, RATE_TEXT, "INFLATION RATE ERROR", NUMBER_CHARS};

// A new rate change goes on from the rates of the nearest earlier one in the table (table
// order, not age order), or else from the scenario's own rates. Its account is none.
void start_from_earlier_rates(DATA& d) {
    rate_account(d) = NO_ACCOUNT;
    for (int i = scenario.current_event - 1; i >= 0; --i) {
        const DATA& earlier = scenario.data[i];
        if (earlier.type != EVENT_RATE_CHANGE) continue;
        new_tax_rate(d) = new_tax_rate(earlier);
        new_inflation_rate(d) = new_inflation_rate(earlier);
        new_account_rate(d) = new_account_rate(earlier);
        return;
    }
    new_tax_rate(d) = scenario.initial_values.tax_rate;
    new_inflation_rate(d) = scenario.initial_values.inflation_rate;
}

// FUNDDLGPROC: the event dialogs' procedure over these fields.
class FundamentalsDialog : public EventDialog {
public:
    FundamentalsDialog() : EventDialog(EVENT_RATE_CHANGE, BUTTONS, planner.fund_is_up, planner.fund_hDlg) {}

private:
    void show(HWND hDlg) override {
        planner.Selected_Item = 0;
        planner.Selected_Type = 0;
        fill_accs_list(hDlg, FUND_ACCOUNTS);
        planner.F_Edit_On = 0;
        DATA& d = record();
        if (!edits_an_event()) start_from_earlier_rates(d);
        show_name(hDlg, FUND_DESCRIPTION, d);
        show_number(hDlg, FUND_START_AGE, "%-6.2f", d.start_age);
        show_number(hDlg, FUND_TAX_RATE, "%-6.2f", new_tax_rate(d));
        show_number(hDlg, FUND_INFLATION_RATE, "%-6.2f", new_inflation_rate(d));
        platform().ListSetCurSel(hDlg, FUND_ACCOUNTS, get_acc_index(scenario, rate_account(d)));
    }

    bool store(HWND hDlg) override {
        DATA& d = record();
        if (planner.F_Edit_On == 1) take_account_rate(d);
        store_name(hDlg, FUND_DESCRIPTION, d);
        if (!passes(hDlg, FUND_START_AGE, d.start_age, START_AGE_CHECK) ||
            !passes(hDlg, FUND_TAX_RATE, new_tax_rate(d), TAX_RATE_CHECK) ||
            !passes(hDlg, FUND_INFLATION_RATE, new_inflation_rate(d), INFLATION_RATE_CHECK))
            return false;
        d.end_age = d.start_age;
        return true;
    }

    bool command(HWND hDlg, int id, std::intptr_t code) override {
        if (id == FUND_CHANGE_RATE || (id == FUND_ACCOUNTS && code == CBN_DBLCLK)) {
            change_account_rate(hDlg);
            return true;
        }
        return id == FUND_ACCOUNTS;  // a choice alone changes nothing
    }

    // The Account Rate dialog for the account of the selected line, never for a line that
    // has no account.
    void change_account_rate(HWND hDlg) {
        const int line = platform().ListGetCurSel(hDlg, FUND_ACCOUNTS);
        if (line < 0 || line >= accounts_in_use(scenario)) {
            stop_message(hDlg, "Select an account first.", "Fundamentals");
            return;
        }
        const account_info& a = scenario.AccountData.accinfo[line];
        planner.Selected_Item = static_cast<int16_t>(line);
        planner.Selected_Type = a.accounttype;
        planner.F_Edit_On = 1;
        chosen_id_ = static_cast<int16_t>(a.id);
        DoAccDlg(hDlg);
    }

    // The chosen account is kept by its id: the accounts editor, open beside this dialog,
    // may reorder the table or edit another account meanwhile.
    void take_account_rate(DATA& d) const {
        const int i = get_acc_index(scenario, chosen_id_);
        if (i < 0) return;
        rate_account(d) = chosen_id_;
        new_account_rate(d) = scenario.AccountData.accinfo[i].currentrate;
    }

    int16_t chosen_id_ = NO_ACCOUNT;
};

}  // namespace

// The checked fields in the order OK checks them, so that the tab order follows the
// checks; then the account whose rate may change.
const DialogTemplate& fundamentals_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "fundamentals";
        t.caption = "Fundamentals";
        t.controls = {edit_field(FUND_DESCRIPTION, "Description"),
                      edit_field(FUND_START_AGE, "Start Age"),
                      edit_field(FUND_TAX_RATE, "Tax Rate"),
                      edit_field(FUND_INFLATION_RATE, "Inflation Rate"),
                      ControlSpec(-1, ControlKind::GroupBox, "Change account rate"),
                      account_combo(FUND_ACCOUNTS, "Select account."),
                      ControlSpec(FUND_CHANGE_RATE, ControlKind::Button, "Press to change selected account's rate")};
        add_buttons(t, BUTTONS);
        return t;
    }();
    return templ;
}

int16_t DoFundDlg(HWND hWnd) {
    FundamentalsDialog dialog;
    return dialog.run(fundamentals_template(), hWnd);
}

int16_t DoFundDlg(HWND hWnd, int event) {
    FundamentalsDialog dialog;
    return dialog.run(fundamentals_template(), hWnd, event);
}

}  // namespace qm
