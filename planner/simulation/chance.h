#pragma once
// Chance of success: many random-rate runs ("paths") of a plan, on all cores, and what
// they say together.
//
// Path k is one run exactly as the schedule's random run makes it (each account's rate
// drawn between its random bounds every year, the rate statistics started from the
// bounds of the run options), drawing from its own generator seeded from the seed
// and k only: the result is the same on any number of threads. Path 0 of seed S makes the
// draws of `quillmor --schedule F --random --seed S`, so its net worth rows are that
// run's. A path succeeds when no year needs the overdraft of the withdrawals ("Savings
// depleted") and the run is not stopped by its debts reaching the allowable debt; a path
// that fails does so at the age of the year of its first overdraft (or of the stop).
//
// Each path runs on a copy of the plan (prepared once: checked, its tables sorted as a run
// sorts them, its loans worked out), with a run state of its own and the run options
// given: the caller's plan is left as it was, nothing else is shared between paths, and
// nothing is written or shown while the paths run. Simulations of several plans may run
// at the same time.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/base/atomic_file.h"
#include "planner/engine/run_state.h"
#include "planner/model/plan.h"

namespace qm {

constexpr int CHANCE_MIN_PATHS = 100;
constexpr int CHANCE_MAX_PATHS = 1000000;

// Rates drawn from history instead of between the bounds: each path's plan years take
// blocks of consecutive historical years (planner/engine/history_rates.h), the blocks'
// first years drawn from the path's generator.
struct HistoryDraw {
    float stocks_share = 60.0f;  // STOCKS_SHARE_MIN to STOCKS_SHARE_MAX
    int block = 5;               // years a block holds, 1 to HISTORY_YEARS
};

struct ChanceOptions {
    int paths = 1000;   // 1 or more; the command line takes CHANCE_MIN_PATHS to CHANCE_MAX_PATHS
    uint32_t seed = 0;  // see chance_seed_from_clock
    int threads = 0;    // 0: one per core the process may run on
    // What every path is run with: its date, birthday and random bounds. Each path's rates
    // are random, from a generator of its own; its lines go to the simulation.
    RunOptions run;
    // The answer to the start-age prompt (1 to 120, as the command line's --start-age),
    // for a plan whose own start age a run would ask for; none: such a plan is refused.
    std::optional<float> start_age;
    std::optional<HistoryDraw> history;  // none: the bounds' random rates
};

// One row of the table: the net worth percentiles over all paths at an age of the plan
// (the ages of the schedule's rows, the closing row last), and the share of paths (0 to
// 1) still solvent there: without a failure in that year or before. A path stopped by
// its debts keeps the net worth of its last row for the ages it did not reach.
struct AgeBand {
    float age;
    float p10, p25, p50, p75, p90;
    float solvent;
};

struct ChanceResult {
    int paths = 0;  // as asked; 0 when chance_refusal refused the scenario
    uint32_t seed = 0;
    int successes = 0;
    double chance = 0;             // successes / paths, 0 to 1
    double low = 0, high = 0;      // its 95 % interval (Wilson score)
    bool any_failure = false;      // the two ages below are set only then
    float median_failure_age = 0;  // of the failing paths' failure ages
    float p10_failure_age = 0;     // the 10th percentile of those: one in ten failed by then
    std::vector<AgeBand> ages;
    bool cancelled = false;        // Cancel came first: nothing else here is set
    bool short_of_memory = false;  // neither a thread nor the memory for the paths could be had: as cancelled
};

// What a simulation short of memory (or of threads) says: "not enough memory for 100000 paths".
std::string short_of_memory_text(int paths);

// Why the plan cannot be simulated (one line: the run's message about its ages or debts,
// or a start age the run would have to ask for and none is given); none when it can.
std::optional<std::string> chance_refusal(const Plan& plan, std::optional<float> start_age = std::nullopt);

// Simulates options.paths paths of the plan on options.threads threads (fewer when the
// system will not start so many or their memory runs out, down to one; none,
// short_of_memory, when even one cannot do them), counting the
// paths done into *paths_done (from 0, as they finish) and stopping within a path's time
// once *cancel is true. A refused scenario gives a result of no paths.
ChanceResult simulate_chance(const Plan& plan, const ChanceOptions& options, std::atomic<int>* paths_done = nullptr,
                             const std::atomic<bool>* cancel = nullptr);

// A seed for a simulation that was given none, from the clock (shown with the result, so
// that it can be repeated).
uint32_t chance_seed_from_clock();

// The p-th percentile (0 to 1) of values, linear between the closest ranks (as numpy and
// spreadsheets' PERCENTILE do); reorders values. NaN for no values.
float percentile(std::vector<float>& values, double p);

// The summary: the line "Chance of success: 57.3% (95% interval 56.3% to 58.3%), 10000
// paths, seed 11", then a line on the failure ages.
std::string chance_summary(const ChanceResult& result);

// The table in fixed columns, a header line then one line per age: age, p10, p50 and p90
// net worth, solvent share.
std::string chance_table(const ChanceResult& result);

// The table as CSV: the header "age,p10,p25,p50,p75,p90,solvent", one row per age.
std::string chance_csv(const ChanceResult& result);

// Writes chance_csv to path atomically, as every kept file is written: false, with the old
// file as it was and the reason in *why, when that fails. A cancelled result is never
// written.
bool write_chance_csv(const std::string& path, const ChanceResult& result, std::string* why = nullptr);

}  // namespace qm
