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

namespace qm::fuzz {

int fuzz_engine_run(const uint8_t* data, size_t size) {
    HeadlessPlatform quiet;
    put_input("fuzz.ret", data, size);
    const Loaded<Plan> read = read_plan("fuzz.ret");
    if (!read.value) return 0;
    for (RateSource rates : {RateSource::accounts, RateSource::random}) {
        // A run changes the plan it projects, so each starts from the plan as read.
        Plan plan = *read.value;
        RunState run;
        Rand15 generator(20240617u);
        SilentSink nothing;
        GivenStartAge start_age(30.0f);
        RunOptions options;
        options.rates = rates;
        options.generator = &generator;
        options.now = LocalTime{2001, 3, 5, 12, 0, 0};
        options.b_mon = plan.initial_values.b_mon;
        options.b_day = plan.initial_values.b_day;
        options.scenario_path = "fuzz.ret";
        options.lines = &nothing;
        options.start_age = &start_age;
        if (run_projection(0, plan, run, options)) require(run.age <= 121.0f);
    }
    return 0;
}

}  // namespace qm::fuzz
