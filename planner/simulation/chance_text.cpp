/*
 * Lays out a finished ChanceResult as a short summary, a fixed-width table by age and a CSV text,
 * and writes the last to a file. The table and the CSV both walk the result's age bands in order.
 */
#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "planner/simulation/chance.h"

namespace qm {

namespace {

double percent(double share) { return 100.0 * share; }

std::string money_column(float v) { return cfmt("%18s", money(v, "%-13.2f").c_str()); }

}  // namespace

std::string chance_summary(const ChanceResult& r) {
    std::string text = cfmt("Chance of success: %.1f%% (95%% interval %.1f%% to %.1f%%), %d paths, seed %u\n",
                            percent(r.chance), percent(r.low), percent(r.high), r.paths, r.seed);
    // The two failure ages are set only when some path failed, and they describe the failed paths
    // alone: with 930 successes of 1000 paths, they are taken over the other 70.
    if (r.any_failure)
        text += cfmt("Savings run out on %d paths: at age %.1f on the median, by age %.1f on one in ten of them\n",
                     r.paths - r.successes, r.median_failure_age, r.p10_failure_age);
    else
        text += "Savings last on every path\n";
    return text;
}

std::string chance_table(const ChanceResult& r) {
    std::string text = cfmt("%5s%18s%18s%18s%9s\n", "Age", "p10", "p50", "p90", "Solvent");
    for (const AgeBand& b : r.ages)
        text += cfmt("%5.1f", b.age) + money_column(b.p10) + money_column(b.p50) + money_column(b.p90) +
                cfmt("%8.1f%%\n", percent(b.solvent));
    return text;
}

std::string chance_csv(const ChanceResult& r) {
    std::string text = "age,p10,p25,p50,p75,p90,solvent\n";
    // The solvent share stays a fraction here: 0.9512 in the CSV is 95.1% in the table.
    for (const AgeBand& b : r.ages)
        text += cfmt("%.1f,%.2f,%.2f,%.2f,%.2f,%.2f,%.4f\n", b.age, b.p10, b.p25, b.p50, b.p75, b.p90, b.solvent);
    return text;
}

bool write_chance_csv(const std::string& path, const ChanceResult& result, std::string* why) {
    // Refused before the file is touched, so an earlier one stays as it was.
    if (result.cancelled) {
        if (why) *why = "the simulation was cancelled";
        return false;
    }
    return write_file_atomically(path, chance_csv(result), USER_FILE, nullptr, why);
}

}  // namespace qm
