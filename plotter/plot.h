#pragma once
// The plotter's main window "Quillgraph": start-up from the command line, the window
// procedure with the menu commands, painting, the value boxes and the pie on the mouse.
#include <cstdint>
#include <string>
#include <vector>

#include "common/winsys/platform.h"

namespace qm {

// The command line as the plotter looks at it: the arguments after the program name
// joined by single blanks ("3", "plotinf.tmp 3").
std::string plotter_command_line(const std::vector<std::string>& args);

// Creates and shows the window, reads the data file (the command line's first character
// 1 to 4 chooses the graph; the whole text is the second file name tried) and adds the
// menu items for the data read. Returns the window, or 0 when no data file could be
// opened: the window is gone again and the program ends with exit code 0.
HWND plotter_start(const std::string& command_line);

// plotter_start, then the message loop; returns the program's exit code.
int plotter_main(const std::string& command_line);

// The plotter's help file: its page in the manual is "quillgraph.html".
extern const char* const PLOT_HELP_FILE;  // "./quillgraph.hlp"

int PLOTWNDPROC(HWND h, unsigned msg, std::intptr_t w, std::intptr_t l);

}  // namespace qm
