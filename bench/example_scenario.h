#pragma once
// The bundled example, read as the planner reads a scenario, for the benchmarks.
#include <cstdlib>

#include "common/winsys/headless_platform.h"
#include "planner/program_state.h"
#include "planner/services/open_plan.h"

namespace qm::bench {

inline void read_example() {
    reset_program_state();
    HeadlessPlatform quiet;
    planner.szFName = QM_SOURCE_ROOT "/examples/retirement.ret";
    if (get_vazaru() != 1) std::abort();
}

}  // namespace qm::bench
