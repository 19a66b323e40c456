#pragma once

namespace qm {

// What the program does without arguments: start the planner window.
using WindowStart = int (*)(int argc, char** argv);

// The command line: no arguments start the window; the options make one schedule run
// without any window (and without a display).
int planner_main(int argc, char** argv, WindowStart start_window);

}  // namespace qm
