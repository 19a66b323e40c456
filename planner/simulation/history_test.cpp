#include "planner/simulation/history_test.h"

#include <cmath>
#include <limits>

#include "common/base/rand15.h"
#include "planner/engine/run_sink.h"
#include "planner/engine/run_startup.h"
#include "planner/engine/utils.h"
#include "planner/simulation/parallel.h"

namespace qm {

namespace {

// Start years taken at a time by a thread: a plan has at most 152 of them.
constexpr int YEARS_PER_CHUNK = 4;

// One start year's rows and failure, kept as the run tells them.
class StartYearRecorder : public RunObserver {
public:
    explicit StartYearRecorder(StartYearResult& result, std::vector<float>& ages) : result_(result), ages_(ages) {}

    void net_worth(float age, float net) override {
        result_.net_worth.push_back(net);
        result_.final_net_worth = net;
        ages_.push_back(age);
    }
    void row(const RowBalances& b) override {
        const float liquid = b.columns[0] + b.columns[1] + b.columns[2];
        if (result_.net_worth.size() == 1 || liquid < result_.lowest_liquid) result_.lowest_liquid = liquid;
    }
    void overdraft(float age, float) override { fail(age); }
    void debt_stop(float age) override { fail(age); }

private:
    void fail(float age) {
        if (!result_.succeeded) return;
        result_.succeeded = false;
        result_.failure_age = age;
    }

    StartYearResult& result_;
    std::vector<float>& ages_;
};

// Start year result.start_year on a copy of the plan; options are its thread's.
void run_start_year(const Plan& plan, const HistoryTestOptions& test, RunOptions& options, StartYearResult& result,
                    std::vector<float>& ages) {
    Plan year_plan = plan;
    RunState run;
    // A generator of the start year's own: the caller's options may name one (the
    // window's), which the start years on several threads must not share. Its draws are
    // set aside in historical years; the same start year always draws the same.
    Rand15 generator;
    const HistoryRates rates = consecutive_history(result.start_year, test.stocks_share);
    StartYearRecorder recorder(result, ages);
    GivenStartAge start_age(test.start_age);
    options.history = &rates;
    options.generator = &generator;
    options.lines = &recorder;
    options.start_age = &start_age;
    run_projection(0, year_plan, run, options);
}

bool cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

}  // namespace

std::optional<std::string> history_refusal(const Plan& plan, std::optional<float> start_age) {
    if (const auto refusal = run_refusal(plan)) return refusal->text;
    if (start_age_prompt_needed(plan) && !start_age)
        return std::string("its start age cannot be used: a run would ask for one");
    const int years = plan_years(plan, start_age);
    if (years < 1) return std::string("it has no year to project: its end age is not above its start age");
    if (last_start_year(years) < HISTORY_FIRST_YEAR)
        return std::to_string(years) + " plan years are more than the " + std::to_string(HISTORY_YEARS) +
               " years of history";
    return std::nullopt;
}

int start_years(const Plan& plan, std::optional<float> start_age) {
    if (history_refusal(plan, start_age)) return 0;
    return last_start_year(plan_years(plan, start_age)) - HISTORY_FIRST_YEAR + 1;
}

HistoryTestResult run_history_test(const Plan& plan, const HistoryTestOptions& options, std::atomic<int>* years_done,
                                   const std::atomic<bool>* cancel) {
    HistoryTestResult result;
    result.stocks_share = options.stocks_share;
    const int count = start_years(plan, options.start_age);
    if (count == 0) return result;

    result.first_year = HISTORY_FIRST_YEAR;
    result.last_year = HISTORY_FIRST_YEAR + count - 1;
    result.years.resize(static_cast<std::size_t>(count));
    std::vector<std::vector<float>> ages(static_cast<std::size_t>(count));
    const int threads = threads_for(options.threads, (count + YEARS_PER_CHUNK - 1) / YEARS_PER_CHUNK);
    RunOptions year_options = options.run;
    year_options.rates = RateSource::history;
    std::vector<RunOptions> thread_options(static_cast<std::size_t>(threads), year_options);
    const Shared outcome = share_out(
        count, YEARS_PER_CHUNK, threads, [](int) {},
        [&](int thread, int first, int last) {
            for (int k = first; k < last; ++k) {
                if (cancelled(cancel)) return false;
                StartYearResult& y = result.years[static_cast<std::size_t>(k)];
                y.start_year = result.first_year + k;
                run_start_year(plan, options, thread_options[static_cast<std::size_t>(thread)], y,
                               ages[static_cast<std::size_t>(k)]);
            }
            if (years_done) years_done->fetch_add(last - first, std::memory_order_relaxed);
            return true;
        });
    if (outcome != Shared::done) {
        HistoryTestResult stopped;
        stopped.stocks_share = options.stocks_share;
        stopped.cancelled = outcome == Shared::stopped;
        stopped.short_of_memory = outcome == Shared::short_of_memory;
        return stopped;
    }
    // Every start year visits the same ages; only one stopped by its debts leaves some out.
    for (std::vector<float>& a : ages)
        if (a.size() > result.ages.size()) result.ages = std::move(a);
    for (const StartYearResult& y : result.years)
        if (y.succeeded) ++result.successes;
    result.success_share = static_cast<double>(result.successes) / count;
    return result;
}

}  // namespace qm
