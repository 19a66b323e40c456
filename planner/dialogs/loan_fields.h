#pragma once
// What the loan and mortgage dialogs share beyond the event dialogs' fields: their term
// and age checks, the number of years and the computed monthly payment.
#include "common/winsys/platform.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/model/records.h"

namespace qm {

extern const FieldCheck PAYOFF_AGE_CHECK;  // 1 to 120, string 7, "PAYOFF AGE ERROR"
extern const FieldCheck SELL_AGE_CHECK;    // 0 to 120, string 3, "SELL AGE ERROR"
extern const FieldCheck LOAN_RATE_CHECK;   // 1 to 1000, string 6, "RATE ERROR"
extern const FieldCheck YEARS_CHECK;       // whole number 1 to 100, string 5, "NO OF YEARS ERROR"
extern const FieldCheck MONEY_CHECK;       // money 0 to 100000000, string 2, "AMOUNT ERROR", buffer 12
// The mortgage's own.
extern const FieldCheck DOWN_PAYMENT_CHECK;  // money 0 to 100000000, string 2, "DOWN PAYMENT ERROR", buffer 12
extern const FieldCheck APPRECIATION_CHECK;  // -1000 to 1000, string 6, "RATE ERROR"

// A mortgage borrows the amount less the down payment (or equity): a down payment above
// the amount is refused with DOWN_PAYMENT_ABOVE_AMOUNT under "DOWN PAYMENT ERROR".
extern const char* const DOWN_PAYMENT_ABOVE_AMOUNT;
bool down_payment_within(HWND hDlg, float amount, float down_payment);

// The number of years, "%-2d".
void show_years(HWND hDlg, int id, const DATA& d);

// The payment of the record's amount less down payment at its rate over its years:
// stored in monthly_payment and shown with "%-11.4f".
void show_payment(HWND hDlg, int id, const DATA& d);
void store_payment(HWND hDlg, int id, DATA& d);

// The "Monthly Payment" field: computed, never typed.
ControlSpec payment_field(int id);

}  // namespace qm
