#pragma once
#include <string>

namespace qm {

// What the program does without a run to make: start the planner window, on the given
// scenario ("": the last one).
using WindowStart = int (*)(int argc, char** argv, const std::string& scenario);

// The command line: no arguments, or a scenario alone, start the window; the options
// make one schedule run without any window (and without a display).
int planner_main(int argc, char** argv, WindowStart start_window);

}  // namespace qm
