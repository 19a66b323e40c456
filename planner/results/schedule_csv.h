#pragma once
// The schedule as CSV, for a spreadsheet: comma separated, "\n" line ends, a field quoted
// (its quotes doubled) when it holds a comma, a quote or a line end. A header row names
// the schedule's columns, then each row of the schedule follows with its age and figures
// as plain numbers (two decimals, as the schedule rounds them); with the accounts shown,
// one column per account besides, named by the account, with its balance at the row.
#include <array>
#include <string>

#include "planner/engine/run_sink.h"

namespace qm {

// The columns of a schedule row after "Age", in their order.
extern const std::array<const char*, 7> SCHEDULE_COLUMNS;

// The header row and a row of figures, each with its line end; accounts adds the
// account columns.
std::string schedule_csv_header(const account_info* accounts, int account_count, bool show_accounts);
std::string schedule_csv_row(const RowBalances& row, bool show_accounts);

// Whether a chosen file name asks for CSV: it ends in ".csv", in any case.
bool is_csv_name(const std::string& name);

}  // namespace qm
