#pragma once
// Two to four plans side by side: each plan's own run at its fixed rates and its own
// chance of success, gathered into one table of figures that the command line prints or
// writes as CSV and the compare dialog lists. Nothing here shows or writes anything but
// the CSV file asked for.
//
// Every figure is the one that plan's own run shows: its rows' net worth and liquid
// savings, its first "Savings depleted", the sums of its yearly summaries, and the chance
// of success of `quillmor --chance` with the same paths and seed. Sums are made of the
// cents each year shows, so that they add up to what the schedule shows.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "planner/engine/run_state.h"
#include "planner/model/plan.h"
#include "planner/simulation/chance.h"
#include "plotdata/compare_file.h"

namespace qm {

// A plan to compare and the name its column is headed by: its file name without the
// directory.
struct ComparedPlan {
    std::string name;
    Plan plan;
};

// The file name of path without its directory.
std::string compared_name(const std::string& path);

// A whole number of cents, as a schedule line shows an amount.
using Cents = long long;

// What one plan's run and simulation gave.
struct PlanFigures {
    std::string name;
    float start_age = 0;                // the first row's
    float end_age = 0;                  // the closing row's
    float planned_end = 0;              // the plan's end age, where a run that is not stopped closes
    bool stopped = false;               // its debts stopped it before its end age
    std::vector<AgeWorth> rows;         // the net worth of every row, the closing row last
    Cents lowest_liquid = 0;            // the least investment, tax-free and retirement savings of a row
    float lowest_liquid_age = 0;        // the first row that shows it
    std::optional<float> depleted_age;  // the year of the first "Savings depleted"
    Cents withdrawals = 0;
    Cents deposits = 0;
    Cents taxes_and_penalties = 0;  // taxes on withdrawals and on savings interest, penalties
    Cents property_taxes = 0;
    double chance = 0;  // of success, 0 to 1; set once the table has its chances
};

constexpr int COMPARE_DEFAULT_PATHS = 1000;

struct CompareOptions {
    std::vector<float> ages;  // the net worth rows between start and end; none: every multiple of ten
    int paths = COMPARE_DEFAULT_PATHS;
    uint32_t seed = 0;
    int threads = 0;  // of each simulation; 0: one per core
    // What every run is given: its date and the random bounds. Each plan's runs count its
    // current age from its own birthday, and its lines go to the comparison.
    RunOptions run;
};

struct CompareTable {
    std::vector<float> ages;  // the ages of the net worth rows between start and end
    std::vector<PlanFigures> plans;
    int paths = 0;
    uint32_t seed = 0;
    bool has_chances = false;      // the chances are in (not yet, or they were cancelled)
    bool short_of_memory = false;  // a chance could not be had: no thread or no memory for its paths
};

// Whether these plans can be compared: two to four, each one a run can project without
// asking for a start age. One line naming the plan at fault; none when they can.
std::optional<std::string> compare_refusal(const std::vector<ComparedPlan>& plans);

// The ages of --ages ("60,70,80"): whole ages from 0 to 120 in increasing order; false
// with one line saying why when the text is none.
bool parse_compare_ages(const std::string& text, std::vector<float>& ages, std::string& error);

// Each plan's run at its fixed rates, without the chances; the plans must have passed
// compare_refusal.
CompareTable compare_runs(const std::vector<ComparedPlan>& plans, const CompareOptions& options);

// The chances of the plans of table (from compare_runs of the same plans), one plan after
// the other, each on options.threads threads with the one seed, counting the paths done
// into *paths_done and stopping within a path's time once *cancel is true: the table is
// then returned without chances.
CompareTable add_chances(CompareTable table, const std::vector<ComparedPlan>& plans, const CompareOptions& options,
                         std::atomic<int>* paths_done = nullptr, const std::atomic<bool>* cancel = nullptr);

// Both of the above.
CompareTable compare_plans(const std::vector<ComparedPlan>& plans, const CompareOptions& options,
                           const std::atomic<bool>* cancel = nullptr);

// Plan k's net worth at age: that of the row of the year age falls in; none where the plan
// does not reach it (before its first row or after its closing one).
std::optional<float> worth_at(const PlanFigures& plan, float age);

// The table in fixed columns: a header line naming the plans, then one line per row.
std::string compare_text(const CompareTable& table);
// The same rows as CSV, one column per plan.
std::string compare_csv(const CompareTable& table);
// Writes compare_csv to path atomically; false, with the old file as it was and the
// reason in *why, when that fails.
bool write_compare_csv(const std::string& path, const CompareTable& table, std::string* why = nullptr);

// The plans' yearly net worth, for the plotter's graph of each plan.
CompareData compare_graph_data(const CompareTable& table);

}  // namespace qm
