// The pie of one point: its parts as wedges, with a list of labels, shares and the total.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil_parts.h"

namespace qm {

namespace {

struct Slices {
    std::vector<float> values;
    std::vector<std::string> labels;
    int first_colour = 1;
};

Slices slices_of(int graph, int p) {
    Slices s;
    if (graph == PLOT_ACCOUNTS) {
        const int accounts = account_count();
        const int first = std::clamp<int>(plot.start, 0, accounts);
        const int count = std::clamp<int>(plot.zoomno, 0, std::min(accounts - first, ACCOUNT_GROUP_SIZE));
        for (int a = first; a < first + count; ++a) {
            s.values.push_back(plot.pd.accountamt[p][a]);
            s.labels.push_back(" " + name_without_newline(plot.pd.accountname[a]));
        }
    } else if (const PieKind* kind = pie_kind(graph)) {
        for (int column : kind->columns) s.values.push_back(plot.pd.data[p][column]);
        s.labels = kind->labels;
        s.first_colour = kind->first_colour;
    }
    return s;
}

// Slices are laid clockwise on the screen from 3 o'clock, in the order of the list.
void wedge(PlotContext& ctx, int i, bool only_one, Rgb colour) {
    use_pen(ctx, SHADOW_GREY, 1);
    use_brush(ctx, colour);
    const int r = plot.tRadius = plot.Radius - 3 * plot.texth;
    const Rect bounds{-r, -r, r, r};
    if (only_one) {
        ctx.dc.ellipse(bounds);
        return;
    }
    const float T = plot.TotVal[plot.zoomno];
    const double a1 = 2 * M_PI * plot.TotVal[i] / T;
    const double a2 = 2 * M_PI * plot.TotVal[i + 1] / T;
    const Point s{to_coord(std::cos(a2) * r), to_coord(std::sin(a2) * r)};
    const Point e{to_coord(std::cos(a1) * r), to_coord(std::sin(a1) * r)};
    if (s != e) ctx.dc.pie(bounds, s, e);
}

// "%6.2f%": the share of a slice, which is never above 100.
constexpr int SHARE_TEXT_LENGTH = 7;

std::string total_text(float total) {
    std::string text = cfmt("%.2f", total);
    dollarize(text);
    return "Total = " + text;
}

// The width of the value list's box: its labels and, but for type 2, the shares and the
// total line. The pie is placed right of it.
int list_box_width(int graph, const std::vector<std::string>& labels, float total) {
    const int textw = plot.textw;
    int longest = plot.smax;
    for (const std::string& label : labels) longest = std::max(longest, static_cast<int>(label.size()));
    const int label_part = (longest + 1) * textw + textw / 2;
    if (graph == PLOT_IN_OUT) return label_part + 4;
    const int with_shares = label_part + SHARE_TEXT_LENGTH * textw + textw / 2 + 2;
    return std::max(with_shares, static_cast<int>(total_text(total).size() + 1) * textw + 4);
}

void value_list(PlotContext& ctx, int list_x, int top, int graph) {
    const int n = plot.zoomno;
    const int textw = plot.textw, texth = plot.texth;
    const int width = list_box_width(graph, plot.zoomptr, plot.TotVal[n]);
    plot.tx2 = width + 4;
    const int box_top = top + texth - LEGEND_BOX_MARGIN;
    if (graph == PLOT_IN_OUT) {
        do_in_box(ctx, list_x + 8, box_top, width, n * texth + 2 * LEGEND_BOX_MARGIN);
        return;
    }
    use_pen(ctx, lpColor[LP_BLACK], 1);
    const int share_x = list_x + (plot.smax + 1) * textw + textw / 2 + 8;
    for (int i = 0; i < n; ++i)
        ctx.dc.text_out({share_x, top + (i + 1) * texth}, cfmt("%6.2f", plot.zoomper[i]) + "%");
    ctx.dc.text_out({list_x + 12, top + (n + 1) * texth}, total_text(plot.TotVal[n]));
    do_in_box(ctx, list_x + 8, box_top, width, (n + 1) * texth + 2 * LEGEND_BOX_MARGIN);
}

}  // namespace

int16_t do_pie(PlotContext& ctx) {
    do_common(ctx, plot.zoomtitle, lengths_of(AccTypes), true);
    const int W = ctx.W, H = ctx.H;
    const int textw = plot.textw, texth = plot.texth;
    const int points = point_count();
    const int graph = plot.zoomtmp;
    // A point beyond the last one (the right edge of the plot area) shows the last one.
    const int p = std::clamp<int>(plot.zoomindex, 0, std::max(points - 1, 0));
    const Slices s = points > 0 ? slices_of(graph, p) : Slices{};
    const int n = static_cast<int>(s.values.size());
    plot.TotVal.fill(0);
    plot.zoomper.fill(0);
    int filled = 0;
    for (int i = 0; i < n; ++i) {
        const float v = s.values[i];
        plot.TotVal[i + 1] = plot.TotVal[i] + (v > 0 ? v : 0);
        if (plot.TotVal[i] != plot.TotVal[i + 1]) ++filled;
    }
    const float T = plot.TotVal[n];

    // The value list keeps the window's top left; the pie is centred in the room right of
    // it, a character away, so that neither covers the other.
    const int list_right = 8 + list_box_width(graph, s.labels, T);
    const int room = std::max(W - 8 - list_right - textw, 0);
    plot.txo = list_right + textw + room / 2;
    plot.tyo = H / 2;
    ctx.dc.set_viewport_origin({plot.txo, plot.tyo});
    // The pie is tRadius = Radius - 3 × texth: across, it keeps a line's height from the list.
    plot.Radius = std::min(room / 2 + 2 * texth, H / 2 - texth);
    plot.tRadius = 0;

    use_pen(ctx, lpColor[LP_BLACK], 1);
    ctx.dc.text_out({(-static_cast<int>(plot.zoomtitle.size()) / 2) * textw, -H / 2 + texth}, plot.zoomtitle);
    plot.zoomno = static_cast<int16_t>(n);
    plot.zoomptr = s.labels;
    if (points == 0) return 1;
    ctx.dc.text_out({-3 * textw, H / 2 - 3 * texth}, cfmt("Age %d", to_coord(std::trunc(plot.pd.data[p][COL_AGE]))));

    const int list_x = -plot.txo;
    const int top = -plot.tyo;
    plot.tx1 = 4;
    plot.tx2 = (plot.smax + 1) * textw + textw / 2;
    plot.ty1 = texth;
    plot.ty2 = texth;
    for (int i = 0; i < n; ++i) {
        if (ctx.aborted()) return 0;
        const std::string& label = s.labels[i];
        const int row = top + (i + 1) * texth;
        use_pen(ctx, lpColor[LP_BLACK], 1);
        ctx.dc.text_out({list_x + textw + 8, row}, label);
        plot.smax = std::max(plot.smax, static_cast<int>(label.size()));
        plot.tx2 = (plot.smax + 1) * textw + textw / 2;
        plot.ty2 = (i + 2) * texth;

        const float part = plot.TotVal[i + 1] - plot.TotVal[i];
        plot.zoomper[i] = T > 0 ? part / T * 100 : 0;

        const Rgb colour = series_colour(s.first_colour - 1 + i);
        if (!ctx.dev.printing) use_pen(ctx, LIGHT_GREY, 1);
        use_brush(ctx, colour);
        ctx.dc.rectangle({list_x + 12, row, list_x + textw + 12, top + (i + 2) * texth});

        if (part != 0 && T > 10) wedge(ctx, i, filled == 1, colour);
    }
    value_list(ctx, list_x, top, graph);
    return 1;
}

}  // namespace qm
