#include "planner/dialogs/mortgage_calculator.h"

#include <string>
#include <utility>

#include "common/base/cfmt.h"
#include "planner/calculators/amortisation.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/dialogs/loan_fields.h"
#include "planner/model/get_item.h"
#include "planner/model/state.h"
#include "planner/services/help_topics.h"
#include "planner/services/open_plan.h"

namespace qm {

namespace {

constexpr int TEXT_CHARS = 10;  // each text is read with up to 9 characters

constexpr int AMOUNT_TEXT = 2;     // "This amount must be greater than 0.00 and less than 99999999.00."
constexpr int YEARS_TEXT = 5;      // "The number of years must be between 1 and 100."
constexpr int LOAN_RATE_TEXT = 6;  // "Loan/Mortgage rates must be greater than 0.0 and less than 1000.0."

// The end code that hands the figures to a new mortgage once the calculator is gone.
constexpr int USE_IN_PLAN = 2;

constexpr EventButtons BUTTONS{MC_OK, MC_CANCEL, MC_HELP, HELP_MORTGAGE_CALCULATOR};

// A number field: its text kept as read, its value once it passes.
struct NumberField {
    int id;
    std::string PlannerState::*text;
    float PlannerState::*value;
    float lower;
    float upper;
    int explain;
    const char* caption;
    NumberForm form;
};

// In the order of the checks; the years follow them.
const NumberField NUMBER_FIELDS[] = {
    {MC_RATE, &PlannerState::srate, &PlannerState::crate, 1.0f, 1000.0f, LOAN_RATE_TEXT, "RATE ERROR",
     NumberForm::Plain},
    {MC_AMOUNT, &PlannerState::samt, &PlannerState::camount, 1.0f, 100000000.0f, AMOUNT_TEXT, "AMOUNT ERROR",
     NumberForm::Money},
    {MC_DOWN_PAYMENT, &PlannerState::sdown, &PlannerState::cdown_payment, 0.0f, 100000000.0f, AMOUNT_TEXT,
     "DOWN PAYMENT ERROR", NumberForm::Money},
};

// The text goes into its buffer when read, also a text that then fails its check, so that
// a reopened calculator shows it again.
const std::string& keep_text(HWND hDlg, int id, std::string& kept) {
    kept = platform().GetDlgItemText(hDlg, id, TEXT_CHARS);
    return kept;
}

bool store_number(HWND hDlg, const NumberField& f) {
    return check_typed(hDlg, keep_text(hDlg, f.id, planner.*f.text), planner.*f.value, f.lower, f.upper, f.explain,
                       f.caption, f.form) == 1;
}

bool store_years(HWND hDlg) {
    return check_typed(hDlg, keep_text(hDlg, MC_YEARS, planner.snoy), planner.cno_years, 1.0f, 100.0f, YEARS_TEXT,
                       "NO OF YEARS ERROR", NumberForm::Plain) == 1;
}

// CALCULATE and OK: false at the first refusal.
bool calculate(HWND hDlg) {
    for (const NumberField& f : NUMBER_FIELDS)
        if (!store_number(hDlg, f)) return false;
    if (!down_payment_within(hDlg, planner.camount, planner.cdown_payment) || !store_years(hDlg)) return false;
    planner.cmonthly_payment =
        mortgage_payment(planner.camount, planner.cdown_payment, planner.crate, planner.cno_years);
    planner.smp = cfmt("%-9.2f", planner.cmonthly_payment);
    platform().SetDlgItemText(hDlg, MC_PAYMENT, planner.smp);
    return true;
}

// The figures as typed, unchecked: the mortgage dialog checks them.
void use_in_plan(HWND hDlg) {
    planner.from_calculator = 1;
    keep_text(hDlg, MC_RATE, planner.srate);
    keep_text(hDlg, MC_YEARS, planner.snoy);
    keep_text(hDlg, MC_AMOUNT, planner.samt);
    keep_text(hDlg, MC_DOWN_PAYMENT, planner.sdown);
    platform().EndDialog(hDlg, USE_IN_PLAN);
}

// A plan to put the mortgage in: one taken up (opened, or made by New).
bool plan_taken_up() { return !planner.current_file.empty(); }

void open(HWND hDlg) {
    Platform& p = platform();
    planner.from_calculator = 0;
    p.EnableDlgItem(hDlg, MC_USE_IN_PLAN, plan_taken_up());
    const std::pair<int, const std::string&> texts[] = {{MC_AMOUNT, planner.samt},
                                                        {MC_DOWN_PAYMENT, planner.sdown},
                                                        {MC_RATE, planner.srate},
                                                        {MC_YEARS, planner.snoy},
                                                        {MC_PAYMENT, planner.smp}};
    for (const auto& [id, text] : texts) {
        if (id != MC_PAYMENT) p.LimitDlgItemText(hDlg, id, TEXT_CHARS - 1);  // no more is read
        p.SetDlgItemText(hDlg, id, text);
    }
}

// A new mortgage with the figures, unless an event dialog is open: that one works on the
// record the new mortgage would take (or edits an event of the view), and comes to the front.
void open_mortgage(HWND owner) {
    if (const HWND busy = open_event_dialog()) {
        planner.from_calculator = 0;
        platform().BringWindowToTop(busy);
        return;
    }
    DoMortDlg(owner);
}

}  // namespace

// The fields in the order of the checks, so that the tab order follows them.
const DialogTemplate& mortgagec_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "mortgagec";
        t.caption = "Mortgage Calculator";
        t.controls = {edit_field(MC_RATE, "Rate"), edit_field(MC_AMOUNT, "Amount "),
                      edit_field(MC_DOWN_PAYMENT, "Down Payment"), edit_field(MC_YEARS, "No Of Years"),
                      payment_field(MC_PAYMENT)};
        add_buttons(t, BUTTONS,
                    {ControlSpec(MC_CALCULATE, ControlKind::Button, "C&ALCULATE"),
                     ControlSpec(MC_USE_IN_PLAN, ControlKind::Button, "&Use this mortgage in plan")});
        return t;
    }();
    return templ;
}

int MCDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t) {
    Platform& p = platform();
    switch (message) {
        case WM_INITDIALOG: open(hDlg); return 1;
        case WM_COMMAND:
            switch (wParam) {
                case MC_CALCULATE: calculate(hDlg); break;
                case MC_OK:
                    if (calculate(hDlg)) p.EndDialog(hDlg, 1);
                    break;
                // The texts keep what the last CALCULATE or OK stored; no scenario record is touched.
                case MC_CANCEL:
                case IDCANCEL: p.EndDialog(hDlg, 1); break;
                case MC_USE_IN_PLAN:
                    if (plan_taken_up()) use_in_plan(hDlg);
                    break;
                case MC_HELP: p.WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, HELP_MORTGAGE_CALCULATOR); break;
                default: break;
            }
            return 1;
        default: return 0;
    }
}

int16_t DoMcDlg(HWND hWnd) {
    const int code = platform().DialogBox(mortgagec_template(), hWnd, MCDLGPROC);
    if (code != USE_IN_PLAN) return static_cast<int16_t>(code);
    open_mortgage(hWnd);
    return 1;
}

}  // namespace qm
