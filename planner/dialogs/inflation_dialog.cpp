/*
 * Keeps the calculator's figures in planner, so they are there again when the dialog is next
 * opened. Opening shows them; CALCULATE reads the fields one by one through read, stores what
 * passes, and calls inflate once all checks are met. The other ways out just end the dialog, so
 * text typed after the last CALCULATE is not kept.
 */
#include "planner/dialogs/inflation_dialog.h"

#include <cmath>
#include <optional>

#include "common/base/cfmt.h"
#include "common/base/number_text.h"
#include "planner/calculators/inflation.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/state.h"
#include "planner/services/help_topics.h"
#include "planner/services/open_plan.h"

namespace qm {

namespace {

constexpr int NUMBER_CHARS = 10;  // the buffers the fields are read into
// Longer than NUMBER_CHARS because a money field takes "$" and grouping commas: "$99,999,999.00"
// is 14 characters, which with the closing null fills 15.
constexpr int AMOUNT_CHARS = 15;

// What read needs for one field: the bounds, both included, the warning shown outside them, and
// whether the text is read as a plain number or as money.
struct Range {
    float lower;
    float upper;
    const char* text;
    const char* caption;
    NumberForm form;
};

const Range START_AGE{0.0f, 120.0f, "Start age must be a value from 1 - 120.", "Start Age Error!", NumberForm::Plain};
const Range END_AGE{0.0f, 120.0f, "End Age must be a value from 1 - 120.", "End Age Error!", NumberForm::Plain};
const Range RATE{-100.0f, 100.0f, "Inflation Rate must be a value from -100 - 100.", "Rate Error!", NumberForm::Plain};
const Range AMOUNT{1.0f, 99999999.0f, "This amount must be a value from 1.0 - 99999999.00", "Amount Error!",
                   NumberForm::Money};

void warn(HWND hDlg, const char* text, const char* caption) {
    platform().MessageBox(hDlg, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

// The field's number into `value` when it lies in the range (NaN does not); else, also
// for a text that is no number, the range's warning.
bool read(HWND hDlg, int id, int size, const Range& r, float& value) {
    const std::optional<double> typed = typed_number(platform().GetDlgItemText(hDlg, id, size), r.form);
    // A text that is no number becomes NaN, so one test below serves both kinds of refusal.
    const float v = typed ? static_cast<float>(*typed) : std::nanf("");
    // Written as a negated "inside" test on purpose: every comparison with NaN is false, so NaN is
    // refused here, while testing for below or above the bounds would let it through.
    if (!(v >= r.lower && v <= r.upper)) {
        warn(hDlg, r.text, r.caption);
        return false;
    }
    value = v;
    return true;
}

// Each value is stored as it passes, so a failed check keeps the ones before it.
void calculate(HWND hDlg) {
    // Held locally until it has been compared with the start age, so that a refused end age does
    // not overwrite planner.inf_end.
    float end_age = 0;
    if (!read(hDlg, INF_START_AGE, NUMBER_CHARS, START_AGE, planner.inf_start) ||
        !read(hDlg, INF_END_AGE, NUMBER_CHARS, END_AGE, end_age))
        return;
    // Equal ages are refused too. With 60 and 55 both pass their ranges, the warning comes here,
    // and planner keeps the new start age 60 beside its former end age.
    if (!(end_age > planner.inf_start)) {
        warn(hDlg, "End Age must be greater the Start Age.", END_AGE.caption);
        return;
    }
    planner.inf_end = end_age;
    if (!read(hDlg, INF_RATE, NUMBER_CHARS, RATE, planner.inf_rate) ||
        !read(hDlg, INF_AMOUNT, AMOUNT_CHARS, AMOUNT, planner.inf_amt))
        return;
    // Reached once all four inputs have passed. After any refusal above, inf_amt1 and the inflated
    // amount on screen stay those of the last successful calculation.
    planner.inf_amt1 = inflate(planner.inf_amt, planner.inf_rate, planner.inf_start, planner.inf_end);
    platform().SetDlgItemText(hDlg, INF_INFLATED, cfmt("%-13.2f", planner.inf_amt1));
}

// Fills each field from planner, including the last result. The formats pad on the right to a
// fixed width: 1500 shows as "1500.00" and six spaces.
void show(HWND hDlg) {
    Platform& p = platform();
    p.SetDlgItemText(hDlg, INF_START_AGE, cfmt("%-6.2f", planner.inf_start));
    p.SetDlgItemText(hDlg, INF_END_AGE, cfmt("%-6.2f", planner.inf_end));
    p.SetDlgItemText(hDlg, INF_AMOUNT, cfmt("%-13.2f", planner.inf_amt));
    p.SetDlgItemText(hDlg, INF_RATE, cfmt("%-13.2f", planner.inf_rate));
    p.SetDlgItemText(hDlg, INF_INFLATED, cfmt("%-13.2f", planner.inf_amt1));
}

// INFDLGPROC. Escape and the close box leave as OK does: there is nothing to undo.
int INFDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t) {
    switch (message) {
        case WM_INITDIALOG: show(hDlg); return 1;
        case WM_COMMAND:
            switch (wParam) {
                case INF_CALCULATE: calculate(hDlg); return 1;
                case INF_HELP: platform().WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, HELP_INFLATION_CALCULATOR); return 1;
                case INF_OK:
                case INF_CLOSE:
                // Nothing is read from the fields here; the figures in planner were stored by
                // calculate.
                case IDCANCEL: platform().EndDialog(hDlg, 1); return 1;
                default: return 0;
            }
        default: return 0;
    }
}

}  // namespace

// The fields in the order CALCULATE checks them, so that the tab order follows the checks.
const DialogTemplate& inflation_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "inflate";
        t.caption = "Inflation Calculator";
        t.controls = {ControlSpec(INF_START_AGE, ControlKind::Edit, "", 0, "Start Age"),
                      ControlSpec(INF_END_AGE, ControlKind::Edit, "", 0, "End Age"),
                      ControlSpec(INF_RATE, ControlKind::Edit, "", 0, "Inflation Rate"),
                      ControlSpec(INF_AMOUNT, ControlKind::Edit, "", 0, "Start Age Amount"),
                      ControlSpec(INF_INFLATED, ControlKind::Edit, "", WS_DISABLED, "Inflated Amount"),
                      ControlSpec(INF_OK, ControlKind::DefButton, "&OK"),
                      ControlSpec(INF_CALCULATE, ControlKind::Button, "&CALCULATE")};
        t.help_command = INF_HELP;
        return t;
    }();
    return templ;
}

// The procedure ends the dialog with 1 whichever way it is left, so the result does not tell
// whether anything was calculated.
int16_t DoInfDlg(HWND hWnd) {
    return static_cast<int16_t>(platform().DialogBox(inflation_template(), hWnd, INFDLGPROC));
}

}  // namespace qm
