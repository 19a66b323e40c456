#include "plotter/qt_plot_print.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/print/qt_printer.h"
#include "common/winsys/headless_platform.h"
#include "common/winsys/message_line.h"
#include "plotter/export_options.h"
#include "plotter/graph_print.h"

namespace qm {

int run_print(int argc, char** argv) {
    ExportOptions opts;
    if (!prepare_plot_command(std::vector<std::string>(argv + 1, argv + argc), opts)) return 2;
    QtPrintSystem printing;
    // The "Abort" dialog exists as on the screen, but nobody is there to press it.
    HeadlessPlatform windowless;
    const int16_t printed = print_graph(0);
    std::string said = message_line(windowless.messages);
    if (said.empty() && !printed) said = "the graph was not printed";
    if (!said.empty()) std::fprintf(stderr, "quillgrf: %s\n", said.c_str());
    return printed ? 0 : 2;
}

}  // namespace qm
