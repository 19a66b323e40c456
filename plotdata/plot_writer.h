#pragma once
// The planner's side of plotinf.tmp: the header at the start of a run, one point per
// projected year (account balances, balance columns, flow columns) and the end marker.
// Plain values only, so that the writer knows nothing of the planner's records.
#include <cstdio>
#include <memory>
#include <string>

#include "common/base/atomic_file.h"
#include "plotdata/plot_columns.h"

namespace qm {

// Opens the plot data file for writing in text mode: its points go to a temporary that
// replaces the file only when it is committed after finish_plot_file, so that the plotter
// never reads half of one. A working file: replaced by name, never followed through a
// link. nullptr, with the system's reason in *why, when no temporary can be made there.
// The writes below go to its stream().
std::unique_ptr<AtomicFileWriter> open_plot_file(const char* path, std::string* why = nullptr);

// Lines 1 to 4: the plot type and the three title lines "File: ", "Date: ", "Time: ".
// The file line is cut so that it fits the reader's title buffer.
void write_plot_titles(std::FILE* f, int plot_type, const std::string& file_name, const std::string& date,
                       const std::string& time);

// Lines 5 and 6: the announced number of points and the number of accounts.
void write_plot_counts(std::FILE* f, float points, int accounts);

// One account name line, cut to what the reader's name buffer holds.
void write_plot_account_name(std::FILE* f, const std::string& name);

// One account balance line of a point.
void write_plot_account_amount(std::FILE* f, float amount);

// The balance columns of a point (up to COL_NET_WORTH), written at the beginning of the
// year; the other columns of `p` are not looked at.
void write_plot_balances(std::FILE* f, const PlotPoint& p);

// The flow columns of a point (from FIRST_FLOW_COLUMN), the year's totals; ends the
// point's line. The other columns of `p` are not looked at.
void write_plot_flows(std::FILE* f, const PlotPoint& p);

// "Done" and "899": the file is complete, ready for its commit, which gives it its name;
// false, with the old file as it was, when any write into it failed (the writer's why()
// says why).
bool finish_plot_file(AtomicFileWriter& f);

}  // namespace qm
