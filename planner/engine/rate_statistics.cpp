/*
 * Keeps the count, sum, lowest and highest of the drawn rates per account class and sends a line
 * for each class that had any. The figures live in the run state, and statistics_of picks the four
 * that belong to a class. A reset has to come before the first counted rate, since counting only
 * adds to and compares with what is already there.
 */
#include "planner/engine/rate_statistics.h"

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "planner/engine/run_state.h"
#include "planner/model/records.h"
#include "planner/model/state.h"

namespace qm {

namespace {

// Holds references into the RunState, so writing through even a const or copied ClassStatistics
// changes the run itself; it must not outlive that state.
struct ClassStatistics {
    int16_t& count;
    float& sum;
    float& lowest;
    float& highest;
};

// Asset and equity rates have no bounds of their own: both start at 0.
constexpr float a_min = 0, a_max = 0, e_min = 0, e_max = 0;

// In the order of the statistics lines.
constexpr int classes_in_order[no_of_acc_types] = {ACC_INVESTMENT, ACC_TAX_FREE, ACC_RETIREMENT, ACC_ASSET, ACC_EQUITY};

// Any number without a case of its own lands on the equity figures, which is why count_drawn_rate
// checks the type first.
ClassStatistics statistics_of(RunState& run, int accounttype) {
    switch (accounttype) {
        case ACC_INVESTMENT: return {run.rcounti, run.trani, run.rimin, run.rimax};
        case ACC_TAX_FREE: return {run.rcounttf, run.trantf, run.rtfmin, run.rtfmax};
        case ACC_RETIREMENT: return {run.rcountr, run.tranr, run.rrmin, run.rrmax};
        case ACC_ASSET: return {run.rcounta, run.trana, run.ramin, run.ramax};
        default: return {run.rcounte, run.trane, run.remin, run.remax};
    }
}

const char* line_format(int accounttype) {
    switch (accounttype) {
        case ACC_INVESTMENT: return "Average Investment Rate = %-6.2f Number = %-3d Min = %-6.2f Max = %-6.2f";
        case ACC_TAX_FREE: return "Average Tax Free Rate   = %-6.2f Number = %-3d Min = %-6.2f Max = %-6.2f";
        case ACC_RETIREMENT: return "Average Vazarument Rate = %-6.2f Number = %-3d Min = %-6.2f Max = %-6.2f";
        case ACC_ASSET: return "Average Asset Rate = %-6.2f Number = %-3d Min = %-6.2f Max = %-6.2f";
        default: return "Average Equity Rate = %-6.2f Number = %-3d Min = %-6.2f Max = %-6.2f";
    }
}

}  // namespace

void reset_rate_statistics(Projection& p) {
    const RandomBounds& b = p.options.random_bounds;
    // Indexed by account type, so the entries must follow the ACC_ numbers, not the order of
    // classes_in_order.
    const float lower[no_of_acc_types] = {a_min, e_min, b.i_min, b.r_min, b.tf_min};
    const float upper[no_of_acc_types] = {a_max, e_max, b.i_max, b.r_max, b.tf_max};
    for (int type = 0; type < no_of_acc_types; ++type) {
        ClassStatistics s = statistics_of(p.run, type);
        s.count = 0;
        s.sum = 0;
        // Start values are crossed over: with bounds -5 and 10, lowest starts at 10 and highest at
        // -5, and a first rate of 3 becomes both.
        s.lowest = upper[type];
        s.highest = lower[type];
    }
}

void count_drawn_rate(Projection& p, int accounttype, float rate) {
    if (!p.options.rate_statistics || !valid_account_type(accounttype)) return;
    ClassStatistics s = statistics_of(p.run, accounttype);
    s.count = static_cast<int16_t>(s.count + 1);
    s.sum = s.sum + rate;
    if (rate < s.lowest) s.lowest = rate;
    // Not an else branch, because a first rate may have to replace both figures.
    if (rate > s.highest) s.highest = rate;
}

void send_rate_statistics(Projection& p, LineSink& out) {
    for (int type : classes_in_order) {
        const ClassStatistics s = statistics_of(p.run, type);
        // Also keeps the average below from dividing by zero.
        if (s.count <= 0) continue;
        out.send([&] {
            const float average = s.sum / s.count;
            return cfmt(line_format(type), average, static_cast<int>(s.count), s.lowest, s.highest);
        });
    }
}

}  // namespace qm
