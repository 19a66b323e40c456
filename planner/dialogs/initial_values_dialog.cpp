#include "planner/dialogs/initial_values_dialog.h"

#include <cmath>

#include "common/base/cfmt.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/open_once.h"
#include "planner/model/get_item.h"
#include "planner/model/initial_values.h"
#include "planner/model/state.h"
#include "planner/model/string_table.h"
#include "planner/services/help_topics.h"
#include "planner/services/open_plan.h"
#include "planner/services/plan_history.h"

namespace qm {

namespace {

constexpr int FIELD_CHARS = 10;  // the buffer OK reads each field into
constexpr int AGE_TEXT = 7;      // "This age must be between 1.0 and 120.0."
constexpr int RATE_TEXT = 4;     // "This rate must be between 0.0% and 1000.0%."
constexpr float MOST_YEARS = 100.0f;
constexpr float CORRECTED_YEARS = 99.0f;

struct Field {
    int id;
    const char* label;
    float INITIAL_VALUES::*value;
    const char* format;
    bool editable;
};

// In the order the dialog shows them: the user's fields in the order OK checks them, so
// that the tab order follows the checks, with the values from the accounts between the
// ages and the rates.
const Field FIELDS[] = {
    {INIT_START_AGE, "Start Age", &INITIAL_VALUES::age_now, "%-6.3f", true},
    {INIT_END_AGE, "End Age", &INITIAL_VALUES::end_age, "%-6.2f", true},
    {INIT_I_SAVINGS, "Initial investment savings", &INITIAL_VALUES::current_i_savings, "%-11.2f", false},
    {INIT_I_SAVINGS_RATE, "Average rate on investment savings", &INITIAL_VALUES::i_savings_rate, "%-7.2f", false},
    {INIT_TF_SAVINGS, "Initial tax free savings", &INITIAL_VALUES::current_tf_savings, "%-11.2f", false},
    {INIT_TF_SAVINGS_RATE, "Average rate on tax free savings", &INITIAL_VALUES::tf_savings_rate, "%-7.2f", false},
    {INIT_RETIREMENT, "Initial retirement savings", &INITIAL_VALUES::current_retirement, "%-11.2f", false},
    {INIT_RETIREMENT_RATE, "Average rate on retirement savings", &INITIAL_VALUES::retirement_rate, "%-7.2f", false},
    {INIT_EQUITY, "Initial equity", &INITIAL_VALUES::current_equity, "%-11.2f", false},
    {INIT_APPRECIATION_RATE, "Average equity appreciation rate", &INITIAL_VALUES::appreciation_rate, "%-7.2f", false},
    {INIT_ASSETS, "Initial assets", &INITIAL_VALUES::current_assets, "%-11.2f", false},
    {INIT_DEPRECIATION_RATE, "Average asset depreciation rate", &INITIAL_VALUES::depreciation_rate, "%-7.2f", false},
    {INIT_INFLATION_RATE, "Inflation rate", &INITIAL_VALUES::inflation_rate, "%-7.2f", true},
    {INIT_TAX_RATE, "Tax rate", &INITIAL_VALUES::tax_rate, "%-7.2f", true},
    {INIT_PENALTY_AGE, "Penalty age for retirement withdrawal", &INITIAL_VALUES::penalty_age, "%-6.2f", true},
    {INIT_PENALTY_RATE, "Penalty rate", &INITIAL_VALUES::penalty_rate, "%-7.2f", true},
};

struct Check {
    int id;
    float INITIAL_VALUES::*value;
    float lower, upper;
    int explain;
    const char* caption;
};

const Check AGE_CHECKS[] = {
    {INIT_START_AGE, &INITIAL_VALUES::age_now, 1.0f, 120.0f, AGE_TEXT, "START AGE ERROR"},
    {INIT_END_AGE, &INITIAL_VALUES::end_age, 1.0f, 120.0f, AGE_TEXT, "END AGE ERROR"},
};

// After the age range.
const Check LATER_CHECKS[] = {
    {INIT_INFLATION_RATE, &INITIAL_VALUES::inflation_rate, -20.0f, 20.0f, INFLATION_RATE_TEXT, "INFLATION RATE ERROR"},
    {INIT_TAX_RATE, &INITIAL_VALUES::tax_rate, 0.0f, 1000.0f, RATE_TEXT, "TAX RATE ERROR"},
    {INIT_PENALTY_AGE, &INITIAL_VALUES::penalty_age, 1.0f, 120.0f, AGE_TEXT, "PENALTY AGE ERROR"},
    {INIT_PENALTY_RATE, &INITIAL_VALUES::penalty_rate, 0.0f, 1000.0f, RATE_TEXT, "PENALTY RATE ERROR"},
};

// Each check stores its field into iv as it passes; false at the first refusal.
template <std::size_t N>
bool pass(HWND hDlg, const Check (&checks)[N], INITIAL_VALUES& iv) {
    for (const Check& c : checks) {
        if (!get_item(hDlg, c.id, iv.*c.value, FIELD_CHARS, c.lower, c.upper, c.explain, c.caption)) return false;
    }
    return true;
}

// A range of more than 100 years is cut to 99 at once, and the user confirms again.
bool age_range_passes(HWND hDlg, INITIAL_VALUES& iv) {
    if (iv.end_age - iv.age_now <= MOST_YEARS) return true;
    stop_message(hDlg, "The age range must be less than 100!", "Age Range Error!");
    iv.end_age = iv.age_now + CORRECTED_YEARS;
    platform().SetDlgItemText(hDlg, INIT_END_AGE, cfmt("%-6.2f", iv.end_age));
    return false;
}

ControlSpec control(const Field& f) {
    return ControlSpec(f.id, ControlKind::Edit, "", f.editable ? 0u : WS_DISABLED, f.label);
}

// One open dialog. It works on a copy of the plan's initial values as the opening left
// them, which OK hands back (to the plan it opened on) and Cancel drops, with whatever a
// refused OK had already stored in it.
class InitialValuesDialog {
public:
    const INITIAL_VALUES& values() const { return values_; }

    int INITDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t) {
        switch (message) {
            case WM_INITDIALOG: open(hDlg); return 1;
            case WM_COMMAND:
                switch (wParam) {
                    case INIT_OK: ok(hDlg); return 1;
                    case INIT_CANCEL:
                    case IDCANCEL: cancel(hDlg); return 1;
                    case INIT_HELP: platform().WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, HELP_INITIAL_VALUES); return 1;
                    default: return 0;
                }
            default: return 0;
        }
    }

private:
    void open(HWND hDlg) {
        planner.init_hDlg = hDlg;
        taken_up_ = planner.scenarios_taken_up;
        // The opening's own work is on the plan: the classes from the accounts, and whole
        // years (each run adds the part of the year since the birthday).
        INITIAL_VALUES& iv = scenario.initial_values;
        do_initial_values(scenario);
        iv.age_now = std::trunc(iv.age_now);
        values_ = iv;
        for (const Field& f : FIELDS) platform().SetDlgItemText(hDlg, f.id, cfmt(f.format, values_.*f.value));
    }

    void ok(HWND hDlg) {
        if (!pass(hDlg, AGE_CHECKS, values_) || !age_range_passes(hDlg, values_) || !pass(hDlg, LATER_CHECKS, values_))
            return;
        if (still_the_plan(taken_up_, hDlg)) {
            const Plan before = scenario;
            scenario.initial_values = values_;
            record_plan_change(before);
        }
        close(hDlg);
    }

    void cancel(HWND hDlg) { close(hDlg); }

    static void close(HWND hDlg) {
        planner.init_is_up = 0;
        platform().EndDialog(hDlg, 1);
    }

    INITIAL_VALUES values_;
    uint32_t taken_up_ = 0;  // the plan it opened on (planner.scenarios_taken_up)
};

}  // namespace

const DialogTemplate& initial_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "initial";
        t.caption = "Initital Data";
        for (const Field& f : FIELDS) t.controls.push_back(control(f));
        t.controls.push_back(ControlSpec(INIT_OK, ControlKind::DefButton, "&OK"));
        t.controls.push_back(ControlSpec(INIT_CANCEL, ControlKind::Button, "&CANCEL"));
        t.controls.push_back(ControlSpec(INIT_HELP, ControlKind::Button, "&HELP"));
        t.help_command = INIT_HELP;
        return t;
    }();
    return templ;
}

namespace {
const INITIAL_VALUES* working_values = nullptr;  // of the dialog that is open
}  // namespace

const INITIAL_VALUES* open_initial_values() { return working_values; }

int16_t DoInitDlg(HWND hWnd) {
    InitialValuesDialog dialog;
    const INITIAL_VALUES* const outer = working_values;
    const int16_t code = open_modal_once(
        planner.init_is_up, planner.init_hDlg, initial_template(), hWnd,
        [&dialog](HWND h, unsigned m, std::intptr_t w, std::intptr_t l) {
            if (m == WM_INITDIALOG) working_values = &dialog.values();
            return dialog.INITDLGPROC(h, m, w, l);
        });
    working_values = outer;
    return code;
}

}  // namespace qm
