#include "planner/dialogs/loan_fields.h"

#include "common/base/cfmt.h"
#include "planner/engine/loan.h"

namespace qm {

namespace {

constexpr int NUMBER_CHARS = 10;
constexpr int AMOUNT_CHARS = 12;

constexpr int AMOUNT_TEXT = 2;     // "This amount must be greater than 0.00 and less than 99999999.00."
constexpr int ANY_AGE_TEXT = 3;    // "This age must be between 0 and 120.0."
constexpr int YEARS_TEXT = 5;      // "The number of years must be between 1 and 100."
constexpr int LOAN_RATE_TEXT = 6;  // "Loan/Mortgage rates must be greater than 0.0 and less than 1000.0."
constexpr int AGE_TEXT = 7;        // "This age must be between 1.0 and 120.0."

}  // namespace

const FieldCheck PAYOFF_AGE_CHECK{1.0f, 120.0f, AGE_TEXT, "PAYOFF AGE ERROR", NUMBER_CHARS};
const FieldCheck SELL_AGE_CHECK{0.0f, 120.0f, ANY_AGE_TEXT, "SELL AGE ERROR", NUMBER_CHARS};
const FieldCheck LOAN_RATE_CHECK{1.0f, 1000.0f, LOAN_RATE_TEXT, "RATE ERROR", NUMBER_CHARS};
const FieldCheck YEARS_CHECK{1.0f, 100.0f, YEARS_TEXT, "NO OF YEARS ERROR", NUMBER_CHARS};
const FieldCheck MONEY_CHECK{0.0f, 100000000.0f, AMOUNT_TEXT, "AMOUNT ERROR", AMOUNT_CHARS, NumberForm::Money};
const FieldCheck DOWN_PAYMENT_CHECK{0.0f,         100000000.0f,     AMOUNT_TEXT, "DOWN PAYMENT ERROR",
                                    AMOUNT_CHARS, NumberForm::Money};
const FieldCheck APPRECIATION_CHECK{-1000.0f, 1000.0f, LOAN_RATE_TEXT, "RATE ERROR", NUMBER_CHARS};

const char* const DOWN_PAYMENT_ABOVE_AMOUNT = "The down payment cannot be more than the amount.";

bool down_payment_within(HWND hDlg, float amount, float down_payment) {
    if (down_payment <= amount) return true;
    stop_message(hDlg, DOWN_PAYMENT_ABOVE_AMOUNT, DOWN_PAYMENT_CHECK.caption);
    return false;
}

void show_years(HWND hDlg, int id, const DATA& d) { platform().SetDlgItemText(hDlg, id, cfmt("%-2d", d.no_years)); }

void show_payment(HWND hDlg, int id, const DATA& d) { show_number(hDlg, id, "%-11.4f", d.monthly_payment); }

void store_payment(HWND hDlg, int id, DATA& d) {
    d.monthly_payment = monthly_payment(d);
    show_payment(hDlg, id, d);
}

ControlSpec payment_field(int id) { return ControlSpec(id, ControlKind::Edit, "", WS_DISABLED, "Monthly Payment"); }

}  // namespace qm
