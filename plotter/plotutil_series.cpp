// The series of a graph: as lines, or as bars side by side at each point.
#include <algorithm>
#include <cmath>
#include <vector>

#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil_parts.h"

namespace qm {

// Two neighbouring zeros are not joined, nor is the point after them joined to them;
// a flat step along the zero line leaves the pen where it was.
void do_the_plot(PlotContext& ctx, int series, SeriesRef values, int count) {
    use_pen(ctx, series_colour(series), 2);
    bool after_gap = false;
    float previous = 0;
    int previous_y = 0;
    for (int p = 0; p < count; ++p) {
        const float v = values.at(p);
        const Point at{plot.xo + p * plot.xtinc, plot_y(v)};
        if (p == 0) {
            ctx.dc.move_to(at);
        } else if (previous == 0 && v == 0) {
            ctx.dc.move_to(at);
            after_gap = true;
        } else if (after_gap) {
            ctx.dc.move_to(at);
            after_gap = false;
        } else if (at.y != previous_y || at.y != plot.yaxis0) {
            ctx.dc.line_to(at);
        }
        previous = v;
        previous_y = at.y;
    }
}

// At each point the longest bar is drawn first and the shortest last, so that every bar
// stays visible. Bars below zero count by their length too: drawing them by value would
// put the longest negative bar over the shorter ones.
void do_the_bar(PlotContext& ctx, const std::vector<SeriesRef>& series, int count) {
    struct Bar {
        float value;
        int series;
    };
    std::vector<Bar> bars(series.size());
    for (int p = 0; p < count; ++p) {
        for (std::size_t k = 0; k < series.size(); ++k) bars[k] = {series[k].at(p), static_cast<int>(k)};
        std::stable_sort(bars.begin(), bars.end(),
                         [](const Bar& a, const Bar& b) { return std::fabs(a.value) > std::fabs(b.value); });
        const int x = plot.xo + p * plot.xtinc;
        for (const Bar& bar : bars) {
            use_pen(ctx, lpColor[LP_BLACK], 1);
            use_brush(ctx, series_colour(bar.series));
            ctx.dc.rectangle({x, plot_y(bar.value), x + plot.xtinc, plot_y(0)});
        }
    }
}

}  // namespace qm
