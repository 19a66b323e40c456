// The sensitivity of the chance of success ("tornado"): one horizontal bar per assumption,
// in the file's order from the top, running from the base chance to the chance with the
// assumption moved down on one side and moved up on the other, over an axis of chances.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil_parts.h"

namespace qm {

namespace {

constexpr int CHANCE_STEPS = 10;  // at most, along the axis
// Grid steps of the chance axis in points of per cent, the finest that fits first.
constexpr double CHANCE_STEP_CHOICES[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 25};

struct ChanceAxis {
    double lo = 0, hi = 100, step = 10;  // per cent
};

// The chances shown, rounded out to whole steps and kept within 0 to 100 per cent.
ChanceAxis chance_axis(const SensitivityData& s) {
    double lo = s.base * 100, hi = s.base * 100;
    for (const SensitivityRow& r : s.rows) {
        lo = std::min({lo, r.minus * 100, r.plus * 100});
        hi = std::max({hi, r.minus * 100, r.plus * 100});
    }
    ChanceAxis a;
    for (const double step : CHANCE_STEP_CHOICES) {
        a.step = step;
        a.lo = std::max(0.0, std::floor(lo / step + 1e-9) * step);
        a.hi = std::min(100.0, std::ceil(hi / step - 1e-9) * step);
        if (a.hi <= a.lo) {
            if (a.hi + step <= 100)
                a.hi += step;
            else
                a.lo -= step;
        }
        if ((a.hi - a.lo) / step <= CHANCE_STEPS + 1e-9) break;
    }
    return a;
}

std::string chance_label(double percent, double step) {
    return step < 1 ? cfmt("%.1f%%", percent) : cfmt("%.0f%%", percent);
}

std::array<std::string, 3> sensitivity_title_lines(const SensitivityData& s) {
    return {cfmt("Base chance of success: %.1f%%\n", s.base * 100), cfmt("%d paths, seed %u\n", s.paths, s.seed), ""};
}

// The plot area: the labels left of it, the legend right, rows from the top down.
void lay_out_rows(PlotContext& ctx, int rows, std::size_t label_chars, const ChanceAxis& a) {
    const int room_below = plot.legend.room_below(plot.texth);
    plot.yo = ctx.H - 5 * plot.texth - room_below;
    plot.ytinc = std::max(ctx.H - 7 * plot.texth - room_below, 0) / 10;
    plot.yaxisl = 10 * plot.ytinc;
    const int room = plot.legend.below ? ctx.W - 2 * plot.textw : plot.legend.box.left - plot.textw;
    plot.xo = std::min(static_cast<int>(label_chars + 2) * plot.textw, room / 2);
    plot.xaxisl = std::max(room - plot.xo, 0);
    plot.xtinc = 0;
    plot.row_height = rows > 0 ? plot.yaxisl / rows : 0;
    plot.miny = static_cast<float>(a.lo);
    plot.span = static_cast<float>(a.hi - a.lo);
    plot.vptic = static_cast<float>(a.step);
    const int under_chance_labels = plot.yo + plot.yticl / 2 + 1 + plot.font_height + LEGEND_BOX_MARGIN;
    place_legend(plot.legend, plot.yo - plot.yaxisl, under_chance_labels);
}

// Grid lines at every step, labels as often as they fit side by side.
void chance_grid(PlotContext& ctx, const ChanceAxis& a) {
    const int top = plot.yo - plot.yaxisl;
    const int steps = static_cast<int>(std::lround((a.hi - a.lo) / a.step));
    const int label_width = (static_cast<int>(chance_label(a.hi, a.step).size()) + 1) * plot.textw;
    const int spacing = steps > 0 ? plot.xaxisl / steps : plot.xaxisl;
    const int every = spacing > 0 ? std::max(1, (label_width + spacing - 1) / spacing) : steps + 1;
    for (int i = 0; i <= steps; ++i) {
        const double percent = a.lo + i * a.step;
        const int x = chance_x(percent / 100);
        use_pen(ctx, lpColor[LP_GRID], 1);
        draw_line(ctx, {x, plot.yo}, {x, top});
        use_pen(ctx, lpColor[LP_BLACK], 1);
        draw_line(ctx, {x, plot.yo - plot.xticl}, {x, plot.yo + plot.xticl / 2});
        if (i % every != 0) continue;
        const std::string text = chance_label(percent, a.step);
        ctx.dc.text_out({x - static_cast<int>(text.size()) * plot.textw / 2, plot.yo + plot.yticl / 2 + 1}, text);
    }
}

// The longer move first; a shorter one on the same side of the base is drawn narrower
// over it, so that both stay visible.
void draw_bars(PlotContext& ctx, int row, const SensitivityRow& r, double base) {
    const int top = row_top(row), bottom = row_top(row + 1);
    struct Move {
        double chance;
        Rgb colour;
    } moves[] = {{r.minus, SENSITIVITY_DOWN}, {r.plus, SENSITIVITY_UP}};
    if (std::fabs(moves[0].chance - base) < std::fabs(moves[1].chance - base)) std::swap(moves[0], moves[1]);
    const bool same_side = (moves[0].chance - base) * (moves[1].chance - base) > 0;
    const int xb = chance_x(base);
    int margin = (bottom - top) / 6;
    for (const Move& m : moves) {
        const int xm = chance_x(m.chance);
        const int y1 = top + margin, y2 = std::max(bottom - margin, y1 + 1);
        // Too thin for an outline: it would hide the colour.
        use_pen(ctx, y2 - y1 >= 6 ? lpColor[LP_BLACK] : m.colour, 1);
        use_brush(ctx, m.colour);
        ctx.dc.rectangle({std::min(xb, xm), y1, std::max(xb, xm) + 1, y2});
        if (same_side) margin = (bottom - top) / 3;
    }
}

// Each row's label left of it, cut to the room there; in rows lower than a line, only
// every so many rows are labelled.
void row_labels(PlotContext& ctx, const SensitivityData& s) {
    const std::size_t room = static_cast<std::size_t>(std::max(plot.xo / std::max(plot.textw, 1) - 2, 0));
    const int rows = static_cast<int>(s.rows.size());
    const int h = plot.row_height;
    const int every = h >= plot.font_height || h <= 0 ? 1 : (plot.font_height + h - 1) / h;
    use_pen(ctx, lpColor[LP_BLACK], 1);
    for (int i = 0; i < rows; i += every) {
        const int y = (row_top(i) + row_top(i + 1)) / 2 - plot.font_height / 2;
        ctx.dc.text_out({plot.textw, y}, s.rows[static_cast<std::size_t>(i)].label.substr(0, room));
    }
}

}  // namespace

int chance_x(double chance) {
    if (plot.span == 0) return plot.xo;
    return to_coord(plot.xo + (chance * 100 - plot.miny) / plot.span * plot.xaxisl);
}

int row_top(int row) { return plot.yo - plot.yaxisl + row * plot.row_height; }

int16_t do_sensitivity(PlotContext& ctx) {
    const SensitivityData& s = plot.sensitivity;
    const int n = sensitivity_count();
    plot.zoomno = static_cast<int16_t>(n);
    do_common(ctx, SENSITIVITY_TITLE, lengths_of(sensitivity_legend), sensitivity_title_lines(s));
    std::size_t label_chars = 0;
    for (const SensitivityRow& r : s.rows) label_chars = std::max(label_chars, r.label.size());
    const ChanceAxis axis = chance_axis(s);
    lay_out_rows(ctx, n, label_chars, axis);
    chance_grid(ctx, axis);
    do_legend(ctx, sensitivity_legend, {SENSITIVITY_DOWN, SENSITIVITY_UP});
    for (int i = 0; i < n; ++i) {
        if (ctx.aborted()) return 0;
        draw_bars(ctx, i, s.rows[static_cast<std::size_t>(i)], s.base);
    }
    row_labels(ctx, s);
    // The base chance and the axis over the bars.
    use_pen(ctx, lpColor[LP_BLACK], 2);
    draw_line(ctx, {chance_x(s.base), plot.yo}, {chance_x(s.base), plot.yo - plot.yaxisl});
    draw_line(ctx, {plot.xo, plot.yo}, {plot.xo + plot.xaxisl, plot.yo});
    return 1;
}

}  // namespace qm
