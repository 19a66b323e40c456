#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "common/base/standard_output.h"
#include "common/base/version.h"
#include "common/print/qt_printer.h"
#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "common/winsys/window_display.h"
#include "plotter/export_options.h"
#include "plotter/graph_export.h"
#include "plotter/plot.h"
#include "plotter/qt_plot_export.h"
#include "plotter/qt_plot_print.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Answered before anything else: no data file is read for them.
    if (qm::wants_help(args)) return qm::put_standard_output("quillgrf", qm::EXPORT_USAGE);
    if (qm::wants_version(args)) return qm::put_standard_output("quillgrf", qm::version_line("quillgrf"));
    // A picture grown beyond the limit of `ulimit -f` is a write that failed, said as one.
    std::signal(SIGXFSZ, SIG_IGN);
    if (qm::wants_print(args)) return qm::run_print(argc, argv);
    if (qm::wants_export(args)) return qm::run_export(argc, argv);
    if (!qm::window_display_available()) {
        std::fprintf(stderr, "%s\n", qm::no_display_line("quillgrf", "--export/--print").c_str());
        return 2;
    }
    const auto app = qm::ensure_qt_app(argc, argv);
    qm::QtPlatform window_system;
    qm::QtPrintSystem printing;
    const qm::PictureWriterInstall pictures(qm::write_plot_picture);
    // The arguments Qt took for itself are gone from argv by now.
    return qm::plotter_main(qm::plotter_command_line(std::vector<std::string>(argv + 1, argv + argc)));
}
