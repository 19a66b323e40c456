#pragma once
// The pieces of a drawing, shared by the plotutil files.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/draw/canvas.h"
#include "plotdata/plot_reader.h"
#include "plotter/legend_layout.h"
#include "plotter/plotutil.h"

namespace qm {

struct PlotContext {
    Canvas& dc;
    const PlotDevice& dev;
    int W = 0;  // right edge of the drawing rectangle
    int H = 0;  // bottom edge
    Font font;  // the graph font

    bool aborted() const { return dev.aborted && dev.aborted(); }
};

// The values of one series by point: a data column or an account's balances, one row
// of its table (of `stride` values) a point.
struct SeriesRef {
    const float* first = nullptr;
    int stride = PLOT_COLUMNS;
    float at(int p) const { return first[p * stride]; }
};
SeriesRef column_series(int column);
SeriesRef account_series(int account);

// An account name line without its newline.
std::string name_without_newline(const std::string& line);

void use_pen(PlotContext& ctx, Rgb colour, int width);
void draw_line(PlotContext& ctx, Point from, Point to);
void use_brush(PlotContext& ctx, Rgb colour);

std::vector<int> lengths_of(const std::vector<std::string>& texts);
int find_length(const std::vector<int>& lengths);
void do_common(PlotContext& ctx, const std::string& title, const std::vector<int>& lengths, bool pie_mode);
// do_common of a graph with title lines of its own (each ending with its newline).
void do_common(PlotContext& ctx, const std::string& title, const std::vector<int>& lengths,
               const std::array<std::string, 3>& title_lines);
void do_axis(PlotContext& ctx, int count);
void do_x_axis_again(PlotContext& ctx, int count);
void do_legend(PlotContext& ctx, const std::vector<std::string>& texts);
// A legend whose swatch i has colours[i] instead of series i's colour.
void do_legend(PlotContext& ctx, const std::vector<std::string>& texts, const std::vector<Rgb>& colours);
void do_acc_legend(PlotContext& ctx, int first_account, int count);
void do_the_plot(PlotContext& ctx, int series, SeriesRef values, int count);
void do_the_bar(PlotContext& ctx, const std::vector<SeriesRef>& series, int count);
void do_values(PlotContext& ctx);
// The same with the age labels of the given ages, one per point.
void do_values(PlotContext& ctx, const std::vector<float>& ages);
void do_in_box(PlotContext& ctx, int x, int y, int w, int h);
void do_out_box(PlotContext& ctx, int x, int y, int w, int h);

// The pie of point plot.zoomindex; 0 when aborted.
int16_t do_pie(PlotContext& ctx);

// The value axis of the graph being drawn for values from miny to maxy (plot.miny, maxy,
// span, vptic).
void use_value_axis(float miny, float maxy);

// The values of a line by point, none where it has no value (a plan that does not reach
// an age, a run that has stopped).
using Track = std::vector<std::optional<float>>;
// Widens miny and maxy to the track's values.
void take_track_range(const Track& track, float& miny, float& maxy);
// The line through the track's values, point p at xo + p × xtinc; a missing value breaks
// it, and a value alone between missing ones is a dot.
void draw_track(PlotContext& ctx, const Track& track, Rgb colour, int width);

// The net worth range of plot.range; 0 when aborted.
int16_t do_range(PlotContext& ctx);
// The net worth of each plan of plot.compare; 0 when aborted.
int16_t do_compare(PlotContext& ctx);
// The net worth by start year of plot.history; 0 when aborted.
int16_t do_history(PlotContext& ctx);
// The sensitivity of plot.sensitivity as bars around the base chance; 0 when aborted.
int16_t do_sensitivity(PlotContext& ctx);

}  // namespace qm
