#pragma once
// The run's points in the plot data file, taken from the run state.

#include "planner/engine/run_state.h"

namespace qm {

// The account balance lines and the balance columns of the point of the current age.
void plot_point_start(Projection& p);
// The flow columns: the year's totals.
void plot_point(Projection& p);

}  // namespace qm
