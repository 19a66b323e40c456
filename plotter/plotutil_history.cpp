// The net worth by start year: one thin line per historical start year, those that failed
// in a colour of their own, and the median path bold over them.
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil_parts.h"

namespace qm {

namespace {

std::array<std::string, 3> history_title_lines(const HistoryData& h) {
    if (h.years.empty()) return {"", "", ""};
    const int years = static_cast<int>(h.years.size());
    const int succeeded = history_successes(h);
    return {cfmt("Historical success: %d of %d start years (%.1f%%)\n", succeeded, years, 100.0 * succeeded / years),
            cfmt("%d to %d, stocks %g%%\n", h.years.front().year, h.years.back().year, h.stocks), ""};
}

}  // namespace

int16_t do_history(PlotContext& ctx) {
    const HistoryData& h = plot.history;
    const int n = history_count();
    plot.zoomno = static_cast<int16_t>(history_legend.size());
    do_common(ctx, HISTORY_TITLE, lengths_of(history_legend), history_title_lines(h));
    const Track median = history_median(h);
    float miny = 0, maxy = 0;
    for (const HistoryFileYear& y : h.years) take_track_range(y.worth, miny, maxy);
    use_value_axis(miny, maxy);
    do_axis(ctx, n);
    do_legend(ctx, history_legend, {HISTORY_SUCCEEDED, HISTORY_FAILED, HISTORY_MEDIAN});
    // The failed years over the many that succeed, so that each shows.
    for (const bool succeeded : {true, false}) {
        for (const HistoryFileYear& y : h.years) {
            if (y.succeeded != succeeded) continue;
            if (ctx.aborted()) return 0;
            draw_track(ctx, y.worth, succeeded ? HISTORY_SUCCEEDED : HISTORY_FAILED, HISTORY_LINE_WIDTH);
        }
    }
    if (ctx.aborted()) return 0;
    draw_track(ctx, median, HISTORY_MEDIAN, HISTORY_MEDIAN_WIDTH);
    do_values(ctx, h.ages);
    do_x_axis_again(ctx, n);
    return 1;
}

}  // namespace qm
