/*
 * Returns the calling thread's run to its defaults, countr included, and drops its plot file
 * writer.
 */
#include "planner/engine/run_state.h"

namespace qm {

void reset_run_state() {
    run = RunState{};
    run_plot_file.reset();
}

}  // namespace qm
