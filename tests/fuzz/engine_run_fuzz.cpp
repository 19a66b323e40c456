// The projection run on any scenario the reader accepts: it either refuses at start-up
// or walks at most the years from age 0 to 120, once with the scenario's own rates and
// once with random ones, into a sink that keeps nothing.
#include "common/base/clock.h"
#include "common/base/rand15.h"
#include "common/winsys/headless_platform.h"
#include "fuzz_support.h"
#include "harnesses.h"
#include "planner/engine/run_sink.h"
#include "planner/engine/run_state.h"
#include "planner/engine/utils.h"
#include "planner/model/scenario_files.h"
#include "planner/model/state.h"

namespace qm::fuzz {

int fuzz_engine_run(const uint8_t* data, size_t size) {
    HeadlessPlatform quiet;
    const FixedClockInstall noon(LocalTime{2001, 3, 5, 12, 0, 0});
    put_input("fuzz.ret", data, size);
    for (int16_t random : {0, 1}) {
        // A run changes the scenario it projects, so each starts from a fresh read.
        reset_scenario_state();
        reset_planner_state();
        reset_run_state();
        srand15(20240617u);
        planner.szFName = "fuzz.ret";
        if (!get_vazaru()) return 0;
        planner.t_do_random = random;
        SilentSink nothing;
        GivenStartAge start_age(30.0f);
        if (run_projection(0, nothing, start_age)) require(run.age <= 121.0f);
    }
    return 0;
}

}  // namespace qm::fuzz
