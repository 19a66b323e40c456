#pragma once
// The historical test: a plan run once for every historical start year, with the returns
// and inflation of the calendar years its plan years fall in (planner/engine/history_rates.h),
// and what those runs say together.
//
// Start year Y puts the plan's first year (the row at its start age) in calendar year Y,
// the next in Y + 1 and so on; every Y whose plan years all lie in the table's years is
// run. A start year succeeds as a chance-of-success path does: no year needs the
// overdraft of the withdrawals and the run is not stopped by its debts; one that fails
// does so at the age of its first overdraft (or of the stop, when that comes first).
//
// Each start year runs on a copy of the plan, with a run state of its own and the run
// options given: the caller's plan is left as it was, nothing is shared between start
// years, and nothing is written or shown while they run.
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "planner/engine/history_rates.h"
#include "planner/engine/run_state.h"
#include "planner/model/plan.h"

namespace qm {

struct HistoryTestOptions {
    float stocks_share = DEFAULT_STOCKS_SHARE;  // STOCKS_SHARE_MIN to STOCKS_SHARE_MAX
    int threads = 0;                            // 0: one per core
    // What every start year is run with: its date, birthday and random bounds. Its rates
    // are the start year's; its lines go to the test.
    RunOptions run;
    // The answer to the start-age prompt (1 to 120, as the command line's --start-age),
    // for a plan whose own start age a run would ask for; none: such a plan is refused.
    std::optional<float> start_age;
};

struct StartYearResult {
    int start_year = 0;
    bool succeeded = true;
    float failure_age = 0;         // set only when it failed
    float lowest_liquid = 0;       // the lowest investment, tax-free and retirement balances together, over its rows
    float final_net_worth = 0;     // of its last row: the closing row, or the row after the stop
    std::vector<float> net_worth;  // one per row of the plan; fewer when its debts stopped it
};

struct HistoryTestResult {
    float stocks_share = DEFAULT_STOCKS_SHARE;
    int first_year = 0, last_year = 0;  // the start years run
    int successes = 0;
    double success_share = 0;            // successes / start years, 0 to 1
    std::vector<float> ages;             // the ages of the plan's rows, the closing row last
    std::vector<StartYearResult> years;  // in start-year order
    bool cancelled = false;              // Cancel came first: nothing else here is set
    bool short_of_memory = false;        // no thread or memory could be had for it: as cancelled
};

// Why the plan cannot be tested (one line); none when it can.
std::optional<std::string> history_refusal(const Plan& plan, std::optional<float> start_age = std::nullopt);

// The start years of a plan that can be tested, the first of them HISTORY_FIRST_YEAR.
int start_years(const Plan& plan, std::optional<float> start_age = std::nullopt);

// Runs every start year of the plan (a refused plan gives no start years), counting the
// start years done into *years_done as they finish and stopping within a run's time once
// *cancel is true.
HistoryTestResult run_history_test(const Plan& plan, const HistoryTestOptions& options,
                                   std::atomic<int>* years_done = nullptr, const std::atomic<bool>* cancel = nullptr);

// The first line: "Historical success: 118 of 123 start years (95.9%), 1871 to 1993,
// stocks 60%", then the failed start years with their failure ages.
std::string history_summary(const HistoryTestResult& result);

// One line per start year in fixed columns under a header line: the start year, whether
// it succeeded, its failure age or "-", its lowest liquid savings and final net worth.
std::string history_table(const HistoryTestResult& result);

// The table as CSV, under the header "start_year,succeeded,failure_age,lowest_liquid,final_net_worth".
std::string history_csv(const HistoryTestResult& result);

// What a test short of memory (or of threads) says: "not enough memory for 108 start years".
std::string history_short_of_memory_text(int start_years);

// Writes history_csv to path atomically: false, with the old file as it was and the
// reason in *why, when that fails. A cancelled result is never written.
bool write_history_csv(const std::string& path, const HistoryTestResult& result, std::string* why = nullptr);

}  // namespace qm
