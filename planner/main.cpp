/*
 * Starts the program: planner_main gets the command line together with start_window, the function
 * that opens the window interface on a scenario.
 */
#include <cstdio>
#include <string>

#include "common/print/qt_printer.h"
#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "common/winsys/window_display.h"
#include "planner/cli.h"
#include "planner/services/help_topics.h"
#include "planner/shell/finance.h"
#include "planner/services/open_plan.h"

namespace {

int start_window(int argc, char** argv, const std::string& scenario) {
    // Asked before the Qt application is made, because Qt ends the process itself when it finds no
    // display. Here the user gets a line on stderr and exit code 2.
    if (!qm::window_display_available()) {
        std::fprintf(stderr, "%s\n", qm::no_display_line("quillmor", "--schedule/--print/--chance/--compare").c_str());
        return 2;
    }
    const auto app = qm::ensure_qt_app(argc, argv);
    qm::QtPlatform windows;
    windows.set_help_topics(qm::help_topic_text);
    return qm::WINMAIN(scenario);
}

}  // namespace

int main(int argc, char** argv) {
    qm::QtPrintSystem printing;  // Qt's print support, started when something is printed
    return qm::planner_main(argc, argv, start_window);
}
