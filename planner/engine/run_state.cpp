#include "planner/engine/run_state.h"

namespace qm {

RunState run;

void reset_run_state() { run = RunState{}; }

}  // namespace qm
