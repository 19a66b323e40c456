#pragma once
// The value boxes: what the mouse reads off the graph or the pie while the left button
// is held, found by the layout that the last drawing left in `plot`, and how the box is
// written over the picture.
#include <cstdint>
#include <string>

#include "common/draw/canvas.h"

namespace qm {

// What lies under the mouse in the graph of plot_type as last drawn: MOUSE_ON_GRAPH
// (types 1 to 5), MOUSE_ON_VALUE_LIST or MOUSE_ON_PIE (type 6), MOUSE_ON_RANGE,
// MOUSE_ON_COMPARE, MOUSE_ON_HISTORY or MOUSE_ON_SENSITIVITY (the graphs of files of their
// own), else MOUSE_NOWHERE.
int16_t mouse_region(int16_t plot_type, Point p);

// Strictly inside the plot area: a double-click there opens the pie of a point.
bool inside_plot_area(Point p);

// The point whose column holds device x (inside the plot area).
int16_t point_index_at(int x);

// Sets up the box for a press at p over region (plot.dx, dy, box_label, box_value);
// false when there is no value there.
bool open_value_box(int16_t region, Point p);

// The box of one series' value: its age, its name and its own value, one a line, as
// every graph and chart shows the value of what lies under the pointer.
void open_series_value_box(Point at, float age, const std::string& name, float value);
// The box of the pointer's height alone, where no series lies under the pointer.
void open_height_value_box(Point at, float value);

// Writes the value box shown over a picture of the client area, in device units: at its
// corner (plot.dx, dy), or nearer the top left where the box would leave the client area.
void draw_value_box(Canvas& dc, const Rect& client);

// One line at (x, y) in the box font for a line height of `height`.
void do_text(Canvas& dc, int x, int y, int height, const std::string& text);
// A label above its value, the shorter of the two centred on the longer.
void do_the_text(Canvas& dc, int x, int y, int height, const std::string& label, const std::string& value);

}  // namespace qm
