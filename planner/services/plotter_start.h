#pragma once
// Starting the plotter, which lies beside the planner, for Graphs, the bar's Graph and the
// schedule window's GRAPH.
#include <string>

#include "common/winsys/platform.h"

namespace qm {

extern const char* const PLOTTER_CAPTION;  // "Graphs"

// The text for a plotter that cannot be started: "quillgrf was not found beside
// quillmor (<dir>/quillgrf)." with the directory of the running program.
std::string plotter_missing_text();

// Starts the plotter with the WinExec command line; a plotter that cannot be started is
// reported in a message box over owner, since the graph the user asked for would
// otherwise just not appear.
void start_plotter(HWND owner, const std::string& command_line, int show);

}  // namespace qm
