// The net worth range: the 10-90 and 25-75 percentile bands shaded, the median as a
// line, over the ages of the range file.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil_parts.h"

namespace qm {

namespace {

using Percentile = float RangeRow::*;

// Where the range's line of values runs across the axis: row p at xo + p × xtinc, a
// single row held across one point's width.
struct RangeTrack {
    const std::vector<RangeRow>& rows;

    int last_x() const {
        const int n = static_cast<int>(rows.size());
        return plot.xo + (n > 1 ? n - 1 : 1) * plot.xtinc;
    }
    // The value of percentile `of` at device x, straight between neighbouring rows.
    float at(int x, Percentile of) const {
        const int n = static_cast<int>(rows.size());
        if (n == 1 || plot.xtinc <= 0) return rows.front().*of;
        const double pos = static_cast<double>(x - plot.xo) / plot.xtinc;
        const int p = std::clamp(static_cast<int>(pos), 0, n - 2);
        const double t = std::clamp(pos - p, 0.0, 1.0);
        return static_cast<float>(rows[p].*of + t * (rows[p + 1].*of - rows[p].*of));
    }
};

// One device column at a time, so that the band follows its edges exactly.
void fill_band(PlotContext& ctx, const RangeTrack& track, Percentile lower, Percentile upper, Rgb colour) {
    for (int x = plot.xo; x <= track.last_x(); ++x)
        ctx.dc.fill_rect({x, plot_y(track.at(x, upper)), x + 1, plot_y(track.at(x, lower)) + 1}, colour);
}

void draw_median(PlotContext& ctx, const RangeTrack& track) {
    use_pen(ctx, series_colour(0), 2);
    ctx.dc.move_to({plot.xo, plot_y(track.at(plot.xo, &RangeRow::p50))});
    for (int p = 1; p < static_cast<int>(track.rows.size()); ++p) {
        const int x = plot.xo + p * plot.xtinc;
        ctx.dc.line_to({x, plot_y(track.at(x, &RangeRow::p50))});
    }
    if (track.rows.size() == 1) ctx.dc.line_to({track.last_x(), plot_y(track.rows.front().p50)});
}

std::array<std::string, 3> range_title_lines(const RangeData& r) {
    return {cfmt("Chance of success: %.1f%%\n", r.chance * 100), cfmt("%d paths, seed %u\n", r.paths, r.seed), ""};
}

}  // namespace

int16_t do_range(PlotContext& ctx) {
    const RangeData& range = plot.range;
    const int n = range_count();
    plot.zoomno = static_cast<int16_t>(range_legend.size());
    do_common(ctx, RANGE_TITLE, lengths_of(range_legend), range_title_lines(range));
    float miny = 0, maxy = 0;
    for (const RangeRow& r : range.rows) {
        miny = std::min(miny, r.p10);
        maxy = std::max(maxy, r.p90);
    }
    use_value_axis(miny, maxy);
    do_axis(ctx, n);
    do_legend(ctx, range_legend, {RANGE_OUTER_BAND, RANGE_INNER_BAND, series_colour(0)});
    if (n > 0) {
        const RangeTrack track{range.rows};
        if (ctx.aborted()) return 0;
        fill_band(ctx, track, &RangeRow::p10, &RangeRow::p90, RANGE_OUTER_BAND);
        if (ctx.aborted()) return 0;
        fill_band(ctx, track, &RangeRow::p25, &RangeRow::p75, RANGE_INNER_BAND);
        if (ctx.aborted()) return 0;
        draw_median(ctx, track);
    }
    std::vector<float> ages;
    for (const RangeRow& r : range.rows) ages.push_back(r.age);
    do_values(ctx, ages);
    do_x_axis_again(ctx, n);
    return 1;
}

}  // namespace qm
