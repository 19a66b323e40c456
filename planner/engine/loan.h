#pragma once
// Annuity arithmetic of loans and mortgages, in single precision.
#include <cstdint>

#include "planner/model/records.h"

namespace qm {

float power(float value, int16_t n);
float monthly_payment(float amount, float rate, int16_t n);
float calc_principal(float amount, float rate, int16_t n, int16_t start_period, int16_t end_period);

// The terms of a loan or mortgage event as the functions above take them: the principal
// financed, the monthly rate (the yearly percent × 0.01 as a double ÷ 12 as a float) and
// the number of monthly payments.
inline float financed(const DATA& d) { return d.amount - d.down_payment; }
inline float monthly_rate(const DATA& d) { return static_cast<float>(d.rate * 0.01 / 12.0f); }
inline int16_t payments(const DATA& d) { return static_cast<int16_t>(d.no_years * 12); }
// The event's level payment per month, as the dialogs and runs store it.
inline float monthly_payment(const DATA& d) { return monthly_payment(financed(d), monthly_rate(d), payments(d)); }

}  // namespace qm
