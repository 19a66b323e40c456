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

void value_list(PlotContext& ctx, int list_x, int top, int graph) {
    const int n = plot.zoomno;
    const int textw = plot.textw, texth = plot.texth;
    if (graph == PLOT_IN_OUT) {
        const int last_length = n > 0 ? static_cast<int>(plot.zoomptr.back().size()) : 0;
        plot.tx2 = last_length * textw + textw / 2;
        do_in_box(ctx, list_x + 8, top + texth, plot.tx2 + 4, n * texth);
        return;
    }
    use_pen(ctx, lpColor[LP_BLACK], 1);
    int share_length = 0;
    for (int i = 0; i < n; ++i) {
        const std::string share = cfmt("%6.2f", plot.zoomper[i]) + "%";
        ctx.dc.text_out({list_x + plot.tx2 + 8, top + (i + 1) * texth}, share);
        share_length = static_cast<int>(share.size());
    }
    plot.tx2 += share_length * textw + textw / 2 + 6;
    std::string total = cfmt("%.2f", plot.TotVal[n]);
    dollarize(total);
    ctx.dc.text_out({list_x + 12, top + (n + 1) * texth}, "Total = " + total);
    do_in_box(ctx, list_x + 8, top + texth, plot.tx2 - 4, (n + 1) * texth);
}

}  // namespace

int16_t do_pie(PlotContext& ctx) {
    do_common(ctx, plot.zoomtitle, lengths_of(AccTypes), true);
    const int W = ctx.W, H = ctx.H;
    const int textw = plot.textw, texth = plot.texth;
    plot.txo = (W + plot.legendw) / 2;
    plot.tyo = H / 2;
    ctx.dc.set_viewport_origin({plot.txo, plot.tyo});
    plot.Radius = std::min((W - plot.legendw) / 2, H / 2) - texth;
    plot.tRadius = 0;
    plot.TotVal.fill(0);
    plot.zoomper.fill(0);

    use_pen(ctx, lpColor[LP_BLACK], 1);
    ctx.dc.text_out({(-static_cast<int>(plot.zoomtitle.size()) / 2) * textw, -H / 2 + texth}, plot.zoomtitle);
    const int points = point_count();
    const int graph = plot.zoomtmp;
    // A point beyond the last one (the right edge of the plot area) shows the last one.
    const int p = std::clamp<int>(plot.zoomindex, 0, std::max(points - 1, 0));
    const Slices s = points > 0 ? slices_of(graph, p) : Slices{};
    const int n = static_cast<int>(s.values.size());
    plot.zoomno = static_cast<int16_t>(n);
    plot.zoomptr = s.labels;
    if (points == 0) return 1;
    ctx.dc.text_out({-3 * textw, H / 2 - 3 * texth}, cfmt("Age %d", to_coord(std::trunc(plot.pd.data[p][COL_AGE]))));

    int filled = 0;
    for (int i = 0; i < n; ++i) {
        const float v = s.values[i];
        plot.TotVal[i + 1] = plot.TotVal[i] + (v > 0 ? v : 0);
        if (plot.TotVal[i] != plot.TotVal[i + 1]) ++filled;
    }
    const float T = plot.TotVal[n];

    const int list_x = -(W + plot.legendw) / 2;
    const int top = -H / 2;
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
