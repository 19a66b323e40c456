#pragma once
// Annuity arithmetic of loans and mortgages, in single precision.
#include <cstdint>

namespace qm {

float power(float value, int16_t n);
float monthly_payment(float amount, float rate, int16_t n);
float calc_principal(float amount, float rate, int16_t n, int16_t start_period, int16_t end_period);

}  // namespace qm
