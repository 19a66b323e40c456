#pragma once
// Drawing the plotter's graphs (types 1 to 5, line or bar form) and the pie of one
// point (type 6) from the data in `plot.pd`, and the graphs of files of their own (the
// range, the plans compared, the start years, the sensitivity) from theirs, onto any
// canvas: the window, a picture or the printer. Each drawing leaves its layout in `plot`
// for the mouse.
#include <cstdint>
#include <functional>
#include <string>

#include "common/draw/canvas.h"

namespace qm {

struct PlotDevice {
    Rect rect;              // the window's client area, or the page
    bool printing = false;  // printer: 16-dot ticks, text background left as it is
    // Asked before each series (or the bars) and each pie slice; true stops the drawing.
    std::function<bool()> aborted;
};

// Draws graph plot_type (6: the pie of point plot.zoomindex of graph plot.zoomtmp;
// PLOT_RANGE to PLOT_SENSITIVITY: the graphs of files of their own); type 5 shows
// accounts start to end - 1. Other types draw nothing. Returns 1 when the
// drawing is complete, 0 when aborted() stopped it.
int16_t doplot(Canvas& dc, const PlotDevice& dev, int16_t plot_type, int16_t start, int16_t end);

// What the window shows in its client area: the light grey background, then the graph
// shown (plot.plot_type, plot.start, plot.end).
void paint_plot_window(Canvas& dc, const Rect& client);

// The bar under p in the bar form of plot_type as last drawn: the shortest of those
// reaching p, which is drawn last and so seen. series is -1 where no bar is.
struct BarHit {
    int series = -1;
    std::string name;  // its legend label or account name, without the leading blank
    float value = 0;   // its own value at that point
    float age = 0;     // the age of that point
};
BarHit bar_at(int16_t plot_type, int16_t start, int16_t end, Point p);

// An axis range of ten equal steps on which 0 usually falls on a grid line.
struct AxisRange {
    float miny = 0;   // value at the bottom of the axis
    float span = 0;   // value range of the axis; 0 when both limits are 0
    float vptic = 0;  // value per grid step
};
AxisRange do_minmax(float miny, float maxy);

// Money as the value axis labels it: "$75,000", "-$78,000", "0" (no cents). Value boxes
// use it too, so that what the mouse reads matches the axis.
std::string axis_money_text(float v);

// The device y of value v on the axis of the last graph; on an axis of no span every
// value lies at its bottom.
int plot_y(float v);

// The sensitivity graph as last drawn: the device x of a chance (a share, 0 to 1) on its
// axis, and the top of row `row` (the bottom of the last row is row_top(rows)).
int chance_x(double chance);
int row_top(int row);

}  // namespace qm
