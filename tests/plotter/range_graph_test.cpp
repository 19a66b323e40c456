// The net worth range: its bands, median, labels and titles on the canvas, and the
// window's menu item, start-up, value box and export options for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "plot_file.h"
#include "plot_fixture.h"
#include "plotter/export_options.h"
#include "plotter/plot.h"
#include "plotter/plot_menu.h"
#include "plotter/value_box.h"
#include "plotter_window_fixture.h"
#include "range_file.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

// Puts rows straight into plot.range, with no file involved, and checks the calls that drawing the
// range leaves on a recording canvas.
class RangeGraph : public PlotFixture {
protected:
    // The fill of `colour` in device column x, if there is one.
    static std::optional<DrawCall> column_fill(const RecordingCanvas& c, Rgb colour, int x) {
        // The bands are recorded as fills one column wide, the right edge not included: column x
        // runs from x to x + 1. A wider fill of the same colour is not matched.
        for (const DrawCall& d : c.of(DrawOp::FillRect))
            if (d.fill == colour && d.logical[0].x == x && d.logical[1].x == x + 1) return d;
        return std::nullopt;
    }
};

// Each band fills every device column between its two percentiles, straight between the
// ages, and the median joins the ages' medians.
TEST_F(RangeGraph, BandsLieBetweenTheirPercentilesAtEveryColumn) {
    // Four ages rising by 20000 each, so the last has 3 * 20000 = 60000 added and its 90th
    // percentile is 360000. The lowest value is -50000 at the first age. The axis has to take in
    // both.
    plot.range = range_data({4, -50000, 0, 100000, 150000, 300000, 20000});
    const RecordingCanvas c = draw(PLOT_RANGE);
    ASSERT_EQ(last_result_, 1);
    EXPECT_LT(plot.miny, -50000);
    EXPECT_GE(plot.miny + plot.span, 360000);
    const struct {
        Rgb colour;
        float lower, upper;
    } bands[] = {{RANGE_OUTER_BAND, -50000, 300000}, {RANGE_INNER_BAND, 0, 150000}};
    for (const auto& b : bands) {
        for (const int x : {plot.xo, plot.xo + plot.xtinc / 2, plot.xo + 2 * plot.xtinc + 3, plot.xo + 3 * plot.xtinc}) {
            // The rise at column x, in steps of one age. Half a step from the axis it is about
            // 10000, which puts the top of the outer band near 310000 there and its bottom near
            // -40000.
            const float up = 20000.0f * static_cast<float>(x - plot.xo) / static_cast<float>(plot.xtinc);
            const std::optional<DrawCall> fill = column_fill(c, b.colour, x);
            ASSERT_TRUE(fill) << x;
            EXPECT_NEAR(fill->logical[0].y, plot_y(b.upper + up), 1) << x;
            // The lower edge of a fill is not included, hence one more than the row of the lower
            // percentile.
            EXPECT_NEAR(fill->logical[1].y, plot_y(b.lower + up) + 1, 1) << x;
        }
        // The bands end exactly at the first and the last age, with nothing one column further out
        // on either side.
        EXPECT_FALSE(column_fill(c, b.colour, plot.xo - 1));
        EXPECT_FALSE(column_fill(c, b.colour, plot.xo + 3 * plot.xtinc + 1));
    }
    std::vector<Point> median;
    // Of each segment the end point is kept. Four ages give three segments, and the last ends at
    // 100000 + 60000 = 160000.
    for (const DrawCall& d : with_pen(c, DrawOp::LineTo, series_colour(0))) median.push_back(d.logical[1]);
    ASSERT_EQ(median.size(), 3u);
    EXPECT_EQ(median[2], (Point{plot.xo + 3 * plot.xtinc, plot_y(160000)}));
}

TEST_F(RangeGraph, NamesTheChanceThePathsAndTheAges) {
    // Twelve ages from 60, so the last label is 71. The chance of 0.573, the 1000 paths and the
    // seed 11 are set by range_data.
    plot.range = range_data({12});
    // Wide enough beside the legend for every age to be labelled.
    const auto t = texts(draw(PLOT_RANGE, 800));
    for (const char* shown : {"NET WORTH RANGE", "Chance of success: 57.3%", "1000 paths, seed 11",
                              " 10% to 90%", " 25% to 75%", " Median", "60", "71"})
        EXPECT_NE(std::find(t.begin(), t.end(), shown), t.end()) << shown;
    // The plot data file's titles belong to one run, not to the range.
    EXPECT_EQ(std::find(t.begin(), t.end(), "File: plan.ret"), t.end());
}

// A single age still shows its band across one point's width; no age draws a frame only.
TEST_F(RangeGraph, OneAgeOrNone) {
    plot.range = range_data({1});
    RecordingCanvas c = draw(PLOT_RANGE);
    EXPECT_TRUE(column_fill(c, RANGE_OUTER_BAND, plot.xo + plot.xtinc));
    // The same state is drawn again without rows: drawing still succeeds, but no outer band is
    // filled.
    plot.range.rows.clear();
    c = draw(PLOT_RANGE);
    EXPECT_EQ(last_result_, 1);
    for (const DrawCall& d : c.of(DrawOp::FillRect)) EXPECT_NE(d.fill, RANGE_OUTER_BAND);
}

TEST_F(RangeGraph, PrintingStopsWhenTheJobIsAborted) {
    plot.range = range_data({5});
    int asked = 0;
    // Lets the first question pass and aborts at the second, so the drawing is stopped after it
    // has begun. It then returns 0 and never gets to the inner band.
    aborted_ = [&] { return ++asked == 2; };
    const RecordingCanvas c = draw(PLOT_RANGE);
    EXPECT_EQ(last_result_, 0);
    for (const DrawCall& d : c.of(DrawOp::FillRect)) EXPECT_NE(d.fill, RANGE_INNER_BAND);
}

// --- the window ---

using RangeWindow = PlotterWindow;

TEST_F(RangeWindow, SixOpensTheRangeWithItsMenuItemChecked) {
    write_plot_file("plotinf.tmp", {});
    write_range(RANGE_FILE_NAME);
    ASSERT_NE(start("6"), 0);
    EXPECT_TRUE(ws_.messages.empty());
    EXPECT_EQ(plot.plot_type, PLOT_RANGE);
    const std::vector<std::pair<int, std::string>> head = {{101, "&Net Worth"},
                                                           {102, "In&coming / Outgoing"},
                                                           {103, "&Incoming"},
                                                           {104, "&Outgoing"},
                                                           {IDM_RANGE, "Net worth &range"}};
    EXPECT_EQ(graphs_head(), head);
    EXPECT_TRUE(checked(IDM_RANGE));
    EXPECT_FALSE(checked(IDM_NET_WORTH));

    // Switching away and back has to move the check mark, so both items are looked at each time.
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_NET_WORTH));
    EXPECT_EQ(plot.plot_type, PLOT_NET_WORTH);
    EXPECT_FALSE(checked(IDM_RANGE));
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_RANGE));
    EXPECT_EQ(plot.plot_type, PLOT_RANGE);
    EXPECT_TRUE(checked(IDM_RANGE));
    EXPECT_FALSE(checked(IDM_NET_WORTH));
}

// The range has neither a line nor a bar form: both Type items are grey and unticked
// while it is shown, and a right double-click changes no form; another graph gives them
// back with the form it is drawn in.
TEST_F(RangeWindow, TheTypeMenuIsGreyWhileTheRangeIsShown) {
    write_plot_file("plotinf.tmp", {});
    write_range(RANGE_FILE_NAME);
    ASSERT_NE(start("6"), 0);
    const HMENU menu = ws_.GetMenu(h_);
    auto state = [&](int id) { return ws_.GetMenuState(menu, id); };
    EXPECT_EQ(state(IDM_LINE), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(state(IDM_BAR), static_cast<int>(MF_GRAYED));
    EXPECT_FALSE(ws_.choose_menu(h_, IDM_BAR));
    const int16_t form = plot.line_on;
    ASSERT_TRUE(ws_.mouse(h_, WM_RBUTTONDBLCLK, plot.xo + 5, plot.yo - 5));
    EXPECT_EQ(plot.line_on, form);
    EXPECT_EQ(state(IDM_LINE), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(state(IDM_BAR), static_cast<int>(MF_GRAYED));

    ASSERT_TRUE(ws_.choose_menu(h_, IDM_NET_WORTH));
    EXPECT_EQ(state(IDM_LINE), static_cast<int>(MF_UNCHECKED | MF_ENABLED));
    EXPECT_EQ(state(IDM_BAR), static_cast<int>(MF_CHECKED | MF_ENABLED));
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_LINE));
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_RANGE));
    EXPECT_EQ(state(IDM_LINE), static_cast<int>(MF_GRAYED));
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_OUTGOING));
    EXPECT_EQ(state(IDM_LINE), static_cast<int>(MF_CHECKED | MF_ENABLED));
    EXPECT_EQ(state(IDM_BAR), static_cast<int>(MF_UNCHECKED | MF_ENABLED));
}

TEST_F(RangeWindow, TheRangeAloneIsEnoughAndAMissingRangeIsSaid) {
    write_range(RANGE_FILE_NAME);
    // The space after the 6 is on purpose: the command line has to be understood with it.
    ASSERT_NE(start("6 "), 0);
    EXPECT_TRUE(ws_.messages.empty());
    EXPECT_EQ(plot.plot_type, PLOT_RANGE);
    // The window is closed before the shared state is reset, as it still works on that state.
    ws_.DestroyWindow(h_);

    reset_plotter_state();
    std::filesystem::remove(RANGE_FILE_NAME);
    // A data file of its own type but no range file: the window opens all the same, says what is
    // missing, shows the file's graph and leaves the range out of its menu.
    write_plot_file("plotinf.tmp", {3, 6, 2});
    ASSERT_NE(start("6"), 0);
    ASSERT_EQ(ws_.messages.size(), 1u);
    EXPECT_EQ(ws_.messages[0].text, "cannot read plotrange.tmp: No such file or directory");
    EXPECT_EQ(ws_.messages[0].caption, "FILE OPEN ERROR");
    EXPECT_EQ(plot.plot_type, PLOT_INCOMING);  // the file's
    EXPECT_EQ(ws_.GetMenuState(ws_.GetMenu(h_), IDM_RANGE), -1);
    ws_.DestroyWindow(h_);

    reset_plotter_state();
    // With neither file there is nothing to show, so no window opens. The old message is cleared
    // first so that the count is this start's alone.
    std::filesystem::remove("plotinf.tmp");
    ws_.messages.clear();
    EXPECT_EQ(start("6"), 0);
    EXPECT_EQ(ws_.messages.size(), 1u);
}

// Without a range file the window is as it always was; with one, its item is there.
TEST_F(RangeWindow, OtherGraphsOfferTheRangeWhenThereIsOne) {
    write_plot_file("plotinf.tmp", {});
    ASSERT_NE(start("1"), 0);
    // Four graphs before the separator; the range becomes the fifth once its file exists, although
    // the window still opens on the graph asked for.
    EXPECT_EQ(graphs_head().size(), 4u);
    ws_.DestroyWindow(h_);
    reset_plotter_state();
    write_range(RANGE_FILE_NAME);
    ASSERT_NE(start("1"), 0);
    EXPECT_EQ(plot.plot_type, PLOT_NET_WORTH);
    EXPECT_EQ(graphs_head().back().first, IDM_RANGE);
    EXPECT_TRUE(checked(IDM_NET_WORTH));
}

TEST_F(RangeWindow, TheValueBoxShowsTheNearestAgeAndItsPercentiles) {
    // Age 63 is the fourth row, so 3 * 1000 is added: 440000 becomes 443,000, 130000 becomes
    // 133,000 and -2500 becomes 500.
    write_range(RANGE_FILE_NAME, {12, -2500, 0, 130000, 270000, 440000, 1000});
    ASSERT_NE(start("6"), 0);
    const int x = plot.xo + 3 * plot.xtinc + plot.xtinc / 3;  // nearer age 63 than 64
    const int y = plot.yo - plot.yaxisl / 2;
    ASSERT_TRUE(ws_.mouse(h_, WM_MOUSEMOVE, x, y));
    EXPECT_EQ(plot.am_on_reg, MOUSE_ON_RANGE);
    // Forgets the earlier paints, so that the lines looked for below can only come from drawing
    // the value box.
    canvas_.calls.clear();
    ASSERT_TRUE(ws_.mouse(h_, WM_LBUTTONDOWN, x, y));
    ws_.pump();
    EXPECT_EQ(plot.box_lines,
              (std::vector<std::string>{"Age 63", "p90 $443,000", "p50 $133,000", "p10 $500"}));
    for (const std::string& line : plot.box_lines) EXPECT_NE(text_call(canvas_, line), nullptr) << line;
    ASSERT_TRUE(ws_.mouse(h_, WM_LBUTTONUP, x, y));
    EXPECT_EQ(plot.am_on, 0);

    // Left of the axis there is nothing to read; a double-click opens no pie.
    ASSERT_TRUE(ws_.mouse(h_, WM_MOUSEMOVE, plot.xo - 3, y));
    // Three pixels left of the axis is already outside, so no region is reported.
    EXPECT_EQ(plot.am_on_reg, MOUSE_NOWHERE);
    ASSERT_TRUE(ws_.mouse(h_, WM_LBUTTONDBLCLK, x, y));
    EXPECT_EQ(plot.plot_type, PLOT_RANGE);
}

// --- export ---

TEST(RangeExport, TypeSixReadsTheRangeBesideTheDataFile) {
    TempWorkingDir dir;
    reset_plotter_state();
    ExportOptions o;
    std::string error;
    // The data file is named with a directory but need not exist to be parsed. The range file is
    // looked for in that same directory, so "runs/plotinf.tmp" leads to "runs/plotrange.tmp".
    ASSERT_TRUE(parse_export_options({"--export", "g.png", "--type", "6", "runs/plotinf.tmp"}, o, error)) << error;
    EXPECT_FALSE(load_plot_for(o, error));
    EXPECT_EQ(error, "cannot read the range file 'runs/plotrange.tmp': No such file or directory");
    std::filesystem::create_directory("runs");
    write_range("runs/plotrange.tmp");
    ASSERT_TRUE(load_plot_for(o, error)) << error;  // no plot data file needed
    EXPECT_EQ(plot.plot_type, PLOT_RANGE);
    EXPECT_EQ(range_count(), 12);

    ExportOptions pie;
    // Refused while parsing, before any file is opened, because the range has no pie and no
    // accounts to show. A fresh set of options keeps the earlier ones out of it.
    EXPECT_FALSE(parse_export_options({"--export", "g.png", "--type", "6", "--pie", "2"}, pie, error));
    EXPECT_EQ(error, "option --pie draws a pie of graph types 1 to 5, not type 6");
    EXPECT_FALSE(parse_export_options({"--export", "g.png", "--type", "6", "--accounts", "0"}, pie, error));
}

}  // namespace
}  // namespace qm::test
