#include "planner/engine/loan.h"

namespace qm {

float power(float value, int16_t n) {
    float p = value;
    for (int i = 1; i < n; ++i) p = value * p;
    return p;
}

float monthly_payment(float amount, float rate, int16_t n) {
    const float v = 1 - 1 / power(1 + rate, n);
    return amount * rate / v;
}

float calc_principal(float amount, float rate, int16_t n, int16_t start_period, int16_t end_period) {
    const float mp = monthly_payment(amount, rate, n);
    float sum = 0;
    float b = amount;
    // Recomputed from the first payment on every call: the balance of period i depends on all before it.
    for (int i = 0; i <= end_period; ++i) {
        const float interest = b * rate;
        const float principal_part = mp - interest;
        if (i >= start_period) sum += principal_part;
        b = b - principal_part;
    }
    return sum;
}

}  // namespace qm
