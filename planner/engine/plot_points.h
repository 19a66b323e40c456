#pragma once
// The run's points in the plot data file, taken from the run state.

namespace qm {

// The account balance lines and columns 0 to 6 of the point of the current age.
void plot_point_start();
// Columns 7 to 19: the year's flows.
void plot_point();

}  // namespace qm
