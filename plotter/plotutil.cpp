/*
 * Draws the graph shown and answers which bar lies under the mouse. doplot sends the pie and the
 * file graphs to their own routines; for types 1 to 5 it plans the series, fixes the value axis
 * from their range, then draws axes, legend and series. The drawing leaves its layout in the
 * global plot, and bar_at reads that layout back, so a hit test is right only after the same graph
 * has been drawn in the window.
 */
#include "plotter/plotutil.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil_parts.h"

namespace qm {

namespace {

// The size follows the drawing's height: 450 gives characters 15 high and 11 wide. At a character
// height of 1 the integer division makes the width 0, so the height stands in for it.
Font graph_font(int H) {
    Font f;
    f.weight = 700;
    f.height = H / 30;
    f.width = f.height * 6 / 8;
    if (f.width == 0) f.width = f.height;
    f.pitch_and_family = FIXED_PITCH;
    f.face = "Tms Rmn";
    return f;
}

// A graph of types 1 to 5, ready to draw.
struct GraphPlan {
    std::string title;
    std::vector<SeriesRef> series;
    std::vector<std::string> labels;  // types 1 to 4
    std::vector<int> lengths;         // legend lengths
    // -1 marks a graph whose names are in labels; 0 is a real account, so the tests are for >= 0.
    int first_account = -1;           // type 5
    int count = 0;                    // points laid out and drawn
};

GraphPlan plan_graph(int plot_type, int start, int end) {
    GraphPlan g;
    const int n = point_count();
    if (const GraphKind* kind = graph_kind(plot_type)) {
        g.title = kind->title;
        for (int column : kind->columns) g.series.push_back(column_series(column));
        g.labels.assign(kind->labels->begin(), kind->labels->begin() + static_cast<long>(kind->columns.size()));
        g.lengths = lengths_of(g.labels);
        // With 10 points a graph of balances draws 10 and one of flows 9; the max keeps an empty
        // file from giving -1.
        g.count = kind->closing_point ? n : std::max(n - 1, 0);
    } else {
        const int accounts = account_count();
        const int first = std::clamp(start, 0, accounts);
        // Limited to the accounts held, then to ten series, so that a group chosen for other data
        // cannot index past the accounts.
        const int last = std::min(std::clamp(end, first, accounts), first + ACCOUNT_GROUP_SIZE);
        g.title = "Accounts";
        g.first_account = first;
        for (int a = first; a < last; ++a) {
            g.series.push_back(account_series(a));
            g.lengths.push_back(static_cast<int>(plot.pd.accountname[a].size()));
        }
        g.count = n;
    }
    return g;
}

struct ValueRange {
    // Both begin at 0, so the range takes in the zero line that bars start from, even when every
    // value is positive.
    float miny = 0, maxy = 0;

    // Values that are not finite are left out: the axis could not show them.
    void take(SeriesRef s, int from, int to, bool for_max, bool for_min) {
        for (int p = from; p < to; ++p) {
            const float v = s.at(p);
            if (!std::isfinite(v)) continue;
            if (for_max && v > maxy) maxy = v;
            if (for_min && v < miny) miny = v;
        }
    }
};

// The range of the columns each graph looks at, widened to every value it draws so
// that no line or bar leaves the axis (net worth lies below a class balance when there
// are debts; the first net-worth point and the parts of a total can lie below it).
ValueRange value_range(int plot_type, const GraphPlan& g) {
    const int n = point_count();
    ValueRange r;
    switch (plot_type) {
        case PLOT_NET_WORTH:
            r.take(column_series(COL_NET_WORTH), 0, n, true, false);
            // This relies on the class columns lying side by side from COL_I_SAVINGS to
            // COL_NET_WORTH. Point 0 is passed over here, but the last loop takes it in for the
            // series drawn.
            for (int c = COL_I_SAVINGS; c <= COL_NET_WORTH; ++c) r.take(column_series(c), 1, n, false, true);
            break;
        case PLOT_IN_OUT:
            for (int c : {COL_TOTAL_INCOMING, COL_TOTAL_OUTGOING}) r.take(column_series(c), 0, n, true, true);
            break;
        case PLOT_INCOMING:
            r.take(column_series(COL_TOTAL_INCOMING), 0, n, true, false);
            for (int c : {COL_TOTAL_INCOMING, COL_DEPOSITS, COL_TAXABLE_INCOME, COL_NON_TAXABLE_INCOME, COL_LOANS})
                r.take(column_series(c), 0, n, false, true);
            break;
        case PLOT_OUTGOING: r.take(column_series(COL_TOTAL_OUTGOING), 0, n, true, true); break;
        default: break;
    }
    for (SeriesRef s : g.series) r.take(s, 0, g.count, true, true);
    return r;
}

// False when the drawing was stopped before a series.
bool draw_series(PlotContext& ctx, const GraphPlan& g) {
    if (!plot.line_on) {
        // The bars of all series go out in one call, so a stop is noticed only before them; lines
        // are checked before each series.
        if (ctx.aborted()) return false;
        do_the_bar(ctx, g.series, g.count);
        return true;
    }
    for (std::size_t k = 0; k < g.series.size(); ++k) {
        if (ctx.aborted()) return false;
        do_the_plot(ctx, static_cast<int>(k), g.series[k], g.count);
    }
    return true;
}

}  // namespace

// Refers to the column in row 0 with a whole row as the stride. It looks into plot.pd itself and
// copies nothing, so it shows whatever was read last.
SeriesRef column_series(int column) { return {&plot.pd.data[0][column], PLOT_COLUMNS}; }

SeriesRef account_series(int account) { return {&plot.pd.accountamt[0][account], PLOT_MAX_ACCOUNTS}; }

int16_t doplot(Canvas& dc, const PlotDevice& dev, int16_t plot_type, int16_t start, int16_t end) {
    PlotContext ctx{dc, dev, dev.rect.right, dev.rect.bottom, graph_font(dev.rect.bottom)};
    plot.xticl = plot.yticl = dev.printing ? 16 : 4;
    if (!dev.printing) dc.set_bk_colour(lpColor[LP_TEXT_BACK]);
    if (plot_type == PLOT_PIE) return do_pie(ctx);
    if (plot_type == PLOT_RANGE) return do_range(ctx);
    if (plot_type == PLOT_COMPARE) return do_compare(ctx);
    if (plot_type == PLOT_HISTORY) return do_history(ctx);
    if (plot_type == PLOT_SENSITIVITY) return do_sensitivity(ctx);
    if (plot_type < PLOT_NET_WORTH || plot_type > PLOT_ACCOUNTS) return 1;

    const GraphPlan g = plan_graph(plot_type, start, end);
    // Set on every drawing, so the number follows the series really planned, whatever
    // choose_account_group left there.
    plot.zoomno = static_cast<int16_t>(g.series.size());
    do_common(ctx, g.title, g.lengths, false);
    const ValueRange r = value_range(plot_type, g);
    use_value_axis(r.miny, r.maxy);
    do_axis(ctx, g.count);
    if (g.first_account >= 0) {
        do_acc_legend(ctx, g.first_account, static_cast<int>(g.series.size()));
    } else {
        do_legend(ctx, g.labels);
    }
    // 0 tells the caller that the drawing was stopped; a type with nothing to draw returns 1 as
    // well.
    if (!draw_series(ctx, g)) return 0;
    do_values(ctx);
    do_x_axis_again(ctx, g.count);
    return 1;
}

BarHit bar_at(int16_t plot_type, int16_t start, int16_t end, Point p) {
    // The test against xo is needed because integer division rounds towards zero: a pointer just
    // left of the axis would count as point 0. With xo 60 and xtinc 20, x 105 falls in point 2.
    if (plot_type < PLOT_NET_WORTH || plot_type > PLOT_ACCOUNTS || plot.xtinc <= 0 || p.x < plot.xo) return {};
    const GraphPlan g = plan_graph(plot_type, start, end);
    const int point = (p.x - plot.xo) / plot.xtinc;
    if (point >= g.count || point >= PLOT_MAX_POINTS) return {};
    // The bars are drawn longest first: the shortest one reaching the pointer is on top.
    int shown = -1;
    float shortest = 0;
    for (std::size_t k = 0; k < g.series.size(); ++k) {
        const float v = g.series[k].at(point);
        const int top = std::min(plot_y(v), plot_y(0)), bottom = std::max(plot_y(v), plot_y(0));
        if (p.y < top || p.y > bottom) continue;
        // Lengths are compared without sign, as bars may hang below zero; on a tie the later
        // series wins.
        if (shown < 0 || std::fabs(v) <= shortest) {
            shown = static_cast<int>(k);
            shortest = std::fabs(v);
        }
    }
    if (shown < 0) return {};
    BarHit hit;
    hit.series = shown;
    hit.name = g.first_account >= 0 ? name_without_newline(plot.pd.accountname[g.first_account + shown])
                                    : g.labels[static_cast<std::size_t>(shown)];
    // Legend labels carry a leading blank; one is dropped, so " Net Worth" is reported as "Net
    // Worth".
    if (!hit.name.empty() && hit.name.front() == ' ') hit.name.erase(0, 1);
    hit.value = g.series[static_cast<std::size_t>(shown)].at(point);
    hit.age = plot.pd.data[point][COL_AGE];
    return hit;
}

void paint_plot_window(Canvas& dc, const Rect& client) {
    // Filled first: for a type that doplot does not draw, such as the initial 0, the plain
    // background is all that appears.
    dc.fill_rect(client, WINDOW_BACKGROUND);
    doplot(dc, PlotDevice{client, false, {}}, plot.plot_type, plot.start, plot.end);
}

}  // namespace qm
