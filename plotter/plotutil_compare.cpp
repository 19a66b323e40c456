// The net worth of each plan compared: one line per plan over every age any of them
// reaches, named by its file in the legend.
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil_parts.h"

namespace qm {

namespace {

// The title takes its ages from the first and last rows, so the rows have to be in age order. With
// no rows there is no front() or back() to read, hence the early return. The text ends in a
// newline because write_title_line drops the last character of each line.
std::array<std::string, 3> compare_title_lines(const CompareData& c) {
    if (c.rows.empty()) return {"", "", ""};
    return {
        cfmt("%zu plans, ages %d to %d\n", c.names.size(), to_coord(c.rows.front().age), to_coord(c.rows.back().age)),
        "", ""};
}

std::vector<std::string> compare_legend() {
    std::vector<std::string> labels;
    for (const std::string& name : plot.compare.names) labels.push_back(" " + name);
    return labels;
}

}  // namespace

int16_t do_compare(PlotContext& ctx) {
    const CompareData& c = plot.compare;
    const int n = compare_count();
    const std::vector<std::string> labels = compare_legend();
    plot.zoomno = static_cast<int16_t>(labels.size());
    do_common(ctx, COMPARE_TITLE, lengths_of(labels), compare_title_lines(c));
    // All tracks are gathered before any is drawn, because one scale has to hold every plan.
    // Starting miny and maxy at 0 keeps 0 within the range.
    std::vector<Track> tracks;
    for (std::size_t k = 0; k < c.names.size(); ++k) tracks.push_back(compare_plan_worth(c, k));
    float miny = 0, maxy = 0;
    for (const Track& t : tracks) take_track_range(t, miny, maxy);
    use_value_axis(miny, maxy);
    do_axis(ctx, n);
    do_legend(ctx, labels);
    for (std::size_t k = 0; k < tracks.size(); ++k) {
        if (ctx.aborted()) return 0;
        draw_track(ctx, tracks[k], series_colour(static_cast<int>(k)), 2);
    }
    std::vector<float> ages;
    for (const CompareRow& r : c.rows) ages.push_back(r.age);
    do_values(ctx, ages);
    // The grid and the tracks have been drawn across the zero line and the value axis, so both are
    // drawn once more on top.
    do_x_axis_again(ctx, n);
    return 1;
}

}  // namespace qm
