#pragma once
// The historical test as the plotter's "Net worth by start year" reads it.
#include <string>

#include "planner/simulation/history_test.h"
#include "plotdata/history_file.h"

namespace qm {

// Each start year's net worth per age of the plan, none after a stop by its debts.
HistoryData start_year_graph_data(const HistoryTestResult& result);

// Writes that data to path whole (plotdata/history_file.h); false with why when it cannot.
// A cancelled result is never written.
bool write_start_year_graph(const std::string& path, const HistoryTestResult& result, std::string* why = nullptr);

}  // namespace qm
