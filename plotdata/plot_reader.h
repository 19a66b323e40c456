#pragma once
// The plotter's side of plotinf.tmp: what a read keeps, and the read itself.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/winsys/handles.h"
#include "plotdata/plot_columns.h"

namespace qm {

constexpr const char* PLOT_FILE_NAME = "plotinf.tmp";

// What the reader holds. Longer lines are cut when stored, never split.
constexpr int PLOT_MAX_POINTS = 100;
constexpr int PLOT_MAX_ACCOUNTS = 49;  // every account the planner can write
constexpr std::size_t PLOT_TITLE_CHARS = 59;  // newline included
constexpr std::size_t PLOT_NAME_CHARS = 29;   // newline included
constexpr std::size_t PLOT_LINE_CHARS = 253;  // newline excluded: the part of a number line parsed

struct PlotData {
    int16_t plot_type_tmp = 0;
    std::string title1, title2, title3;                      // each ends with its newline
    float no_of_points = 0;                                  // after a read: the points actually read, 0 to 100
    int16_t no_of_accounts = 0;                              // after a read: 0 to 49
    std::array<std::string, PLOT_MAX_ACCOUNTS> accountname;  // each ends with its newline
    float accountamt[PLOT_MAX_POINTS][PLOT_MAX_ACCOUNTS] = {};
    float data[PLOT_MAX_POINTS][PLOT_COLUMNS] = {};
};

// The graph the plotter shows, as a read leaves it.
struct PlotSelection {
    int16_t plot_type = 0;
    int16_t zoomtmp = 0;
    std::string zoomtitle;
};

// The graph type the command line asks for: its first character when that is a digit
// from 1 to 4, otherwise 0 (the type is then the file's).
int16_t command_line_plot_type(const std::string& command_line);

// The graph title of plot types 1 to 5; nullptr for any other value.
const char* plot_type_title(int plot_type);

// Opens plotinf.tmp, else the command line text as a file name, else plotinf.tmp again,
// with a "FILE OPEN ERROR" box (owner `owner`) after each failure. Returns 1 when a file
// was read, 0 when none could be opened (then `pd` and `sel` are untouched).
int16_t read_datafile(PlotData& pd, PlotSelection& sel, const std::string& command_line, HWND owner = 0);

// Reads the file at path alone, without message boxes; the type is the file's. Returns 1
// when it was read, 0 when it cannot be opened (then `pd` and `sel` are untouched).
int16_t read_plot_file(const std::string& path, PlotData& pd, PlotSelection& sel);

}  // namespace qm
