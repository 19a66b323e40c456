#include "planner/dialogs/refinance_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/base/cfmt.h"
#include "common/base/number_text.h"
#include "planner/calculators/refinance.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/dialogs/loan_fields.h"
#include "planner/engine/run_state.h"
#include "planner/model/get_item.h"
#include "planner/model/state.h"
#include "planner/services/help_topics.h"
#include "planner/services/open_plan.h"

namespace qm {

const char* const POINTS_TEXT = "Mortgage points must be between 0 and 100.";

namespace {

constexpr int FIELD_CHARS = 10;  // every field is read with this buffer, whatever its check's own
constexpr int AGE_TEXT = 7;      // "This age must be between 1.0 and 120.0."
constexpr float MOST_POINTS = 100.0f;

const FieldCheck AGE_CHECK{1.0f, 120.0f, AGE_TEXT, "AGE ERROR", FIELD_CHARS};

constexpr EventButtons BUTTONS{REF_OK, REF_CANCEL, REF_HELP, HELP_REFINANCE};

const char* const POINTS_CAPTION = "POINTS ERROR";

// Every field is read with the same buffer, in its check's form.
FieldCheck read_as(const FieldCheck& c) {
    FieldCheck r = c;
    r.size = FIELD_CHARS;
    return r;
}

bool accepted(HWND hDlg, float value, const FieldCheck& c) {
    return chk_f_item(hDlg, value, c.lower, c.upper, c.explain, c.caption) == 1;
}

// Each read stores the number, then checks it; a text that is no number stores nothing.
bool read(HWND hDlg, int id, float& into, const FieldCheck& c) {
    return typed_value(hDlg, id, into, read_as(c)) && accepted(hDlg, into, c);
}

// A whole number, kept within 16 bits: none wraps into the bounds.
bool whole_number(HWND hDlg, int id, int16_t& years) {
    float typed = 0;
    if (!typed_value(hDlg, id, typed, read_as(YEARS_CHECK))) return false;
    years = static_cast<int16_t>(
        std::clamp(std::trunc(typed), static_cast<float>(INT16_MIN), static_cast<float>(INT16_MAX)));
    return true;
}

bool read_years(HWND hDlg, int id, int16_t& into) {
    return whole_number(hDlg, id, into) && accepted(hDlg, static_cast<float>(into), YEARS_CHECK);
}

// The points' message is the dialog's own, not the string table's.
bool points_typed(HWND hDlg, float& into) {
    const std::optional<double> v =
        typed_number(platform().GetDlgItemText(hDlg, REF_POINTS, FIELD_CHARS), NumberForm::Plain);
    if (!v) {
        stop_message(hDlg, POINTS_TEXT, POINTS_CAPTION);
        return false;
    }
    into = static_cast<float>(*v);
    return true;
}

bool read_points(HWND hDlg, float& into) {
    if (!points_typed(hDlg, into)) return false;
    if (into >= 0.0f && into <= MOST_POINTS) return true;
    stop_message(hDlg, POINTS_TEXT, POINTS_CAPTION);
    return false;
}

// The existing mortgage, then the refinanced one, each field in turn until one is
// refused; the refinanced mortgage's go into the kept inputs as they are read. Every
// term, rate and cost is bounded before the analysis runs its months.
bool read_input(HWND hDlg, RefinanceInput& in) {
    float start_age = 0;
    if (!read(hDlg, REF_START_AGE, start_age, AGE_CHECK)) return false;
    in.osa = std::trunc(start_age);
    return read(hDlg, REF_AMOUNT, in.oamt, AMOUNT_CHECK) && read(hDlg, REF_RATE, in.orate, LOAN_RATE_CHECK) &&
           read_years(hDlg, REF_YEARS, in.ony) && read(hDlg, REF_AGE, planner.rfsa, AGE_CHECK) &&
           read(hDlg, REF_NEW_AMOUNT, planner.rfamt, MONEY_CHECK) &&
           read(hDlg, REF_NEW_RATE, planner.rfr, LOAN_RATE_CHECK) && read_years(hDlg, REF_NEW_YEARS, planner.rfny) &&
           read(hDlg, REF_CLOSING, planner.cost_of_rf, MONEY_CHECK) && read_points(hDlg, planner.points);
}

int field_id(RefinanceField field) {
    switch (field) {
        case RefinanceField::Amount: return REF_NEW_AMOUNT;
        case RefinanceField::MonthlyPayment: return REF_NEW_PAYMENT;
        case RefinanceField::RefinancedAmount: return REF_REFINANCED_AMOUNT;
        case RefinanceField::TotalCosts: return REF_TOTAL_COSTS;
        case RefinanceField::MonthsToBreakEven: break;
    }
    return REF_BREAK_EVEN;
}

void show_whole(HWND hDlg, int id, int16_t value) { platform().SetDlgItemText(hDlg, id, cfmt("%-2d", value)); }

int16_t mark(HWND hDlg, int id) { return platform().IsDlgButtonChecked(hDlg, id) ? 1 : 0; }

// The mortgage being edited and the kept inputs; from the menu, the template's texts.
void show(HWND hDlg, const DATA* mortgage) {
    if (!mortgage) return;
    const DATA& d = *mortgage;
    show_number(hDlg, REF_START_AGE, "%-6.2f", d.start_age);
    show_number(hDlg, REF_AMOUNT, "%-12.2f", d.amount - d.down_payment);
    show_number(hDlg, REF_RATE, "%-6.2f", d.rate);
    show_number(hDlg, REF_PAYMENT, "%-9.2f", d.monthly_payment);
    show_whole(hDlg, REF_YEARS, d.no_years);
    show_number(hDlg, REF_AGE, "%-6.2f", planner.rfsa);
    show_number(hDlg, REF_NEW_AMOUNT, "%-12.2f", planner.rfamt);
    show_number(hDlg, REF_NEW_RATE, "%-6.2f", planner.rfr);
    show_whole(hDlg, REF_NEW_YEARS, planner.rfny);
    show_number(hDlg, REF_NEW_PAYMENT, "%-9.2f", planner.rfmp);
    show_number(hDlg, REF_CLOSING, "%-12.2f", planner.cost_of_rf);
    show_number(hDlg, REF_POINTS, "%-12.2f", planner.points);
    show_mark(hDlg, REF_INCLUDE_CLOSING, planner.icc_checked);
    show_mark(hDlg, REF_INCLUDE_POINTS, planner.imp_checked);
}

void analyse(HWND hDlg) {
    RefinanceInput in;
    in.sav_rate = refinance_savings_rate(planner.savings_rate);
    in.t_rate = refinance_tax_rate(run.tax_rate);
    if (!read_input(hDlg, in)) return;
    planner.rfdp = 0;
    in.rfsa = planner.rfsa;
    in.rfamt = planner.rfamt;
    in.rfr = planner.rfr;
    in.rfny = planner.rfny;
    in.cost_of_rf = planner.cost_of_rf;
    in.points = planner.points;
    in.include_closing = mark(hDlg, REF_INCLUDE_CLOSING) == 1;
    in.include_points = mark(hDlg, REF_INCLUDE_POINTS) == 1;
    const RefinanceResult r = analyse_refinance(in);
    for (const RefinanceText& shown : r.shown) platform().SetDlgItemText(hDlg, field_id(shown.field), shown.text);
    planner.rfmp = r.rfmp;
    // The set-up takes over the balance, adds the costs to the loan and notes the marks.
    if (!r.set_up) return;
    planner.rfamt = r.rfamt;
    planner.icc_checked = in.include_closing ? 1 : 0;
    planner.imp_checked = in.include_points ? 1 : 0;
}

// The inputs as typed, without bounds: only the analysis needs them bounded. A text that
// is no number is refused with its field's message, and the dialog stays open.
void ok(HWND hDlg) {
    float rfsa = 0, rfamt = 0, rfr = 0, cost_of_rf = 0, points = 0;
    int16_t rfny = 0;
    if (!typed_value(hDlg, REF_AGE, rfsa, read_as(AGE_CHECK)) ||
        !typed_value(hDlg, REF_NEW_AMOUNT, rfamt, read_as(MONEY_CHECK)) ||
        !typed_value(hDlg, REF_NEW_RATE, rfr, read_as(LOAN_RATE_CHECK)) || !whole_number(hDlg, REF_NEW_YEARS, rfny) ||
        !typed_value(hDlg, REF_CLOSING, cost_of_rf, read_as(MONEY_CHECK)) || !points_typed(hDlg, points))
        return;
    planner.rfsa = rfsa;
    planner.rfamt = rfamt;
    planner.rfr = rfr;
    planner.rfny = rfny;
    planner.cost_of_rf = cost_of_rf;
    planner.points = points;
    planner.rfdp = 0;
    planner.icc_checked = mark(hDlg, REF_INCLUDE_CLOSING);
    planner.imp_checked = mark(hDlg, REF_INCLUDE_POINTS);
    platform().EndDialog(hDlg, 1);
}

// REFDLGPROC. DO ANALYSIS keeps the refinanced mortgage's inputs as it reads them and the
// payment it computes; OK keeps the inputs as typed; Cancel, Escape and the close box keep
// no more.
int REFDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t, const DATA* mortgage) {
    switch (message) {
        case WM_INITDIALOG: show(hDlg, mortgage); return 1;
        case WM_COMMAND:
            switch (wParam) {
                case REF_OK: ok(hDlg); return 1;
                case REF_CANCEL:
                case IDCANCEL: platform().EndDialog(hDlg, 1); return 1;
                case REF_ANALYSE: analyse(hDlg); return 1;
                case REF_HELP: platform().WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, HELP_REFINANCE); return 1;
                default: return 0;
            }
        default: return 0;
    }
}

ControlSpec field(int id, const char* label, const char* text, unsigned style = 0) {
    return ControlSpec(id, ControlKind::Edit, text, style, label);
}

ControlSpec result(int id, const char* label, const char* text) { return field(id, label, text, WS_DISABLED); }

ControlSpec group(int id, const char* title) { return ControlSpec(id, ControlKind::GroupBox, title); }

}  // namespace

// Each group's fields in the order the analysis checks them, so that the tab order
// follows the checks; a mark after the cost it adds to the loan.
const DialogTemplate& refinance_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "refinance";
        t.caption = "Refinance Analysis";
        t.controls = {
            ControlSpec(-1, ControlKind::Static, "Refinance Calculator", ES_CENTER),
            group(REF_EXISTING_GROUP, "Existing Mortgage"),
            field(REF_START_AGE, "Start Age of Mortgage", "0"),
            field(REF_AMOUNT, "Amount ", "0.0"),
            field(REF_RATE, "Rate", "0.0"),
            field(REF_YEARS, "No of Years", "0"),
            result(REF_PAYMENT, "Montly Payment", "0.0"),
            group(REF_REFINANCED_GROUP, "Refinanced Mortgage"),
            field(REF_AGE, "Age at Refinancing", "0"),
            field(REF_NEW_AMOUNT, "Amount ", "0.0"),
            field(REF_NEW_RATE, "Rate", "0.0"),
            field(REF_NEW_YEARS, "No of Years", "0"),
            result(REF_NEW_PAYMENT, "Monthly Payment", "0.0"),
            field(REF_CLOSING, "Closing Costs", "0.0"),
            ControlSpec(REF_INCLUDE_CLOSING, ControlKind::CheckBox, "Include closing costs in mortgage",
                        BS_AUTOCHECKBOX),
            field(REF_POINTS, "Mortgage Points", "0.0"),
            ControlSpec(REF_INCLUDE_POINTS, ControlKind::CheckBox, "Include points in mortgage", BS_AUTOCHECKBOX),
            group(REF_ANALYSIS_GROUP, "Refinancing Analysis"),
            result(REF_REFINANCED_AMOUNT, "Refinanced Amount", "0.0"),
            result(REF_TOTAL_COSTS, "Total Mortgage Costs", "0.0"),
            result(REF_BREAK_EVEN, "Months to Break Even", "0")};
        add_buttons(t, BUTTONS, {ControlSpec(REF_ANALYSE, ControlKind::Button, "&DO ANALYSIS")});
        return t;
    }();
    return templ;
}

namespace {

int16_t open_refinance(HWND hWnd, const DATA* mortgage) {
    auto proc = [mortgage](HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
        return REFDLGPROC(hDlg, message, wParam, lParam, mortgage);
    };
    return static_cast<int16_t>(platform().DialogBox(refinance_template(), hWnd, proc));
}

}  // namespace

int16_t DoRefDlg(HWND hWnd) { return open_refinance(hWnd, nullptr); }

int16_t DoRefDlg(HWND hWnd, const DATA& mortgage) { return open_refinance(hWnd, &mortgage); }

}  // namespace qm
