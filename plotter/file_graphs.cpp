/*
 * Keeps one table of the graphs that have their own data file and looks entries up by typed
 * number, by plot_type kind or by the first character of a command line. Each entry carries a
 * reader that fills its own member of plot.
 */
#include "plotter/file_graphs.h"

#include "plotter/plot_menu.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"

namespace qm {

namespace {

// FileGraph::read is a plain function pointer, so these wrappers fix which member of plot each
// reader fills.
bool read_range(const std::string& path, std::string& why) { return read_range_file(path, plot.range, why); }
bool read_compare(const std::string& path, std::string& why) { return read_compare_file(path, plot.compare, why); }
bool read_history(const std::string& path, std::string& why) { return read_history_file(path, plot.history, why); }
bool read_sensitivity(const std::string& path, std::string& why) {
    return read_sensitivity_file(path, plot.sensitivity, why);
}

}  // namespace

// Built on the first call and never changed, so the pointers handed out by the lookups stay valid.
// The initialisers follow the member order of FileGraph.
const std::vector<FileGraph>& file_graphs() {
    static const std::vector<FileGraph> graphs = {
        {RANGE_GRAPH_NUMBER, PLOT_RANGE, RANGE_FILE_NAME, "the range file", IDM_RANGE, "Net worth &range", RANGE_TITLE,
         read_range},
        {COMPARE_GRAPH_NUMBER, PLOT_COMPARE, COMPARE_FILE_NAME, "the compare file", IDM_COMPARE,
         "Net worth of each &plan", COMPARE_TITLE, read_compare},
        {HISTORY_GRAPH_NUMBER, PLOT_HISTORY, HISTORY_FILE_NAME, "the start-year file", IDM_HISTORY,
         "Net worth by start &year", HISTORY_TITLE, read_history},
        {SENSITIVITY_GRAPH_NUMBER, PLOT_SENSITIVITY, SENSITIVITY_FILE_NAME, "the sensitivity file", IDM_SENSITIVITY,
         "Chance &sensitivity", SENSITIVITY_TITLE, read_sensitivity},
    };
    return graphs;
}

const FileGraph* file_graph_numbered(int number) {
    for (const FileGraph& g : file_graphs())
        if (g.number == number) return &g;
    return nullptr;
}

const FileGraph* file_graph_of_kind(int kind) {
    for (const FileGraph& g : file_graphs())
        if (g.kind == kind) return &g;
    return nullptr;
}

const FileGraph* file_graph_asked(const std::string& command_line) {
    // '7' - '0' gives 7, while the 'p' of "plotinf.tmp" gives 64, which matches no entry.
    return command_line.empty() ? nullptr : file_graph_numbered(command_line[0] - '0');
}

}  // namespace qm
