#pragma once
// The run's points in the plot data file, taken from the run state.

#include "planner/engine/run_state.h"

namespace qm {

// The account balance lines and the balance columns of the point of the current age.
void write_point_start(Projection& p);
// The flow columns: the year's totals.
void write_point_flows(Projection& p);

// The same into the run's plot data file, when it writes one: asked inline, since most
// runs (every path of a simulation) write none.
inline void plot_point_start(Projection& p) {
    if (p.run.pfile) write_point_start(p);
}
inline void plot_point(Projection& p) {
    if (p.run.pfile) write_point_flows(p);
}

}  // namespace qm
