#pragma once
// The year's principal of a loan or mortgage during a run. calc_principal walks the
// amortisation from period 0 on every call; a run asks for one year after the other, so
// the walk of each event is kept and continued. The results are those of calc_principal,
// bit for bit: the same steps in the same order, only not repeated.
#include <cstdint>

#include "planner/engine/run_state.h"

namespace qm {

// calc_principal(amount, rate, n, start_period, end_period) for event i of the run.
float year_principal(Projection& p, int i, float amount, float rate, int16_t n, int16_t start_period,
                     int16_t end_period);

// A walk of those terms (payment: their level monthly payment) before its first period.
PrincipalWalk start_walk(float amount, float rate, int16_t n, float payment);
// The principal of periods start_period to end_period of a walk that stands before
// start_period or earlier, walked on to end_period.
float walk_on(PrincipalWalk& w, int16_t start_period, int16_t end_period);

}  // namespace qm
