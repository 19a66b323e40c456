// The value scale, the axes with their grid and ticks, and the axis labels.
#include <algorithm>
#include <cmath>

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil_parts.h"

namespace qm {

namespace {

// v = t × 10^k with t at most 1; returns the step unit 10^(k - 1) (1 for k of 0 or 1).
float step_unit_of(float v, float& t) {
    t = v;
    int k = 0;
    while (t > 1) {
        t = t / 10;
        k = k + 1;
    }
    float m = 1;
    for (int i = 1; i < k; ++i) m = m * 10;
    return m;
}

// Ten steps from bottom to top; then the bottom is lowered (the span kept) so that 0
// falls on the first grid line at or above it.
AxisRange ten_steps(float bottom, float top) {
    AxisRange r;
    r.miny = bottom;
    r.span = std::fabs(bottom) + top;
    r.vptic = r.span / 10;
    if (r.miny < 0) {
        float s = r.miny;
        for (int step = 1; step <= 9; ++step) {
            s = s + r.vptic;
            if (s == 0) break;
            if (s > 0) {
                r.miny = r.miny - s;
                break;
            }
        }
    }
    return r;
}

// An empty graph still gets one point's width, so the layout never divides by zero.
// Beside the plot the plot area ends a character short of the legend box, which stands
// from the plot area's top down: below the graph title and above the axis labels and
// title lines. Below the plot the legend stands between the age labels and the title
// lines, and the plot area is as much lower as the legend takes. Either way the legend
// meets neither data nor text.
void lay_out(PlotContext& ctx, int count) {
    const int slots = std::max(count, 1);
    const int room_below = plot.legend.room_below(plot.texth);
    plot.yo = ctx.H - 5 * plot.texth - room_below;
    plot.ytinc = std::max(ctx.H - 7 * plot.texth - room_below, 0) / 10;
    plot.yaxisl = 10 * plot.ytinc;
    plot.xo = 13 * plot.textw;
    const int plot_right = plot.legend.below ? ctx.W - 2 * plot.textw : plot.legend.box.left - plot.textw;
    plot.xtinc = std::max(plot_right - plot.xo, 0) / slots;
    plot.xaxisl = slots * plot.xtinc;
    plot.yaxis0 = plot_y(0);
    const int under_age_labels = plot.yo + plot.yticl / 2 + 1 + plot.font_height + LEGEND_BOX_MARGIN;
    place_legend(plot.legend, plot.yo - plot.yaxisl, under_age_labels);
}

void zero_line_and_value_axis(PlotContext& ctx) {
    use_pen(ctx, lpColor[LP_BLACK], 2);
    draw_line(ctx, {plot.xo, plot.yaxis0}, {plot.xo + plot.xaxisl, plot.yaxis0});
    draw_line(ctx, {plot.xo, plot.yo}, {plot.xo, plot.yo - plot.yaxisl});
}

// The label with its cents: "$75,000.00", "-$78,000.00", "0.00".
std::string value_label(float v) {
    std::string text;
    if (v < 0) {
        text = cfmt("%.2f", std::fabs(v));
        dollarize(text);
        text = "-" + text;
    } else if (v == 0) {
        text = "0.00";
    } else {
        text = cfmt("%.2f", v);
        dollarize(text);
    }
    return text;
}

std::string without_cents(const std::string& text) { return text.substr(0, text.size() >= 3 ? text.size() - 3 : 0); }

void value_labels(PlotContext& ctx) {
    plot.vinc = 1;
    for (int a = 10; a > 0 && plot.yaxisl < a * plot.texth; a = a / 2) ++plot.vinc;
    // An axis of no span has one value only: it is labelled once, at the bottom.
    const int last = plot.span == 0 ? 0 : 10;
    for (int a = 0; a <= last; a += plot.vinc) {
        const float v = a * plot.vptic + plot.miny;
        const std::string text = value_label(v);
        const int length = static_cast<int>(text.size());
        const int x = plot.xo - (length - 3) * plot.textw - plot.yticl - plot.xtinc / 4 - 1;
        const int y = plot.yo - plot.font_height / 2 - a * plot.ytinc;
        ctx.dc.text_out({x, y}, without_cents(text));
        plot.maxy = v;
    }
}

void age_labels(PlotContext& ctx, const std::vector<float>& ages) {
    const int n = static_cast<int>(ages.size());
    int vinc = 1;
    for (int a = n; a > 0 && plot.xaxisl < a * plot.textw * 3; a = a / 2) vinc += 2;
    plot.vinc = vinc;
    for (int p = 0; p < n; p += vinc) {
        const int age = to_coord(std::trunc(ages[static_cast<std::size_t>(p)]));
        ctx.dc.text_out({plot.xo + p * plot.xtinc - plot.textw, plot.yo + plot.yticl / 2 + 1}, cfmt("%d", age));
    }
}

}  // namespace

std::string axis_money_text(float v) { return without_cents(value_label(v)); }

AxisRange do_minmax(float miny, float maxy) {
    float t = 0;
    const float top_unit = step_unit_of(maxy, t);
    float top_steps = std::trunc(t * 11);

    float bottom = 0;
    if (miny <= 0) {
        float u = 0;
        const float bottom_unit = step_unit_of(std::fabs(miny), u);
        const float bottom_steps = std::trunc(u * 10);
        bottom = bottom_steps * bottom_unit * -1 * 1.5;
        // Rounding to whole steps can stop short of the lowest value (-18000 gives -15000).
        if (bottom > miny) bottom = (bottom_steps + 1) * bottom_unit * -1 * 1.5;
    }

    // Likewise at the top (170000 gives 150000), and lowering the bottom lowers the top
    // with it: one more step until the axis holds the largest value.
    AxisRange r;
    for (int tries = 0; tries < 20; ++tries) {
        const float top = top_steps * top_unit * 1.5;
        r = ten_steps(bottom, top);
        if (r.miny + r.span >= maxy) break;
        top_steps = top_steps + 1;
    }
    return r;
}

void use_value_axis(float miny, float maxy) {
    const AxisRange axis = do_minmax(miny, maxy);
    plot.miny = axis.miny;
    plot.maxy = maxy;
    plot.span = axis.span;
    plot.vptic = axis.vptic;
}

int plot_y(float v) {
    if (plot.span == 0) return plot.yo;
    return to_coord(plot.yo - (v - plot.miny) / plot.span * plot.yaxisl);
}

void do_axis(PlotContext& ctx, int count) {
    lay_out(ctx, count);
    zero_line_and_value_axis(ctx);
    for (int i = 0; i <= 10; ++i) {
        const int y = plot.yo - i * plot.ytinc;
        use_pen(ctx, lpColor[LP_GRID], 1);
        draw_line(ctx, {plot.xo, y}, {plot.xo + plot.xaxisl, y});
        use_pen(ctx, lpColor[LP_BLACK], 1);
        draw_line(ctx, {plot.xo - plot.yticl / 2, y}, {plot.xo + plot.yticl, y});
    }
    for (int i = 1; i <= std::max(count, 1); ++i) {
        const int x = plot.xo + i * plot.xtinc;
        use_pen(ctx, lpColor[LP_GRID], 1);
        draw_line(ctx, {x, plot.yo}, {x, plot.yo - plot.yaxisl});
        use_pen(ctx, lpColor[LP_BLACK], 1);
        draw_line(ctx, {x, plot.yaxis0 + plot.xticl / 2}, {x, plot.yaxis0 - plot.xticl});
    }
}

void do_x_axis_again(PlotContext& ctx, int count) {
    lay_out(ctx, count);
    zero_line_and_value_axis(ctx);
}

void do_values(PlotContext& ctx, const std::vector<float>& ages) {
    plot.TotVal.fill(0);
    value_labels(ctx);
    age_labels(ctx, ages);
}

void do_values(PlotContext& ctx) {
    std::vector<float> ages;
    for (int p = 0; p < point_count(); ++p) ages.push_back(plot.pd.data[p][COL_AGE]);
    do_values(ctx, ages);
}

}  // namespace qm
