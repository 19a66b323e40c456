/*
 * Runs each compared plan once at its fixed rates, gathers the figures through an observer, and
 * then adds each plan's simulated chance. compare_refusal has to pass first, since the runs have
 * no start age to give a plan that asks for one. compare_runs then fills the table, and
 * add_chances completes it by position, so it needs the same plans in the same order. The filled
 * rows also serve the lookup by age and the graph data.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/base/cfmt.h"
#include "common/base/text.h"
#include "planner/engine/run_sink.h"
#include "planner/engine/utils.h"
#include "planner/simulation/compare.h"

namespace qm {

namespace {

constexpr float OLDEST_AGE = 120.0f;
constexpr float DEFAULT_AGE_STEP = 10.0f;

// An amount as a schedule line shows it ("%.2f" of the float), in cents.
Cents shown_cents(float v) { return std::llround(std::strtod(cfmt("%.2f", v).c_str(), nullptr) * 100.0); }

// A summary line shows its amount only when it is above zero.
Cents summary_cents(float v) { return v > 0 ? shown_cents(v) : 0; }

// One plan's run, followed row by row and year by year.
class FiguresRecorder : public RunObserver {
public:
    explicit FiguresRecorder(PlanFigures& figures) : f_(figures) {}

    void row(const RowBalances& b) override {
        f_.rows.push_back({b.age, b.columns[6]});
        // Each column is rounded to cents before adding, to agree with the amounts shown: three
        // savings of 10.004 make 3000 cents, while their float sum would show 3001.
        const Cents liquid = shown_cents(b.columns[0]) + shown_cents(b.columns[1]) + shown_cents(b.columns[2]);
        // The first row always sets the minimum, as the initial 0 would otherwise beat any
        // positive savings. The strict comparison keeps the earliest age when later rows tie.
        if (f_.rows.size() == 1 || liquid < f_.lowest_liquid) {
            f_.lowest_liquid = liquid;
            f_.lowest_liquid_age = b.age;
        }
    }
    // Only the overdrafts the schedule shows: none of a year below the start age.
    void overdraft(float age, float) override {
        if (in_schedule() && !f_.depleted_age) f_.depleted_age = age;
    }
    void debt_stop(float) override { f_.stopped = true; }
    void year_flows(const YearFlows& y) override {
        // Rounded year by year and then added, so the totals match the yearly lines; an amount of
        // zero or less adds nothing.
        f_.withdrawals += summary_cents(y.withdrawals);
        f_.deposits += summary_cents(y.deposits);
        f_.taxes_and_penalties +=
            summary_cents(y.withdrawal_taxes) + summary_cents(y.savings_tax) + summary_cents(y.penalties);
        f_.property_taxes += summary_cents(y.property_taxes);
    }

private:
    PlanFigures& f_;
};

// The options of a plan's own runs: those given, with the plan's own birthday.
RunOptions plan_run_options(const Plan& plan, const RunOptions& given) {
    RunOptions o = given;
    o.b_mon = plan.initial_values.b_mon;
    o.b_day = plan.initial_values.b_day;
    return o;
}

PlanFigures run_figures(const ComparedPlan& compared, const RunOptions& given) {
    PlanFigures f;
    f.name = compared.name;
    // The run gets its own copy, so the caller's plan is unchanged when add_chances simulates it.
    Plan plan = compared.plan;
    RunState run;
    FiguresRecorder recorder(f);
    GivenStartAge no_start_age(std::nullopt);
    RunOptions o = plan_run_options(plan, given);
    // Set after the given options are copied, so these four override whatever the caller passed.
    // The recorder and the start age are held by pointer and must outlive the run.
    o.rates = RateSource::accounts;
    o.generator = nullptr;
    o.lines = &recorder;
    o.start_age = &no_start_age;
    run_projection(0, plan, run, o);
    // Kept apart from end_age, which falls short of it when debts stop the run; default_ages goes
    // by this one, so a stopped plan does not shorten the list.
    f.planned_end = run.age_end;
    if (!f.rows.empty()) {
        f.start_age = f.rows.front().age;
        f.end_age = f.rows.back().age;
    }
    return f;
}

// Every multiple of ten above the latest start age up to the earliest end age.
std::vector<float> default_ages(const std::vector<PlanFigures>& plans) {
    float latest_start = 0, earliest_end = OLDEST_AGE;
    for (const PlanFigures& f : plans) {
        latest_start = std::max(latest_start, f.start_age);
        earliest_end = std::min(earliest_end, f.planned_end);
    }
    std::vector<float> ages;
    // Starts strictly above the latest start: with starts of 52 and 60 and ends of 90 and 95,
    // floor(60 / 10) + 1 gives 70, then 80 and 90. The list is empty when no multiple of ten fits.
    for (float a = (std::floor(latest_start / DEFAULT_AGE_STEP) + 1) * DEFAULT_AGE_STEP; a <= earliest_end;
         a += DEFAULT_AGE_STEP)
        ages.push_back(a);
    return ages;
}

}  // namespace

std::string compared_name(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> compare_refusal(const std::vector<ComparedPlan>& plans) {
    const int n = static_cast<int>(plans.size());
    if (n < COMPARE_MIN_PLANS || n > COMPARE_MAX_PLANS)
        return cfmt("%d to %d plans can be compared, not %d", COMPARE_MIN_PLANS, COMPARE_MAX_PLANS, n);
    for (const ComparedPlan& p : plans)
        if (const auto why = chance_refusal(p.plan)) return p.name + ": " + *why;
    return std::nullopt;
}

bool parse_compare_ages(const std::string& text, std::vector<float>& ages, std::string& error) {
    // Collected apart, so that ages is left untouched when a later item is refused.
    std::vector<float> parsed;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        const std::string item = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        unsigned long long age = 0;
        if (!parse_whole(item, 0, static_cast<unsigned long long>(OLDEST_AGE), age)) {
            error = cfmt("ages are whole numbers from 0 to %.0f separated by commas, such as 60,70,80, not '%s'",
                         OLDEST_AGE, text.c_str());
            return false;
        }
        // Refuses a repeated age as well as a smaller one.
        if (!parsed.empty() && !(static_cast<float>(age) > parsed.back())) {
            error = cfmt("ages go in increasing order, each once, not '%s'", text.c_str());
            return false;
        }
        parsed.push_back(static_cast<float>(age));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    ages = parsed;
    return true;
}

CompareTable compare_runs(const std::vector<ComparedPlan>& plans, const CompareOptions& options) {
    CompareTable t;
    t.paths = options.paths;
    t.seed = options.seed;
    for (const ComparedPlan& p : plans) t.plans.push_back(run_figures(p, options.run));
    // The default ages depend on the start and end ages found by the runs, so they come last.
    t.ages = options.ages.empty() ? default_ages(t.plans) : options.ages;
    return t;
}

CompareTable add_chances(CompareTable table, const std::vector<ComparedPlan>& plans, const CompareOptions& options,
                         std::atomic<int>* paths_done, const std::atomic<bool>* cancel) {
    for (std::size_t k = 0; k < plans.size(); ++k) {
        ChanceOptions o;
        o.paths = options.paths;
        o.seed = options.seed;
        o.threads = options.threads;
        o.run = plan_run_options(plans[k].plan, options.run);
        const ChanceResult r = simulate_chance(plans[k].plan, o, paths_done, cancel);
        // Chances of earlier plans may already be in the table here, but has_chances stays false;
        // readers must go by that flag, not by the values.
        if (r.cancelled) return table;
        if (r.short_of_memory) {
            table.short_of_memory = true;
            return table;
        }
        table.plans[k].chance = r.chance;
    }
    table.has_chances = true;
    return table;
}

CompareTable compare_plans(const std::vector<ComparedPlan>& plans, const CompareOptions& options,
                           const std::atomic<bool>* cancel) {
    return add_chances(compare_runs(plans, options), plans, options, nullptr, cancel);
}

std::optional<float> worth_at(const PlanFigures& plan, float age) {
    if (plan.rows.empty() || age < plan.rows.front().age || age > plan.rows.back().age) return std::nullopt;
    // Finds the first row older than age and steps back one: with rows at 60, 61 and 62, age 61.5
    // gives the row of 61. The check above ensures there is a row to step back to, and the closing
    // age itself gives the last row. Rows must be in order of age.
    const auto after = std::upper_bound(plan.rows.begin(), plan.rows.end(), age,
                                        [](float a, const AgeWorth& row) { return a < row.age; });
    return std::prev(after)->worth;
}

CompareData compare_graph_data(const CompareTable& table) {
    std::vector<std::string> names;
    std::vector<std::vector<AgeWorth>> series;
    for (const PlanFigures& f : table.plans) {
        names.push_back(f.name);
        series.push_back(f.rows);
    }
    return compare_data_of(names, series);
}

}  // namespace qm
