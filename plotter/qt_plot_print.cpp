#include "plotter/qt_plot_print.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/headless_platform.h"
#include "common/message_line.h"
#include "common/qt_printer.h"
#include "plotter/export_options.h"
#include "plotter/graph_print.h"

namespace qm {

int run_print(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    ExportOptions opts;
    std::string error;
    if (!parse_export_options(args, opts, error) || !load_plot_for(opts, error)) {
        std::fprintf(stderr, "quillgrf: %s\n", error.c_str());
        return 2;
    }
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
