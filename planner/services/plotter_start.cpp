/*
 * Launches the plotter program through WinExec and, if the result signals failure, shows one
 * message for all failure codes, naming the path where the program is expected.
 */
#include "planner/services/plotter_start.h"

#include "common/winsys/program_start.h"

namespace qm {

const char* const PLOTTER_CAPTION = "Graphs";

std::string plotter_missing_text() {
    return "quillgrf was not found beside quillmor (" + running_program_dir() + "/quillgrf).";
}

void start_plotter(HWND owner, const std::string& command_line, int show) {
    constexpr int last_failure = 32;  // WinExec's results up to this one are failures
    if (platform().WinExec(command_line, show) <= last_failure)
        stop_message(owner, plotter_missing_text(), PLOTTER_CAPTION);
}

}  // namespace qm
