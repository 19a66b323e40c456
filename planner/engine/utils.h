#pragma once
// The projection run: one call projects a plan year by year.
#include <cstdint>
#include <optional>
#include <string>

#include "common/winsys/handles.h"
#include "planner/engine/run_sink.h"
#include "planner/engine/run_state.h"

namespace qm {

// One projection run of plan into options.lines, its state in run (left as the run leaves
// it: a window reads its last run's), the start-age question to options.start_age; owner
// owns its messages. The run reorders the plan's tables and leaves its run fields and
// current age as it worked them. Returns 1 after a completed run, 0 when it ended at
// start-up (a message has been shown, or the output set-up was cancelled).
int16_t run_projection(HWND owner, Plan& plan, RunState& run, const RunOptions& options);

class PreparedPlan;
// run_projection of plan, a copy of prepared.plan() (of the records a run works with, at
// least: the initial values, the counts, the events and the accounts in use), without the
// checks the prepared plan has passed and with its loans worked out: the same run, but for
// its "Initial Rates:" lines, which list the accounts in the prepared plan's order. A run
// changes nothing else of its plan.
int16_t run_prepared(HWND owner, const PreparedPlan& prepared, Plan& plan, RunState& run, const RunOptions& options);

// Whether a run of the plan would ask for a start age.
bool start_age_prompt_needed(const Plan& plan);

// Why a run of the plan would end before its first year, as the message the run shows
// (its text and caption); none when its ages and debts can be projected.
struct RunRefusal {
    std::string text;
    const char* caption;
};
std::optional<RunRefusal> run_refusal(const Plan& plan);

}  // namespace qm
