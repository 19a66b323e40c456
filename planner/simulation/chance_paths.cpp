#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <new>

#include "common/base/rand15.h"
#include "planner/engine/history_rates.h"
#include "planner/engine/prepared_plan.h"
#include "planner/engine/run_sink.h"
#include "planner/engine/utils.h"
#include "planner/model/scenario_ops.h"
#include "planner/simulation/chance.h"
#include "planner/simulation/parallel.h"
#include "planner/simulation/path_table.h"

namespace qm {

namespace {

// Paths taken at a time by a thread: few enough for progress to move smoothly, enough
// that counting them costs nothing.
constexpr int PATHS_PER_CHUNK = 16;

constexpr float NO_FAILURE = std::numeric_limits<float>::quiet_NaN();

// Path 0 draws from the seed itself, as a single random run would; every other path from
// a mix of the seed and its number (splitmix64), so that no two start alike.
uint32_t path_seed(uint32_t seed, int k) {
    if (k == 0) return seed;
    uint64_t z = ((static_cast<uint64_t>(seed) << 32) | static_cast<uint32_t>(k)) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

// One path's rows and failure, kept as the run tells them.
class PathRecorder : public RunObserver {
public:
    PathRecorder(PathTable& table, int k, std::array<float, MAX_ROWS>& ages) : table_(table), k_(k), ages_(ages) {}

    void net_worth(float age, float net) override {
        if (rows_ >= MAX_ROWS) return;
        table_.row(rows_)[k_] = net;
        ages_[static_cast<std::size_t>(rows_)] = age;
        ++rows_;
    }
    void overdraft(float age, float) override { fail(age); }
    void debt_stop(float age) override { fail(age); }
    void number_stop(float age, const std::string&) override { fail(age); }

    int16_t rows() const { return rows_; }
    float failure_age() const { return failure_age_; }

private:
    void fail(float age) {
        if (std::isnan(failure_age_)) failure_age_ = age;
    }

    PathTable& table_;
    int k_;
    std::array<float, MAX_ROWS>& ages_;
    int16_t rows_ = 0;
    float failure_age_ = NO_FAILURE;
};

// The ages of the rows of the path with the most rows: every path visits the same ages,
// and only a path stopped by its debts leaves some out.
struct LongestPath {
    std::array<float, MAX_ROWS> ages{};
    int rows = 0;
};

// A thread's copy of the prepared plan for its paths. A run works only in the initial
// values and the records in use (of about 23 KB, the bundled example uses 1.5 KB): only
// those are set back before the next path, the rest stays as the prepared plan has it.
class PathPlan {
public:
    explicit PathPlan(const PreparedPlan& prepared) : prepared_(prepared), plan_(prepared.plan()) {}

    // The prepared plan again, as a copy of it would be.
    Plan& fresh() {
        const Plan& from = prepared_.plan();
        plan_.initial_values = from.initial_values;
        plan_.current_event = from.current_event;
        plan_.AccountData.no_of_accounts = from.AccountData.no_of_accounts;
        std::copy_n(from.data.begin(), events_in_use(from), plan_.data.begin());
        std::copy_n(from.AccountData.accinfo, accounts_in_use(from), plan_.AccountData.accinfo);
        return plan_;
    }
    const PreparedPlan& prepared() const { return prepared_; }

private:
    const PreparedPlan& prepared_;
    Plan plan_;
};

// Path k on the thread's copy of the prepared plan; options are its thread's, whose rates
// are random or drawn from history.
void run_path(PathPlan& path_plan, RunOptions& options, const ChanceOptions& chance, int k, PathTable& table,
              LongestPath& longest) {
    RunState run;
    Rand15 generator(path_seed(chance.seed, k));
    std::optional<HistoryRates> rates;
    if (chance.history)
        rates = block_history(plan_years(path_plan.prepared().plan(), chance.start_age), chance.history->block,
                              chance.history->stocks_share,
                              generator);
    std::array<float, MAX_ROWS> ages;
    PathRecorder path(table, k, ages);
    GivenStartAge start_age(chance.start_age);
    options.history = rates ? &*rates : nullptr;
    options.generator = &generator;
    options.lines = &path;
    options.start_age = &start_age;
    run_prepared(0, path_plan.prepared(), path_plan.fresh(), run, options);
    table.rows[static_cast<std::size_t>(k)] = path.rows();
    table.failure_age[static_cast<std::size_t>(k)] = path.failure_age();
    if (path.rows() > longest.rows) {
        longest.rows = path.rows();
        longest.ages = ages;
    }
}

bool cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// The paths on up to `threads` threads, then their figures; a result short of memory when
// no thread could be had or a table did not fit.
ChanceResult simulate_paths(const PreparedPlan& plan, const ChanceOptions& options, int threads,
                            std::atomic<int>* paths_done, const std::atomic<bool>* cancel) {
    ChanceResult result;
    result.seed = options.seed;
    result.paths = options.paths;
    PathTable table(options.paths);
    std::vector<LongestPath> longest(static_cast<std::size_t>(threads));
    RunOptions path_options = options.run;
    path_options.rates = options.history ? RateSource::history : RateSource::random;
    path_options.rate_statistics = false;  // nothing of a path's lines is read
    std::vector<RunOptions> thread_options(static_cast<std::size_t>(threads), path_options);
    std::vector<PathPlan> path_plans(static_cast<std::size_t>(threads), PathPlan(plan));
    const Shared shared = share_out(
        options.paths, PATHS_PER_CHUNK, threads, [](int) {},
        [&](int thread, int first, int last) {
            for (int k = first; k < last; ++k) {
                if (cancelled(cancel)) return false;
                const auto t = static_cast<std::size_t>(thread);
                run_path(path_plans[t], thread_options[t], options, k, table, longest[t]);
            }
            if (paths_done) paths_done->fetch_add(last - first, std::memory_order_relaxed);
            return true;
        });
    if (shared != Shared::done) {
        (shared == Shared::stopped ? result.cancelled : result.short_of_memory) = true;
        return result;
    }
    for (const LongestPath& l : longest)
        if (static_cast<std::size_t>(l.rows) > table.ages.size())
            table.ages.assign(l.ages.begin(), l.ages.begin() + l.rows);
    return summarize_paths(table, options.seed, threads);
}

}  // namespace

std::optional<std::string> chance_refusal(const Plan& plan, std::optional<float> start_age) {
    if (const auto why = run_refusal(plan)) return why->text;
    if (start_age_prompt_needed(plan) && !start_age)
        return std::string("its start age cannot be used: a run would ask for one");
    return std::nullopt;
}

std::string short_of_memory_text(int paths) { return "not enough memory for " + std::to_string(paths) + " paths"; }

uint32_t chance_seed_from_clock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto t = static_cast<uint64_t>(ticks);
    return static_cast<uint32_t>(t ^ (t >> 32));
}

ChanceResult simulate_chance(const Plan& plan, const ChanceOptions& options, std::atomic<int>* paths_done,
                             const std::atomic<bool>* cancel) {
    ChanceResult result;
    result.seed = options.seed;
    if (options.paths <= 0 || chance_refusal(plan, options.start_age)) return result;
    // What every path would work out alike (the checks, the order of the tables, the
    // loans' payments and principals), worked out once.
    const std::optional<PreparedPlan> prepared = PreparedPlan::of(plan);
    if (!prepared) return result;

    // Each thread needs memory of its own: what did not fit on many threads is tried
    // again on half as many, down to one.
    for (int threads = threads_for(options.threads, (options.paths + PATHS_PER_CHUNK - 1) / PATHS_PER_CHUNK);;
         threads /= 2) {
        try {
            result = simulate_paths(*prepared, options, threads, paths_done, cancel);
        } catch (const std::bad_alloc&) {
            result.paths = options.paths;
            result.short_of_memory = true;
        }
        if (!result.short_of_memory || threads == 1) return result;
        if (paths_done) paths_done->store(0, std::memory_order_relaxed);
    }
}

}  // namespace qm
