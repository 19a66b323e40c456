/*
 * Turns a finished historical test into text: a summary, a fixed-column table and a CSV. All three
 * read the same start-year results in their stored order and compute nothing beyond scaling the
 * success share. The table and the CSV share the failure-age text, and the CSV is also what gets
 * written to disk.
 */
#include "common/base/atomic_file.h"
#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "planner/simulation/history_test.h"

namespace qm {

namespace {

// For success_share, a fraction: 118 of 123 is 0.959, shown as 95.9. stocks_share is printed
// unscaled.
double percent(double share) { return 100.0 * share; }

// The width of 24 must match the last two headings in history_table.
std::string money_column(float v) { return cfmt("%24s", money(v, "%-13.2f").c_str()); }

// A succeeded year's failure_age was never set, so its 0 must not be printed as an age.
std::string failure_age_text(const StartYearResult& y) { return y.succeeded ? "-" : cfmt("%.1f", y.failure_age); }

}  // namespace

std::string history_summary(const HistoryTestResult& r) {
    const int count = static_cast<int>(r.years.size());
    std::string text = cfmt("Historical success: %d of %d start years (%.1f%%), %d to %d, stocks %g%%\n", r.successes,
                            count, percent(r.success_share), r.first_year, r.last_year, r.stocks_share);
    if (r.successes == count) return text + "No start year failed\n";
    text += "Failed start years (age of failure):";
    // A space before the first failed year, a comma before each later one: "1966 (88.5), 1969
    // (90.0)".
    const char* between = " ";
    for (const StartYearResult& y : r.years) {
        if (y.succeeded) continue;
        text += cfmt("%s%d (%.1f)", between, y.start_year, y.failure_age);
        between = ", ";
    }
    return text + "\n";
}

std::string history_table(const HistoryTestResult& r) {
    std::string text =
        cfmt("%5s%11s%13s%24s%24s\n", "Start", "Succeeded", "Failure age", "Lowest liquid savings", "Final net worth");
    for (const StartYearResult& y : r.years)
        text += cfmt("%5d%11s%13s", y.start_year, y.succeeded ? "yes" : "no", failure_age_text(y).c_str()) +
                money_column(y.lowest_liquid) + money_column(y.final_net_worth) + "\n";
    return text;
}

std::string history_csv(const HistoryTestResult& r) {
    std::string text = "start_year,succeeded,failure_age,lowest_liquid,final_net_worth\n";
    // The fields are written unquoted, as none can contain a comma.
    for (const StartYearResult& y : r.years)
        text += cfmt("%d,%d,%s,%.2f,%.2f\n", y.start_year, y.succeeded ? 1 : 0, failure_age_text(y).c_str(),
                     y.lowest_liquid, y.final_net_worth);
    return text;
}

std::string history_short_of_memory_text(int start_years) {
    return "not enough memory for " + std::to_string(start_years) + " start years";
}

bool write_history_csv(const std::string& path, const HistoryTestResult& result, std::string* why) {
    // Either flag marks a result without start years, which would leave a header alone.
    if (result.cancelled || result.short_of_memory) {
        if (why) *why = "the test was cancelled";
        return false;
    }
    return write_file_atomically(path, history_csv(result), USER_FILE, nullptr, why);
}

}  // namespace qm
