/*
 * Reshapes a historical test's result into the plotter's data, one line per start year against a
 * shared list of ages, and passes it on to be written.
 */
#include "planner/simulation/history_graph.h"

namespace qm {

HistoryData start_year_graph_data(const HistoryTestResult& result) {
    HistoryData d;
    d.stocks = result.stocks_share;
    d.ages = result.ages;
    for (const StartYearResult& y : result.years) {
        HistoryFileYear line;
        line.year = y.start_year;
        line.succeeded = y.succeeded;
        if (!y.succeeded) line.failure_age = y.failure_age;
        // Sized by the ages, not by the run's own rows: with 40 ages and 25 net worths, the last
        // 15 entries stay empty and the line still matches d.ages.
        line.worth.assign(result.ages.size(), std::nullopt);
        for (std::size_t k = 0; k < y.net_worth.size() && k < line.worth.size(); ++k) line.worth[k] = y.net_worth[k];
        d.years.push_back(std::move(line));
    }
    return d;
}

bool write_start_year_graph(const std::string& path, const HistoryTestResult& result, std::string* why) {
    if (result.cancelled) {
        if (why) *why = "the test was cancelled";
        return false;
    }
    return write_history_file(path, start_year_graph_data(result), why);
}

}  // namespace qm
