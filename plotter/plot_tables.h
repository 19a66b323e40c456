#pragma once
// The plotter's colours, legend labels and the make-up of each graph and pie.
#include <string>
#include <vector>

#include "common/draw/canvas.h"
#include "plotdata/plot_columns.h"

namespace qm {

// Colour 0 draws axes, text and outlines; colour k + 1 series k; 11 the grid and the
// frame's shadow; 12 the text background on screen.
constexpr int LP_COLOURS = 13;
constexpr Rgb lpColor[LP_COLOURS] = {
    {0, 0, 0},     {0, 0, 255},    {255, 0, 0},  {255, 255, 0},  {170, 0, 255},   {0, 255, 0},     {10, 85, 85},
    {255, 170, 0}, {255, 68, 255}, {136, 0, 72}, {52, 255, 255}, {100, 100, 100}, {200, 200, 200},
};
constexpr int LP_BLACK = 0;
constexpr int LP_GRID = 11;
constexpr int LP_TEXT_BACK = 12;
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb LIGHT_GREY{200, 200, 200};
constexpr Rgb SHADOW_GREY{100, 100, 100};
constexpr Rgb WINDOW_BACKGROUND{192, 192, 192};
// The net worth range: the 10-90 band light, the 25-75 band darker, the median in series 0's colour.
constexpr Rgb RANGE_OUTER_BAND{180, 210, 255};
constexpr Rgb RANGE_INNER_BAND{110, 150, 235};
constexpr const char* RANGE_TITLE = "NET WORTH RANGE";
constexpr const char* COMPARE_TITLE = "NET WORTH OF EACH PLAN";
// The start years: those that succeeded thin in one colour, those that failed in another,
// the median path bold over them.
constexpr Rgb HISTORY_SUCCEEDED{110, 160, 240};
constexpr Rgb HISTORY_FAILED{230, 40, 40};
constexpr Rgb HISTORY_MEDIAN{0, 110, 0};
constexpr int HISTORY_LINE_WIDTH = 1;
constexpr int HISTORY_MEDIAN_WIDTH = 3;
constexpr const char* HISTORY_TITLE = "NET WORTH BY START YEAR";
// The sensitivity: each assumption's bar runs from the base chance to its chance moved
// down in one colour and moved up in the other.
constexpr Rgb SENSITIVITY_DOWN{255, 0, 0};
constexpr Rgb SENSITIVITY_UP{0, 0, 255};
constexpr const char* SENSITIVITY_TITLE = "CHANCE OF SUCCESS SENSITIVITY";

// The colour of series k (0-based), wrapping past the last series colour.
Rgb series_colour(int k);

// The plotter's net-worth legend (not the planner's account type names).
extern const std::vector<std::string> AccTypes;
extern const std::vector<std::string> depwith;
extern const std::vector<std::string> incoming;
extern const std::vector<std::string> outgoing;
extern const std::vector<std::string> range_legend;        // outer band, inner band, median
extern const std::vector<std::string> history_legend;      // succeeded, failed, median
extern const std::vector<std::string> sensitivity_legend;  // moved down, moved up

// A graph of types 1 to 4: its title and its series as data columns with their labels.
struct GraphKind {
    const char* title;
    std::vector<PlotColumn> columns;
    const std::vector<std::string>* labels;  // the first columns.size() entries
    bool closing_point;                      // drawn (balances) or left out (flows)
};

// A pie of types 1 to 4: its slices as data columns, their labels, the colour of slice 0.
struct PieKind {
    std::vector<PlotColumn> columns;
    std::vector<std::string> labels;
    int first_colour;
};

// nullptr for types other than 1 to 4.
const GraphKind* graph_kind(int plot_type);
const PieKind* pie_kind(int plot_type);

}  // namespace qm
