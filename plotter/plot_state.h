#pragma once
// The plotter's state: what is shown (set by the commands and by reading the data
// file), the data as last read, and the layout that the last drawing left behind for
// the mouse. One reset gives the program-start values.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/draw/canvas.h"
#include "common/winsys/platform.h"
#include "plotdata/compare_file.h"
#include "plotdata/history_file.h"
#include "plotdata/plot_reader.h"
#include "plotdata/range_file.h"
#include "plotdata/sensitivity_file.h"
#include "plotter/legend_layout.h"

namespace qm {

constexpr int PLOT_NET_WORTH = 1;
constexpr int PLOT_IN_OUT = 2;
constexpr int PLOT_INCOMING = 3;
constexpr int PLOT_OUTGOING = 4;
constexpr int PLOT_ACCOUNTS = 5;
constexpr int PLOT_PIE = 6;
// The graphs drawn from a file of their own beside plotinf.tmp. The command line, --type
// and the menu call them graphs 6 to 9; 6 is the pie's own number here, so each is held
// as the number after its own (file_graphs.h maps the one to the other).
constexpr int PLOT_RANGE = 7;         // graph 6: the net worth range (plotrange.tmp)
constexpr int PLOT_COMPARE = 8;       // graph 7: the net worth of each plan (plotcompare.tmp)
constexpr int PLOT_HISTORY = 9;       // graph 8: the net worth by start year (plothistory.tmp)
constexpr int PLOT_SENSITIVITY = 10;  // graph 9: what moves the chance of success (plotsensitivity.tmp)
constexpr int RANGE_GRAPH_NUMBER = 6;
constexpr int COMPARE_GRAPH_NUMBER = 7;
constexpr int HISTORY_GRAPH_NUMBER = 8;
constexpr int SENSITIVITY_GRAPH_NUMBER = 9;
constexpr int LAST_GRAPH_NUMBER = SENSITIVITY_GRAPH_NUMBER;

constexpr int ACCOUNT_GROUP_SIZE = 10;
// Menu items 666 to 670: groups enough for every account read.
constexpr int MAX_ACCOUNT_GROUP = (PLOT_MAX_ACCOUNTS + ACCOUNT_GROUP_SIZE - 1) / ACCOUNT_GROUP_SIZE - 1;
constexpr int PIE_SLOTS = 20;         // cumulative slice values; a pie has at most 10 slices

// What the mouse is over (am_on_reg).
constexpr int16_t MOUSE_ON_GRAPH = 0;
constexpr int16_t MOUSE_ON_PIE = 1;
constexpr int16_t MOUSE_ON_VALUE_LIST = 2;
constexpr int16_t MOUSE_ON_RANGE = 3;
constexpr int16_t MOUSE_ON_COMPARE = 4;
constexpr int16_t MOUSE_ON_HISTORY = 5;
constexpr int16_t MOUSE_ON_SENSITIVITY = 6;
constexpr int16_t MOUSE_NOWHERE = 100;

struct PlotState {
    // What is shown.
    int16_t plot_type = 0;
    int16_t zoomtmp = 0;    // the graph a pie breaks down, and the one to return to
    std::string zoomtitle;  // the pie's title
    int16_t zoomindex = 0;  // the point whose pie is shown
    int16_t line_on = 0;    // 1 line form, 0 bar form
    int16_t start = 0;      // account group of type 5: accounts start to end - 1
    int16_t end = 0;
    int16_t zoomno = 0;  // series of the graph, or slices of the pie
    int16_t printerisup = 0;

    PlotData pd;
    // The files of graphs 6 to 9: empty until their file is read.
    RangeData range;
    CompareData compare;
    HistoryData history;
    SensitivityData sensitivity;

    // Layout of the last graph (device units).
    int texth = 0;        // line height of the graph font
    int font_height = 0;  // its character height alone
    int textw = 0;        // its average character width
    int legendw = 0;      // the pie's: the width its value list leaves the pie
    LegendLayout legend;  // a graph's
    int yo = 0, ytinc = 0, yaxisl = 0;
    int xo = 0, xtinc = 0, xaxisl = 0;
    int yaxis0 = 0;
    int xticl = 4, yticl = 4;
    float miny = 0, maxy = 0, span = 0, vptic = 0;
    int vinc = 1;
    int row_height = 0;  // the sensitivity's: one assumption's bar and its room

    // The last pie.
    std::array<float, PIE_SLOTS> TotVal{};   // entry 0 is 0, entry i + 1 adds slice i when positive
    std::array<float, PIE_SLOTS> zoomper{};  // per slice: its share of the total in percent
    std::vector<std::string> zoomptr;        // slice labels
    int Radius = 0, tRadius = 0;
    int txo = 0, tyo = 0;
    int tx1 = 0, tx2 = 0, ty1 = 0, ty2 = 0;  // the value list's hit rectangle
    int smax = 0;                            // longest slice label met so far

    // The window.
    HMENU hMenu = 0;
    std::string command_line;  // kept for "Reread Datafile"
    // Nothing is under the mouse until it has moved over the window.
    int16_t am_on_reg = MOUSE_NOWHERE;
    int16_t am_on = 0;   // 1 while a value box is shown
    int16_t up = 0;      // 0 until the first left-button press or release
    Point mpt;           // last mouse position
    int dx = 0, dy = 0;  // top-left corner of the value box
    // The value box, drawn over the graph while the left button is held: the value
    // alone, or a pie slice's label above its value.
    std::string box_label;
    std::string box_value;
    // The box of graphs 6 to 9, one a line (the range's: an age and its percentiles).
    std::vector<std::string> box_lines;
};

extern PlotState plot;

void reset_plot_state();

// The plotter at program start: the plot state and the print job.
void reset_plotter_state();

// Graphs drawn as lines or as bars (the pie returns to its graph in the form chosen);
// the range has one form only.
bool has_line_and_bar_forms(int plot_type);

// The points read (0 to 100) and the accounts read (0 to 49).
int point_count();
int account_count();

// Graphs 1 to 4 as their menu commands choose them.
void choose_graph(int16_t type);

// Account group k (menu item 666 + k, k from 0 to 4) of the accounts read: accounts 10k
// onwards, at most 10; none when the group lies beyond the accounts.
void choose_account_group(int16_t k);

// The pie of point index of the graph shown.
void open_pie(int16_t index);

// Graph kind PLOT_RANGE to PLOT_SENSITIVITY, as read last.
void choose_file_graph(int16_t kind);

// The ages of the range read (0 to RANGE_MAX_ROWS), and those of the plans compared.
int range_count();
int compare_count();
// The ages of the start years read, and the assumptions of the sensitivity.
int history_count();
int sensitivity_count();

// After a read: the type and titles that the read chose.
void take_selection(const PlotSelection& sel);

}  // namespace qm
