#include <cstdio>
#include <string>
#include <vector>

#include "plotter/export_options.h"
#include "plotter/qt_plot_export.h"

int main(int argc, char** argv) {
    if (qm::wants_export(std::vector<std::string>(argv + 1, argv + argc))) return qm::run_export(argc, argv);
    // The plotter window is not there yet: only pictures can be drawn.
    std::fputs(qm::EXPORT_USAGE, stderr);
    return 2;
}
