/*
 * Compounds year by year, rounding to float at each store; when no whole year passes, the amount
 * is unchanged.
 */
#include "planner/calculators/inflation.h"

namespace qm {

float inflate(float amount, float rate, float start_age, float end_age) {
    float inflated = amount;
    for (int year = static_cast<int>(start_age); year < static_cast<int>(end_age); ++year)
        inflated = inflated + inflated * rate * 0.01;
    return inflated;
}

}  // namespace qm
