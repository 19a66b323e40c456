// Graphs 7 to 9: the plans compared, the start years and the sensitivity on the canvas,
// and the window's menu items, start-up, value boxes, export options and tables for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "file_graph_data.h"
#include "plot_file.h"
#include "plot_fixture.h"
#include "plotter/export_options.h"
#include "plotter/file_graphs.h"
#include "plotter/graph_export.h"
#include "plotter/plot.h"
#include "plotter/plot_menu.h"
#include "plotter/value_box.h"
#include "plotter_window_fixture.h"
#include "range_file.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

bool shows(const RecordingCanvas& c, const std::string& text) {
    // The whole text has to match, leading blanks included, which is why legend labels are asked
    // for as " early.ret".
    const auto t = texts(c);
    return std::find(t.begin(), t.end(), text) != t.end();
}

// The points a pen of `colour` and `width` went to, in drawing order.
std::vector<Point> line_ends(const RecordingCanvas& c, Rgb colour, int width) {
    std::vector<Point> out;
    // logical[0] is where the pen stood and logical[1] where it went, so a line over n ages gives
    // n - 1 points and its first age is not among them. The width keeps out other lines drawn in
    // the same colour.
    for (const DrawCall& d : with_pen(c, DrawOp::LineTo, colour))
        if (d.pen.width == width) out.push_back(d.logical[1]);
    return out;
}

class FileGraphDrawing : public PlotFixture {};

// Each plan's line joins the ages it reaches at its net worth; the later plan's line
// begins at its first age, and the legend names the plans by their files.
TEST_F(FileGraphDrawing, EachPlanIsALineOverTheAgesItReaches) {
    plot.compare = two_plans();
    const RecordingCanvas c = draw(PLOT_COMPARE, 800);
    ASSERT_EQ(last_result_, 1);
    EXPECT_EQ(plot.miny, 0);
    EXPECT_EQ(plot.span, 450000);  // 300000 gives ten steps of 45000
    const std::vector<Point> early = line_ends(c, series_colour(0), 2);
    ASSERT_EQ(early.size(), 11u);
    // Entry i is the end of segment i, which lies at age i + 1 counted from 0; age 60 is on the
    // axis at xo.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(early[i], (Point{plot.xo + (i + 1) * plot.xtinc, plot_y(100000)})) << i;
    std::vector<Point> moves;
    for (const DrawCall& d : c.of(DrawOp::MoveTo)) moves.push_back(d.logical[0]);
    // The start of a line shows up only as a move. Age 63 is three steps from 60, so the later
    // plan has to begin at xo + 3 * xtinc and not at the axis.
    EXPECT_NE(std::find(moves.begin(), moves.end(), Point{plot.xo + 3 * plot.xtinc, plot_y(300000)}), moves.end());
    const std::vector<Point> late = line_ends(c, series_colour(1), 2);
    ASSERT_EQ(late.size(), 8u);  // ages 64 to 71
    EXPECT_EQ(late.front(), (Point{plot.xo + 4 * plot.xtinc, plot_y(300000)}));
    for (const char* text :
         {"NET WORTH OF EACH PLAN", " early.ret", " late plan.ret", "2 plans, ages 60 to 71", "60", "71"})
        EXPECT_TRUE(shows(c, text)) << text;
}

TEST_F(FileGraphDrawing, StartYearsFailedInTheirColourAndTheMedianBold) {
    plot.history = three_years();
    const RecordingCanvas c = draw(PLOT_HISTORY, 800);
    ASSERT_EQ(last_result_, 1);
    EXPECT_EQ(plot.span, 600000);  // 400000 gives ten steps of 60000
    // The years are drawn in file order: entries 0 to 10 belong to 1930 and 11 to 21 to 1931, so
    // 10 and 21 are the ends of the two lines at the last age.
    const std::vector<Point> succeeded = line_ends(c, HISTORY_SUCCEEDED, HISTORY_LINE_WIDTH);
    ASSERT_EQ(succeeded.size(), 22u);  // two years of eleven segments
    EXPECT_EQ(succeeded[10], (Point{plot.xo + 11 * plot.xtinc, plot_y(300000)}));
    EXPECT_EQ(succeeded[21], (Point{plot.xo + 11 * plot.xtinc, plot_y(400000)}));
    const std::vector<Point> failed = line_ends(c, HISTORY_FAILED, HISTORY_LINE_WIDTH);
    // 1929 has values for six ages, which makes five segments; the last one ends at age 70, five
    // steps from 65.
    ASSERT_EQ(failed.size(), 5u);  // ages 65 to 70: it stops after its failure
    EXPECT_EQ(failed.back(), (Point{plot.xo + 5 * plot.xtinc, plot_y(100000)}));
    const std::vector<Point> median = line_ends(c, HISTORY_MEDIAN, HISTORY_MEDIAN_WIDTH);
    ASSERT_EQ(median.size(), 11u);
    // From age 71 on 1929 has no value. The mean of the two years left would be 350000, yet the
    // median line has to stay at 300000.
    for (const Point& p : median) EXPECT_EQ(p.y, plot_y(300000));
    for (const char* text : {"NET WORTH BY START YEAR", "Historical success: 2 of 3 start years (66.7%)",
                             "1929 to 1931, stocks 62.5%", " Succeeded", " Failed", " Median"})
        EXPECT_TRUE(shows(c, text)) << text;
}

// Each bar runs from the base chance to the moved one, on an axis from 80 % to 96 %.
TEST_F(FileGraphDrawing, EachAssumptionsBarsRunFromTheBaseChanceToItsMoves) {
    plot.sensitivity = three_assumptions();
    const RecordingCanvas c = draw(PLOT_SENSITIVITY, 800);
    ASSERT_EQ(last_result_, 1);
    EXPECT_EQ(plot.miny, 80);
    EXPECT_EQ(plot.span, 16);
    // Places a percentage on the axis that starts at 80 and spans 16. The base of 90.02 lies
    // (90.02 - 80) / 16 = 0.626 of the way along.
    auto x_of = [](double percent) { return to_coord(plot.xo + (percent - 80) / 16 * plot.xaxisl); };
    const int base = x_of(90.02);
    // The colour tells which way the assumption was moved, not which way the chance went: for the
    // tax rate the move down raises the chance to 95, so that bar lies to the right of the base.
    // In row 2 both moves give 80, so both bars reach back to the left end of the axis.
    const struct {
        Rgb colour;
        int row;
        double percent;
    } bars[] = {{SENSITIVITY_DOWN, 0, 95}, {SENSITIVITY_UP, 0, 81},   {SENSITIVITY_DOWN, 1, 85},
                {SENSITIVITY_UP, 1, 94},   {SENSITIVITY_DOWN, 2, 80}, {SENSITIVITY_UP, 2, 80}};
    const std::vector<DrawCall> downs = with_brush(c, DrawOp::Rectangle, SENSITIVITY_DOWN);
    const std::vector<DrawCall> ups = with_brush(c, DrawOp::Rectangle, SENSITIVITY_UP);
    // The legend's swatches come first.
    ASSERT_EQ(downs.size(), 4u);
    // One swatch in the legend and one bar for each of the three assumptions. The counts are
    // asserted because the loop below indexes both lists.
    ASSERT_EQ(ups.size(), 4u);
    // Both start at 1 to skip the swatch.
    int down = 1, up = 1;
    const int rows_top = plot.yo - plot.yaxisl, row_height = plot.yaxisl / 3;
    for (const auto& b : bars) {
        const DrawCall& d = b.colour == SENSITIVITY_DOWN ? downs[down++] : ups[up++];
        // A bar may lie on either side of the base, so its ends are compared as minimum and
        // maximum. The right edge is one pixel further because a rectangle leaves out its right
        // column.
        EXPECT_EQ(std::min(d.logical[0].x, d.logical[1].x), std::min(base, x_of(b.percent))) << b.row;
        EXPECT_EQ(std::max(d.logical[0].x, d.logical[1].x), std::max(base, x_of(b.percent)) + 1) << b.row;
        // y grows downwards. Each bar has to lie strictly inside its own third of the plot height,
        // or it would run into the neighbouring row.
        EXPECT_GT(d.logical[0].y, rows_top + b.row * row_height) << b.row;
        EXPECT_LT(d.logical[1].y, rows_top + (b.row + 1) * row_height) << b.row;
    }
    // The labels from the top down, in the file's order.
    const DrawCall* first = text_call(c, "Tax rate +/-5 points");
    const DrawCall* last = text_call(c, "Living five years longer");
    // Both pointers are used below, and text_call gives null for a text that was not drawn.
    ASSERT_TRUE(first && last);
    EXPECT_LT(first->logical[0].y, last->logical[0].y);
    for (const char* text : {"CHANCE OF SUCCESS SENSITIVITY", "Base chance of success: 90.0%", "10000 paths, seed 11",
                             "80%", "96%", " Moved down", " Moved up"})
        EXPECT_TRUE(shows(c, text)) << text;
}

TEST_F(FileGraphDrawing, PrintingStopsWhenTheJobIsAborted) {
    plot.compare = two_plans();
    plot.history = three_years();
    plot.sensitivity = three_assumptions();
    for (const int kind : {PLOT_COMPARE, PLOT_HISTORY, PLOT_SENSITIVITY}) {
        // Answers that the job is aborted from the first time it is asked. The drawing then has to
        // return 0, where a finished one returns 1.
        aborted_ = [] { return true; };
        draw(kind);
        EXPECT_EQ(last_result_, 0) << kind;
    }
}

// Nothing read: a frame without lines, and nothing for the mouse.
TEST_F(FileGraphDrawing, NoDataDrawsAFrameOnly) {
    for (const int kind : {PLOT_COMPARE, PLOT_HISTORY, PLOT_SENSITIVITY}) {
        const RecordingCanvas c = draw(kind);
        // An empty graph still counts as drawn, so the result is 1 and not the 0 of an abort. The
        // point tested next lies inside the axes, so it is the lack of data that makes it nowhere.
        EXPECT_EQ(last_result_, 1) << kind;
        EXPECT_EQ(mouse_region(static_cast<int16_t>(kind), {plot.xo + 5, plot.yo - 5}), MOUSE_NOWHERE) << kind;
    }
}

// --- the one mapping of numbers, kinds, files and menu items ---

TEST(FileGraphTable, NumbersKindsFilesAndItems) {
    const struct {
        int number, kind;
        const char* file;
        int item;
    } expected[] = {{6, PLOT_RANGE, "plotrange.tmp", IDM_RANGE},
                    {7, PLOT_COMPARE, "plotcompare.tmp", IDM_COMPARE},
                    {8, PLOT_HISTORY, "plothistory.tmp", IDM_HISTORY},
                    {9, PLOT_SENSITIVITY, "plotsensitivity.tmp", IDM_SENSITIVITY}};
    ASSERT_EQ(file_graphs().size(), 4u);
    for (const auto& e : expected) {
        const FileGraph* g = file_graph_numbered(e.number);
        ASSERT_TRUE(g) << e.number;
        // Pointers are compared: the lookups by number, by kind and by command line all have to
        // lead to the same table entry. The blank after the number in the next check must not
        // matter.
        EXPECT_EQ(g, file_graph_of_kind(e.kind));
        EXPECT_EQ(g, file_graph_asked(std::to_string(e.number) + " "));
        EXPECT_STREQ(g->file_name, e.file);
        EXPECT_EQ(g->menu_id, e.item);
        EXPECT_EQ(graph_menu_item(e.kind), e.item);
    }
    // Types 1 to 5 are drawn from the plot data file and so have no entry here; 0 and 10 lie
    // outside the numbering.
    for (const int other : {0, 1, 5, 10}) EXPECT_FALSE(file_graph_numbered(other)) << other;
    EXPECT_FALSE(file_graph_asked(""));
    // The number counts only at the start of the command line, not after a file name.
    EXPECT_FALSE(file_graph_asked("plotinf.tmp 7"));
}

// --- the window ---

class FileGraphWindow : public PlotterWindow {
protected:
    std::vector<int> graph_items() const {
        std::vector<int> out;
        for (const auto& item : graphs_head()) out.push_back(item.first);
        return out;
    }
    // Presses the left button at p and returns the box's lines.
    std::vector<std::string> box_at(Point p) {
        // The move comes first because it sets the region under the mouse, plot.am_on_reg, before
        // the button goes down there.
        EXPECT_TRUE(ws_.mouse(h_, WM_MOUSEMOVE, p.x, p.y));
        EXPECT_TRUE(ws_.mouse(h_, WM_LBUTTONDOWN, p.x, p.y));
        ws_.pump();
        // Copied while the button is still down, so the result does not depend on what the release
        // does to the box.
        std::vector<std::string> lines = plot.box_lines;
        EXPECT_TRUE(ws_.mouse(h_, WM_LBUTTONUP, p.x, p.y));
        return lines;
    }
};

TEST_F(FileGraphWindow, EachNumberOpensItsGraphWithItsItemChecked) {
    write_plot_file("plotinf.tmp", {});
    // An item is in the menu only while its file can be read, so all four files are written to get
    // the full list checked below.
    write_range(RANGE_FILE_NAME);
    write_compare(COMPARE_FILE_NAME);
    write_history(HISTORY_FILE_NAME);
    write_sensitivity(SENSITIVITY_FILE_NAME);
    const struct {
        const char* command_line;
        int kind, item;
        const char* title;
    } cases[] = {{"7", PLOT_COMPARE, IDM_COMPARE, "Quillgraph - NET WORTH OF EACH PLAN"},
                 {"8 ", PLOT_HISTORY, IDM_HISTORY, "Quillgraph - NET WORTH BY START YEAR"},
                 {"9", PLOT_SENSITIVITY, IDM_SENSITIVITY, "Quillgraph - CHANCE OF SUCCESS SENSITIVITY"}};
    for (const auto& c : cases) {
        // plot is shared by all the rounds; without the reset a graph or data from the round
        // before could make this one pass.
        reset_plotter_state();
        ASSERT_NE(start(c.command_line), 0) << c.command_line;
        EXPECT_TRUE(ws_.messages.empty()) << c.command_line;
        EXPECT_EQ(plot.plot_type, c.kind) << c.command_line;
        EXPECT_TRUE(checked(c.item)) << c.command_line;
        EXPECT_FALSE(checked(IDM_NET_WORTH)) << c.command_line;
        EXPECT_EQ(ws_.GetWindowText(h_), c.title);
        // The graphs in their order right after "&Outgoing".
        EXPECT_EQ(graph_items(), (std::vector<int>{IDM_NET_WORTH, IDM_IN_OUT, IDM_INCOMING, IDM_OUTGOING, IDM_RANGE,
                                                   IDM_COMPARE, IDM_HISTORY, IDM_SENSITIVITY}));
        // Going to net worth and back shows that the check mark follows the graph chosen from the
        // menu and is not just set at the start.
        ASSERT_TRUE(ws_.choose_menu(h_, IDM_NET_WORTH));
        EXPECT_FALSE(checked(c.item));
        ASSERT_TRUE(ws_.choose_menu(h_, c.item));
        EXPECT_EQ(plot.plot_type, c.kind);
        EXPECT_TRUE(checked(c.item));
        ws_.DestroyWindow(h_);
    }
}

// A graph's file alone is enough to draw it; one that is missing is said, and the window
// shows the plot data file's graph without the item.
TEST_F(FileGraphWindow, ItsFileAloneIsEnoughAndAMissingOneIsSaid) {
    write_history(HISTORY_FILE_NAME);
    ASSERT_NE(start("8"), 0);
    EXPECT_TRUE(ws_.messages.empty());
    EXPECT_EQ(plot.plot_type, PLOT_HISTORY);
    ws_.DestroyWindow(h_);

    reset_plotter_state();
    // Type 3 is the incoming graph, the one the window has to fall back to when the compare file
    // is missing.
    write_plot_file("plotinf.tmp", {3, 6, 2});
    ASSERT_NE(start("7"), 0);
    ASSERT_EQ(ws_.messages.size(), 1u);
    EXPECT_EQ(ws_.messages[0].text, "cannot read plotcompare.tmp: No such file or directory");
    EXPECT_EQ(ws_.messages[0].caption, "FILE OPEN ERROR");
    EXPECT_EQ(plot.plot_type, PLOT_INCOMING);
    // GetMenuState gives -1 for an item the menu does not have, so the graph without a file is
    // left out and not merely greyed.
    EXPECT_EQ(ws_.GetMenuState(ws_.GetMenu(h_), IDM_COMPARE), -1);
    EXPECT_NE(ws_.GetMenuState(ws_.GetMenu(h_), IDM_HISTORY), -1);  // its file is there
    ws_.DestroyWindow(h_);

    reset_plotter_state();
    std::filesystem::remove("plotinf.tmp");
    // The start before this one left a message, which would spoil the count of one below.
    ws_.messages.clear();
    // With neither the graph's file nor the plot data file there is no window. The single message
    // names the file of the graph asked for, not plotinf.tmp.
    EXPECT_EQ(start("9"), 0);
    ASSERT_EQ(ws_.messages.size(), 1u);
    EXPECT_EQ(ws_.messages[0].text, "cannot read plotsensitivity.tmp: No such file or directory");
}

TEST_F(FileGraphWindow, TheValueBoxesNameThePlanTheStartYearOrTheAssumption) {
    write_compare(COMPARE_FILE_NAME);
    ASSERT_NE(start("7"), 0);
    // Nearer age 65 than 66, nearer the later plan's line than the early one's.
    const int x = plot.xo + 5 * plot.xtinc + plot.xtinc / 3;
    // 260000 is 40000 away from the later plan's line and 160000 from the early one's; at 150000
    // the distances are 150000 and 50000, so the early plan is named.
    EXPECT_EQ(box_at({x, plot_y(260000)}), (std::vector<std::string>{"late plan.ret", "Age 65", "$300,000"}));
    EXPECT_EQ(box_at({x, plot_y(150000)}), (std::vector<std::string>{"early.ret", "Age 65", "$100,000"}));
    // Where the later plan has no age, the early one is the only line.
    EXPECT_EQ(box_at({plot.xo + plot.xtinc, plot_y(300000)}),
              (std::vector<std::string>{"early.ret", "Age 61", "$100,000"}));
    ws_.DestroyWindow(h_);

    reset_plotter_state();
    write_history(HISTORY_FILE_NAME);
    ASSERT_NE(start("8"), 0);
    const int at_68 = plot.xo + 3 * plot.xtinc;
    // At 68 the year 1929 still has a value, two ages before it fails, and the box already tells
    // the age of the failure. Years that succeeded have no such line.
    EXPECT_EQ(box_at({at_68, plot_y(110000)}),
              (std::vector<std::string>{"Start year 1929", "Age 68", "$100,000", "Failed at age 70"}));
    EXPECT_EQ(box_at({at_68, plot_y(390000)}), (std::vector<std::string>{"Start year 1931", "Age 68", "$400,000"}));
    // The median runs along 1930's line: the start year is named.
    EXPECT_EQ(box_at({at_68, plot_y(300000)})[0], "Start year 1930");
    ws_.DestroyWindow(h_);

    reset_plotter_state();
    write_sensitivity(SENSITIVITY_FILE_NAME);
    ASSERT_NE(start("9"), 0);
    // The middle of the second row: one third of the height down from the top, plus half a row,
    // which is a sixth.
    const int row_2 = plot.yo - plot.yaxisl + plot.yaxisl / 3 + plot.yaxisl / 6;
    EXPECT_EQ(
        box_at({plot.xo + plot.xaxisl / 2, row_2}),
        (std::vector<std::string>{"Inflation rate +/-1 point", "Base 90.02%", "Moved down 85.00%", "Moved up 94.00%"}));
    // The same row but three pixels left of the value axis, so outside the bars' area.
    ASSERT_TRUE(ws_.mouse(h_, WM_MOUSEMOVE, plot.xo - 3, row_2));
    EXPECT_EQ(plot.am_on_reg, MOUSE_NOWHERE);
}

// Reread takes in a new file of the graph shown and keeps the graph.
TEST_F(FileGraphWindow, RereadTakesInTheNewFile) {
    write_plot_file("plotinf.tmp", {});
    write_compare(COMPARE_FILE_NAME);
    ASSERT_NE(start("7"), 0);
    CompareData three = two_plans();
    three.names.push_back("third.ret");
    // A row holds one value for each plan name, so the third name needs a third value in every
    // row.
    for (CompareRow& r : three.rows) r.worth.push_back(5);
    write_compare(COMPARE_FILE_NAME, three);
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_REREAD));
    EXPECT_EQ(plot.plot_type, PLOT_COMPARE);
    EXPECT_EQ(plot.compare.names.size(), 3u);
    // A broken file is not taken: the data read before stays.
    test::write_plot_file("plotcompare.tmp", {});
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_REREAD));
    EXPECT_EQ(plot.compare.names.size(), 3u);
    ws_.DestroyWindow(h_);

    // Started from its file alone, the graph is read again from it without a word about
    // the plot data file.
    reset_plotter_state();
    // Removed so that a reread which insisted on the plot data file would show up as a message.
    std::filesystem::remove("plotinf.tmp");
    write_history(HISTORY_FILE_NAME);
    ASSERT_NE(start("8"), 0);
    HistoryData more = three_years();
    // 1932 borrows the values of 1931 because a year needs as many of them as there are ages. The
    // year count going from 3 to 4 shows that the new file was read.
    more.years.push_back({1932, true, std::nullopt, more.years[2].worth});
    write_history(HISTORY_FILE_NAME, more);
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_REREAD));
    EXPECT_TRUE(ws_.messages.empty());
    EXPECT_EQ(plot.plot_type, PLOT_HISTORY);
    EXPECT_EQ(plot.history.years.size(), 4u);
}

// --- export ---

TEST(FileGraphExport, TypesSevenToNineReadTheirFileBesideTheDataFile) {
    TempWorkingDir dir;
    std::filesystem::create_directory("runs");
    const struct {
        const char* type;
        const char* refusal;
        void (*write)();
        int kind;
    } cases[] = {
        {"7", "cannot read the compare file 'runs/plotcompare.tmp': No such file or directory",
         [] { write_compare("runs/plotcompare.tmp"); }, PLOT_COMPARE},
        {"8", "cannot read the start-year file 'runs/plothistory.tmp': No such file or directory",
         [] { write_history("runs/plothistory.tmp"); }, PLOT_HISTORY},
        {"9", "cannot read the sensitivity file 'runs/plotsensitivity.tmp': No such file or directory",
         [] { write_sensitivity("runs/plotsensitivity.tmp"); }, PLOT_SENSITIVITY},
    };
    for (const auto& c : cases) {
        reset_plotter_state();
        ExportOptions o;
        std::string error;
        // runs/plotinf.tmp is not written in this test. Its path only tells the directory in which
        // the graph's own file is looked for.
        ASSERT_TRUE(parse_export_options({"--export", "g.png", "--type", c.type, "runs/plotinf.tmp"}, o, error))
            << error;
        // The first load has to fail while the file is missing. It is then written, and the same
        // options load it, so the refusal came from the file and not from the arguments.
        EXPECT_FALSE(load_plot_for(o, error));
        EXPECT_EQ(error, c.refusal);
        c.write();
        ASSERT_TRUE(load_plot_for(o, error)) << error;
        EXPECT_EQ(plot.plot_type, c.kind);

        ExportOptions pie;
        // This refusal comes from the parser, before a file is opened. These graphs have no point
        // of incoming and outgoing amounts to cut a pie from.
        EXPECT_FALSE(parse_export_options({"--print", "--type", c.type, "--pie", "2"}, pie, error));
        EXPECT_EQ(error, std::string("option --pie draws a pie of graph types 1 to 5, not type ") + c.type);
    }
}

TEST(FileGraphExport, TheTablesHoldWhatTheGraphsDraw) {
    reset_plotter_state();
    plot.compare = two_plans();
    // Four rows keep the expected text short and still reach age 63, the first with a value for
    // both plans. The ages before it have to give an empty field, not a 0.
    plot.compare.rows.resize(4);
    choose_file_graph(PLOT_COMPARE);
    EXPECT_EQ(plotted_series_csv(),
              "Age,early.ret,late plan.ret\n"
              "60.0,100000.00,\n61.0,100000.00,\n62.0,100000.00,\n63.0,100000.00,300000.00\n");

    plot.history = three_years();
    plot.history.ages.resize(1);
    // The values of each year are cut to one along with the ages, so the two lists keep the same
    // length. The median of 100000, 300000 and 400000 is 300000.
    for (HistoryFileYear& y : plot.history.years) y.worth.resize(1);
    choose_file_graph(PLOT_HISTORY);
    EXPECT_EQ(plotted_series_csv(), "Age,1929,1930,1931,Median\n65.0,100000.00,300000.00,400000.00,300000.00\n");

    plot.sensitivity = three_assumptions();
    // The comma in the label has to put the field in quotes, or the row would read as four
    // columns.
    plot.sensitivity.rows[0].label = "Tax, all of it";
    choose_file_graph(PLOT_SENSITIVITY);
    // Chances are stored as fractions and written as percentages with two decimals, so 0.9002
    // becomes 90.02. The base has no moves and stands in both columns.
    EXPECT_EQ(plotted_series_csv(),
              "Assumption,Moved down,Moved up\n"
              "Base chance of success,90.02,90.02\n"
              "\"Tax, all of it\",95.00,81.00\n"
              "Inflation rate +/-1 point,85.00,94.00\n"
              "Living five years longer,80.00,80.00\n");
}

// The window's Export... never writes over a file a graph is read from.
TEST(FileGraphExport, NeverWritesOverTheFilesItReads) {
    TempWorkingDir dir;
    reset_plotter_state();
    write_sensitivity(SENSITIVITY_FILE_NAME);
    const std::string before = [] {
        std::ifstream in(SENSITIVITY_FILE_NAME);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    std::string error;
    // The test has loaded nothing from this file, and the export is refused all the same, by its
    // name.
    EXPECT_FALSE(export_graph(SENSITIVITY_FILE_NAME, 600, 450, error));
    EXPECT_EQ(error, "cannot write plotsensitivity.tmp: the graph is read from it");
    std::ifstream in(SENSITIVITY_FILE_NAME);
    // Opening a file for output empties it, so the bytes are compared as well as the error: a
    // refusal that came after the opening would already have lost the data.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), before);
}

}  // namespace
}  // namespace qm::test
