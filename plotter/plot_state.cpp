/*
 * Holds the one global plot state and the functions that change what it shows. Choosing a graph
 * sets plot_type and zoomtmp alike, while a pie keeps its parent graph in zoomtmp for the way
 * back. The counts are worked out from the data on each call, so they follow a reread.
 */
#include "plotter/plot_state.h"

#include <algorithm>

#include "common/print/printer.h"

namespace qm {

PlotState plot;

void reset_plot_state() { plot = PlotState{}; }

void reset_plotter_state() {
    reset_plot_state();
    reset_print_job();
}

bool has_line_and_bar_forms(int plot_type) {
    return (plot_type >= PLOT_NET_WORTH && plot_type <= PLOT_ACCOUNTS) || plot_type == PLOT_PIE;
}

int point_count() {
    const float n = plot.pd.no_of_points;
    // The negated test also catches a NaN count, which n <= 0 would let through to the cast.
    if (!(n > 0)) return 0;
    return n >= PLOT_MAX_POINTS ? PLOT_MAX_POINTS : static_cast<int>(n);
}

int account_count() { return std::clamp<int>(plot.pd.no_of_accounts, 0, PLOT_MAX_ACCOUNTS); }

void choose_graph(int16_t type) {
    plot.plot_type = type;
    plot.zoomtmp = type;
    if (type >= PLOT_NET_WORTH && type <= PLOT_OUTGOING) plot.zoomtitle = plot_type_title(type);
}

void choose_account_group(int16_t k) {
    const int first = ACCOUNT_GROUP_SIZE * std::clamp<int>(k, 0, MAX_ACCOUNT_GROUP);
    // With 23 accounts, group 2 runs from 20 to 23 and zoomno is 3; group 4 starts at 40, where
    // the max keeps last from falling below first and the group is empty.
    const int last = std::min<int>(first + ACCOUNT_GROUP_SIZE, std::max(account_count(), first));
    plot.start = static_cast<int16_t>(first);
    plot.end = static_cast<int16_t>(last);
    plot.zoomno = static_cast<int16_t>(last - first);
    plot.plot_type = PLOT_ACCOUNTS;
    plot.zoomtmp = PLOT_ACCOUNTS;
    plot.zoomtitle = "Accounts";
}

void open_pie(int16_t index) {
    // Saved before the type is overwritten, or the way back would be lost.
    plot.zoomtmp = plot.plot_type;
    plot.plot_type = PLOT_PIE;
    plot.zoomindex = index;
}

void choose_file_graph(int16_t kind) {
    plot.plot_type = kind;
    plot.zoomtmp = kind;
}

int range_count() { return static_cast<int>(plot.range.rows.size()); }

int compare_count() { return static_cast<int>(plot.compare.rows.size()); }

int history_count() { return static_cast<int>(plot.history.ages.size()); }

int sensitivity_count() { return static_cast<int>(plot.sensitivity.rows.size()); }

void take_selection(const PlotSelection& sel) {
    plot.plot_type = sel.plot_type;
    plot.zoomtmp = sel.zoomtmp;
    plot.zoomtitle = sel.zoomtitle;
}

}  // namespace qm
