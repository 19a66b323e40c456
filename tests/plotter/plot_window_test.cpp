/*
 * Drives the plotter's window through a headless window system and checks what it shows, which
 * menu items are checked and what it leaves in the global plot state. As a rule a test writes
 * plotinf.tmp, starts the window with a command line and pumps the messages, so that the first
 * paint sets the layout fields in plot. Mouse positions are then worked out from those fields, so
 * they must be read while the layout they describe is current. Painting happens when messages are
 * pumped, so recorded calls are cleared between an action and the pump to see what that action
 * brought about. Since plot outlives a window, a test that starts more than one resets it before
 * each start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/draw/recording_canvas.h"
#include "common/winsys/headless_platform.h"
#include "plot_file.h"
#include "range_file.h"
#include "plotter/plot.h"
#include "plotter/plot_menu.h"
#include "plotter/plot_state.h"
#include "plotter/plotutil.h"
#include "plotter/value_box.h"
#include "support/fake_printer.h"
#include "support/printer_config.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

// Strips blanks at both ends, so "  Age 62 " gives substr(2, 7 - 2 + 1), "Age 62". An empty or
// all-blank text gives "", and past that check find_last_not_of must find something.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The plotter window on the headless window system, in a working directory of its own,
// painting onto a recording canvas.
class PlotWindow : public ::testing::Test {
protected:
    // The state is global, so what an earlier test left in it has to go before a window is
    // started.
    void SetUp() override {
        reset_plotter_state();
        ws_.set_paint_canvas(&canvas_);
    }

    // The tests' braces fill PlotFile in order: type, points, accounts, worth_shift. {1, 12, 2,
    // -60000} is thus a type 1 file of 12 points and 2 accounts, every net worth lowered by 60000.
    HWND start(const std::string& command_line, const PlotFile& file = {}) {
        write_plot_file("plotinf.tmp", file);
        return start_without_file(command_line);
    }
    // Starts on whatever files the working directory holds. h_ becomes 0 when the plotter finds no
    // data, so callers check the result before using the window.
    HWND start_without_file(const std::string& command_line) {
        h_ = plotter_start(command_line);
        ws_.pump();
        return h_;
    }

    // The texts written by what happens in f (the window is painted afterwards).
    template <class F>
    std::vector<std::string> texts_after(F f) {
        // The recording is cleared after f and before the pump, so anything painted while f ran is
        // dropped. If f leaves nothing to repaint, the result is empty.
        f();
        canvas_.calls.clear();
        ws_.pump();
        std::vector<std::string> out;
        for (const DrawCall& d : canvas_.of(DrawOp::TextOut)) out.push_back(trimmed(d.text));
        return out;
    }
    // The texts of the window as it is painted now.
    std::vector<std::string> shown_texts() {
        // Invalidating first forces a paint even when the window is up to date.
        return texts_after([this] { ws_.InvalidateRect(h_); });
    }
    // Compares whole texts, so "Account 1" is not found in "Account 11". The texts were trimmed,
    // so t must have no blanks around it.
    static bool has(const std::vector<std::string>& texts, const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }

    bool move(int x, int y) { return ws_.mouse(h_, WM_MOUSEMOVE, x, y); }
    // Moves the pointer to the spot first, since the move is what sets the cursor, the capture and
    // plot.am_on_reg. Only the button message's result is returned.
    bool mouse(unsigned msg, int x, int y) {
        move(x, y);
        return ws_.mouse(h_, msg, x, y);
    }
    // Sends the four messages Windows sends for a double click, where the second press arrives as
    // WM_LBUTTONDBLCLK. The pump at the end paints the graph or pie just opened, so its layout can
    // be read at once.
    void double_click(int x, int y) {
        mouse(WM_LBUTTONDOWN, x, y);
        mouse(WM_LBUTTONUP, x, y);
        mouse(WM_LBUTTONDBLCLK, x, y);
        mouse(WM_LBUTTONUP, x, y);
        ws_.pump();
    }

    // The "&Graphs" popup as (id, text) pairs, separators as "-".
    std::vector<std::pair<int, std::string>> graphs_menu() const {
        // Separators keep their own id in the pair, so the expected lists also tell a 998
        // separator from a 0 one.
        std::vector<std::pair<int, std::string>> out;
        for (const MenuItem& item : ws_.window(h_)->menu->items().at(0).items)
            out.emplace_back(item.id, item.separator ? "-" : item.text);
        return out;
    }
    // Collects ids popup by popup in menu order, which is why the expected lists name the graph's
    // item before the bar or line item.
    std::vector<int> checked_items() const {
        std::vector<int> out;
        for (const auto& popup : ws_.window(h_)->menu->items())
            for (const MenuItem& item : popup.items)
                if (item.checked) out.push_back(item.id);
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the working directory is set up
    // before the window system and outlasts it.
    TempWorkingDir dir_;
    HeadlessPlatform ws_;
    RecordingCanvas canvas_;
    HWND h_ = 0;
};

// Group g, counted from 0, has id 666 + g, and a part-filled group still gets an item: 25 accounts
// make three, 666 to 668. Later groups are named by their full ten, so 15 accounts give "Accounts
// 11-20", while two accounts alone give "Accounts 1-2".
TEST_F(PlotWindow, MenuHoldsOneItemPerGroupOfTenAccounts) {
    using Items = std::vector<std::pair<int, std::string>>;
    const Items head = {{101, "&Net Worth"}, {102, "In&coming / Outgoing"}, {103, "&Incoming"}, {104, "&Outgoing"}};
    const Items tail = {{998, "-"}, {999, "Reread Datafile"}, {998, "-"}, {1, "&Print Graph"},
                        {110, "&Export..."}, {0, "-"}, {0, "-"}, {107, "E&xit"}, {0, "-"}, {108, "A&bout"}};
    const Items five_groups = {{998, "-"},           {666, "Accounts 1-10"},  {667, "Accounts 11-20"},
                               {668, "Accounts 21-30"}, {669, "Accounts 31-40"}, {670, "Accounts 41-50"}};
    // The separator before the account items belongs to them, so a file with one account adds
    // neither.
    const struct {
        int accounts;
        Items account_items;
    } cases[] = {
        {1, {}},
        {2, {{998, "-"}, {666, "Accounts 1-2"}}},
        {10, {{998, "-"}, {666, "Accounts 1-10"}}},
        {15, {{998, "-"}, {666, "Accounts 1-10"}, {667, "Accounts 11-20"}}},
        {20, {{998, "-"}, {666, "Accounts 1-10"}, {667, "Accounts 11-20"}}},
        {25, {{998, "-"}, {666, "Accounts 1-10"}, {667, "Accounts 11-20"}, {668, "Accounts 21-30"}}},
        {49, five_groups},
        {52, five_groups},  // more than the planner writes: the reader keeps 49
    };
    for (const auto& c : cases) {
        reset_plotter_state();
        ASSERT_NE(start("1", {1, 5, c.accounts}), 0);
        Items expected = head;
        expected.insert(expected.end(), c.account_items.begin(), c.account_items.end());
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(graphs_menu(), expected) << c.accounts << " accounts";
        // The window goes before the next round resets the state it works on.
        ws_.DestroyWindow(h_);
    }
}

// start counts from 0 and end is one past the last account shown. With 15 accounts, item 667
// covers indexes 10 to 14, which are Account 11 to Account 15, and zoomno is end - start = 5.
TEST_F(PlotWindow, AccountItemsShowTheirGroup) {
    ASSERT_NE(start("1", {1, 5, 15}), 0);
    ASSERT_TRUE(ws_.choose_menu(h_, 667));
    EXPECT_EQ(plot.plot_type, PLOT_ACCOUNTS);
    EXPECT_EQ(plot.zoomtmp, PLOT_ACCOUNTS);
    EXPECT_EQ(plot.zoomtitle, "Accounts");
    EXPECT_EQ(plot.start, 10);
    EXPECT_EQ(plot.end, 15);
    EXPECT_EQ(plot.zoomno, 5);
    EXPECT_EQ(checked_items(), (std::vector<int>{667, IDM_BAR}));
    const auto texts = shown_texts();
    EXPECT_TRUE(has(texts, "Account 11"));
    EXPECT_TRUE(has(texts, "Account 15"));
    EXPECT_FALSE(has(texts, "Account 10"));

    ASSERT_TRUE(ws_.choose_menu(h_, 666));
    // The first group is full, so its end is 10 and not the 15 accounts of the file.
    EXPECT_EQ(plot.end, 10);
    EXPECT_EQ(plot.zoomno, 10);
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_INCOMING));
    EXPECT_EQ(plot.plot_type, PLOT_INCOMING);
    EXPECT_EQ(plot.zoomtitle, "INCOMING");
    EXPECT_EQ(checked_items(), (std::vector<int>{IDM_INCOMING, IDM_BAR}));
}

// The last group of 49 accounts: Accounts 41-50 shows accounts 41 to 49 with their own
// balances (account a holds 1000 (a + 1) + 100 p at point p), their pie too.
TEST_F(PlotWindow, TheLastGroupOfFortyNineAccountsShowsItsOwnAccounts) {
    // 49 accounts fill four groups and leave nine for the fifth, so its end must stop at 49
    // although the item is labelled up to 50.
    ASSERT_NE(start("1", {1, 5, 49}), 0);
    ASSERT_TRUE(ws_.choose_menu(h_, 670));
    EXPECT_EQ(plot.start, 40);
    EXPECT_EQ(plot.end, 49);
    EXPECT_EQ(plot.zoomno, 9);
    const auto texts = shown_texts();
    EXPECT_TRUE(has(texts, "Account 41"));
    EXPECT_TRUE(has(texts, "Account 49"));
    EXPECT_FALSE(has(texts, "Account 40"));
    // The value axis is fitted to the group's largest balance, 49000 + 400 at the last
    // point: 0.494 x 10^5 gives trunc(5.434) = 5 steps of 10^4 x 1.5.
    EXPECT_FLOAT_EQ(plot.miny, 0);
    EXPECT_FLOAT_EQ(plot.span, 75000.0f);
    // Its pie at point 2: the nine balances 1000 (a + 1) + 200 for a = 40 to 48.
    ASSERT_TRUE(ws_.mouse(h_, WM_LBUTTONDBLCLK, plot.xo + 2 * plot.xtinc + 1, plot.yo - 1));
    ASSERT_EQ(plot.plot_type, PLOT_PIE);
    ws_.pump();
    // The two checks fit running totals: TotVal[1] holds the first balance, 41000 + 200 = 41200,
    // and TotVal[9] the sum of all nine, 405000 + 1800 = 406800.
    float total = 0;
    for (int a = 40; a < 49; ++a) total += 1000.0f * (a + 1) + 200.0f;
    EXPECT_FLOAT_EQ(plot.TotVal[9], total);
    EXPECT_FLOAT_EQ(plot.TotVal[1], 41200.0f);
}

TEST_F(PlotWindow, CommandLineChoosesTheGraphOnlyByADigitFromOneToFour) {
    // The file is of type 3 in every case, so a 3 in the result means that the command line did
    // not choose.
    const struct {
        const char* command_line;
        int16_t type;
        const char* title;
    } cases[] = {
        {"2", 2, "INCOMING / OUTGOING"},
        {"5", 3, "INCOMING"},              // not a graph type: the file's (7 asks for the plans compared)
        {"plotinf.tmp 1", 3, "INCOMING"},  // the planner's event bar: the file's
        {"", 3, "INCOMING"},
    };
    for (const auto& c : cases) {
        reset_plotter_state();
        ASSERT_NE(start(c.command_line, {3, 6, 2}), 0) << c.command_line;
        EXPECT_EQ(plot.plot_type, c.type) << c.command_line;
        EXPECT_EQ(plot.zoomtmp, c.type) << c.command_line;
        EXPECT_EQ(plot.zoomtitle, c.title) << c.command_line;
        // The ids of the first four graph items are 100 plus the graph type, so type 2 checks item
        // 102.
        EXPECT_EQ(checked_items(), (std::vector<int>{100 + c.type, IDM_BAR})) << c.command_line;
        EXPECT_TRUE(ws_.messages.empty()) << c.command_line;
        EXPECT_TRUE(has(shown_texts(), c.title)) << c.command_line;
        ws_.DestroyWindow(h_);
    }
}

TEST_F(PlotWindow, CommandLineIsTheSecondFileTried) {
    // Only mine.tmp exists here, so the attempt on plotinf.tmp fails with one message box and the
    // command line is then taken as a file name. The type 4 and the 6 points can only come from
    // that second file.
    write_plot_file("mine.tmp", {4, 6, 2});
    ASSERT_EQ(plotter_command_line({"mine.tmp"}), "mine.tmp");
    ASSERT_NE(start_without_file(plotter_command_line({"mine.tmp"})), 0);
    ASSERT_EQ(ws_.messages.size(), 1u);
    EXPECT_EQ(ws_.messages[0].text, "plotinf.tmp");
    EXPECT_EQ(ws_.messages[0].caption, "FILE OPEN ERROR");
    // The box is owned by the plotter's window, so the window already exists when the file is
    // read.
    EXPECT_EQ(ws_.messages[0].owner, h_);
    EXPECT_EQ(plot.plot_type, PLOT_OUTGOING);
    EXPECT_EQ(plot.pd.no_of_points, 6);
}

TEST_F(PlotWindow, WithoutAnyDataFileTheProgramEnds) {
    // Arguments are joined with a blank, and the whole line is then tried as one file name, the 3
    // included.
    EXPECT_EQ(plotter_command_line({"plotinf.tmp", "3"}), "plotinf.tmp 3");
    EXPECT_EQ(start_without_file("plotinf.tmp 3"), 0);
    // One box for each failed attempt: plotinf.tmp once, then the command line twice.
    ASSERT_EQ(ws_.messages.size(), 3u);
    EXPECT_EQ(ws_.messages[0].text, "plotinf.tmp");
    EXPECT_EQ(ws_.messages[1].text, "plotinf.tmp 3");
    EXPECT_EQ(ws_.messages[2].text, "plotinf.tmp 3");
    for (const ShownMessage& m : ws_.messages) {
        EXPECT_EQ(m.caption, "FILE OPEN ERROR");
        EXPECT_EQ(m.style & MB_ICONHAND, MB_ICONHAND);
    }
    EXPECT_TRUE(ws_.windows().empty());
    // Ending for want of data still gives exit status 0.
    EXPECT_EQ(plotter_main("plotinf.tmp 3"), 0);
}

TEST_F(PlotWindow, DoubleClickInsideThePlotAreaOpensThePieOfThatPoint) {
    ASSERT_NE(start("1", {1, 12, 2}), 0);
    const int xo = plot.xo, yo = plot.yo, xtinc = plot.xtinc;
    // The clicks below lie one pixel inside a column, which needs columns wider than that.
    ASSERT_GT(xtinc, 2);
    // Left of the value axis, on it, below the x axis, above the top: no pie.
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {xo - 1, yo - 10}, {xo, yo - 10}, {xo + 10, yo + 1}, {xo + 10, yo}, {xo + 10, yo - plot.yaxisl}}) {
        double_click(x, y);
        EXPECT_EQ(plot.plot_type, PLOT_NET_WORTH) << x << "," << y;
    }
    // Two full columns and one pixel to the right falls in column index 2, whose age is 60 + 2 =
    // 62.
    double_click(xo + 2 * xtinc + 1, yo - 10);  // the third year's column
    EXPECT_EQ(plot.plot_type, PLOT_PIE);
    // zoomtmp keeps the graph the pie was opened from, which is where the next double click
    // returns.
    EXPECT_EQ(plot.zoomtmp, PLOT_NET_WORTH);
    EXPECT_EQ(plot.zoomindex, 2);
    EXPECT_EQ(ws_.cursor(), Cursor::Arrow);
    EXPECT_EQ(ws_.GetCapture(), 0);
    EXPECT_TRUE(has(shown_texts(), "Age 62"));

    double_click(5, 5);  // anywhere on the pie: back to the graph
    EXPECT_EQ(plot.plot_type, PLOT_NET_WORTH);
    // One pixel short of the end of the twelfth column still counts as index 11, the last point.
    double_click(xo + 12 * xtinc - 1, yo - 10);  // the last column
    EXPECT_EQ(plot.zoomindex, 11);
}

TEST_F(PlotWindow, ValueAtTheAxisBottomIsItsLowestValue) {
    // The shift makes the net worth run from 30000 - 60000 = -30000 at the first point to 85000 -
    // 60000 = 25000 at the last, so the axis has to start below zero.
    ASSERT_NE(start("1", {1, 12, 2, -60000}), 0);
    ASSERT_LT(plot.miny, 0);
    const int x = plot.xo + 5, y = plot.yo;
    move(x, y);
    EXPECT_EQ(ws_.cursor(), Cursor::Cross);
    EXPECT_EQ(ws_.GetCapture(), h_);
    // Clearing here leaves only what the button press and the paint after it draw.
    canvas_.calls.clear();
    ASSERT_TRUE(ws_.mouse(h_, WM_LBUTTONDOWN, x, y));
    ws_.pump();
    // The box writes the value as the axis labels it, in its own bold font.
    const std::string expected = axis_money_text(plot.miny);
    ASSERT_EQ(expected.substr(0, 2), "-$");
    // The axis label carries the same text as the box, so only the font weight of 800 tells them
    // apart.
    std::vector<DrawCall> box;
    for (const DrawCall& d : canvas_.of(DrawOp::TextOut))
        if (d.text == expected && d.font.weight == 800) box.push_back(d);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].device[0], (Point{x + 1, y + 1}));
    EXPECT_EQ(box[0].font.height, plot.font_height - 4);
    EXPECT_EQ(box[0].font.weight, 800);
    EXPECT_EQ(box[0].bk_mode, BkMode::Opaque);

    // Released, the box leaves no trace: the window is painted again without it.
    ws_.mouse(h_, WM_LBUTTONUP, x, y);
    EXPECT_TRUE(ws_.window(h_)->needs_paint);
    // Nothing is done inside the call, so whatever is painted comes from the button's release
    // alone.
    const auto after = texts_after([] {});
    for (const DrawCall& d : canvas_.of(DrawOp::TextOut)) EXPECT_NE(d.font.weight, 800) << d.text;
    EXPECT_TRUE(has(after, expected));  // the axis label alone
    EXPECT_TRUE(has(after, "NET WORTH"));
    EXPECT_EQ(plot.am_on, 0);
    EXPECT_EQ(ws_.cursor(), Cursor::Arrow);
    EXPECT_EQ(ws_.GetCapture(), 0);
}

// With miny at 0 the value is the pointer's share of the axis height times span: bottom 0, middle
// half, top all of it. Both ends of the axis can be read here, whereas a double click on either
// opens no pie.
TEST_F(PlotWindow, ValueFollowsTheHeightOnTheAxis) {
    ASSERT_NE(start("1", {1, 12, 2}), 0);
    ASSERT_EQ(plot.miny, 0);
    const struct {
        int y;
        float value;
    } cases[] = {
        {plot.yo, 0},
        {plot.yo - plot.yaxisl, plot.span},
        {plot.yo - plot.yaxisl / 2, plot.span / 2},
    };
    // The press is not pumped inside the lambda, so the paint that shows the box falls into the
    // recorded part.
    for (const auto& c : cases) {
        const auto texts = texts_after([&] { mouse(WM_LBUTTONDOWN, plot.xo + 20, c.y); });
        EXPECT_TRUE(has(texts, axis_money_text(c.value))) << c.y;
        mouse(WM_LBUTTONUP, plot.xo + 20, c.y);
    }
    // Outside the plot area: an arrow, nothing captured, no box.
    const auto outside = texts_after([&] { mouse(WM_LBUTTONDOWN, plot.xo - 3, plot.yo - 5); });
    EXPECT_EQ(ws_.cursor(), Cursor::Arrow);
    EXPECT_EQ(ws_.GetCapture(), 0);
    EXPECT_EQ(plot.am_on, 0);
}

TEST_F(PlotWindow, PieSlicesAndTheValueListShowTheirValues) {
    // Point 2 has investments of 20000 + 2 x 1000 = 22000 and 500 tax-free. The small slice is 500
    // / 22500 of the circle, 8 degrees, and ends at 3 o'clock, so the second click stays only one
    // pixel above the centre line.
    ASSERT_NE(start("1", {1, 12, 2}), 0);
    double_click(plot.xo + 2 * plot.xtinc + 1, plot.yo - 10);
    ASSERT_EQ(plot.plot_type, PLOT_PIE);
    ASSERT_GT(plot.tRadius, 10);
    const int cx = plot.txo, cy = plot.tyo, r = plot.tRadius;

    // Just below 3 o'clock: the investments (22000 of 22500); just above: the tax-free part.
    move(cx + r / 2, cy + 2);
    EXPECT_EQ(plot.am_on_reg, MOUSE_ON_PIE);
    EXPECT_EQ(ws_.cursor(), Cursor::Cross);
    auto texts = texts_after([&] { ws_.mouse(h_, WM_LBUTTONDOWN, cx + r / 2, cy + 2); });
    EXPECT_TRUE(has(texts, "Investment Accounts"));
    EXPECT_TRUE(has(texts, "$22,000"));
    EXPECT_EQ(plot.dy, cy + 2 - plot.font_height);
    mouse(WM_LBUTTONUP, cx + r / 2, cy + 2);

    texts = texts_after([&] { mouse(WM_LBUTTONDOWN, cx + r / 2, cy - 1); });
    EXPECT_TRUE(has(texts, "Tax-free Accounts"));
    EXPECT_TRUE(has(texts, "$500"));
    mouse(WM_LBUTTONUP, cx + r / 2, cy - 1);

    // The second row of the value list.
    const int row_y = 2 * plot.texth + 1;
    move(plot.tx1 + 6, row_y);
    EXPECT_EQ(plot.am_on_reg, MOUSE_ON_VALUE_LIST);
    texts = texts_after([&] { ws_.mouse(h_, WM_LBUTTONDOWN, plot.tx1 + 6, row_y); });
    EXPECT_TRUE(has(texts, "$500"));
    mouse(WM_LBUTTONUP, plot.tx1 + 6, row_y);

    // Outside the pie and the list.
    move(cx - r - 5, cy);
    EXPECT_EQ(plot.am_on_reg, MOUSE_NOWHERE);
    EXPECT_EQ(ws_.cursor(), Cursor::Arrow);
    EXPECT_EQ(ws_.GetCapture(), 0);
}

TEST_F(PlotWindow, FormCommandsFromThePieReturnToTheGraph) {
    // The file is of type 1, but the command line's 2 wins, so the incoming and outgoing graph is
    // the one to come back to.
    ASSERT_NE(start("2", {1, 12, 2}), 0);
    EXPECT_EQ(plot.line_on, 0);
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_LINE));
    EXPECT_EQ(plot.line_on, 1);
    EXPECT_EQ(checked_items(), (std::vector<int>{IDM_IN_OUT, IDM_LINE}));

    double_click(plot.xo + plot.xtinc / 2 + 1, plot.yo - 10);
    ASSERT_EQ(plot.plot_type, PLOT_PIE);
    // One command does two things here: it leaves the pie and changes the form from line to bar.
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_BAR));
    EXPECT_EQ(plot.plot_type, PLOT_IN_OUT);
    EXPECT_EQ(plot.line_on, 0);
    EXPECT_EQ(checked_items(), (std::vector<int>{IDM_IN_OUT, IDM_BAR}));

    // Already in bar form: "&Bar Graph" still leaves the pie.
    double_click(plot.xo + plot.xtinc / 2 + 1, plot.yo - 10);
    ASSERT_EQ(plot.plot_type, PLOT_PIE);
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_BAR));
    EXPECT_EQ(plot.plot_type, PLOT_IN_OUT);
    EXPECT_EQ(plot.line_on, 0);
}

// The same gesture flips line_on both times, from 0 to 1 on the graph and back to 0 on the pie,
// where it also returns to the graph.
TEST_F(PlotWindow, RightDoubleClickTogglesTheFormAndLeavesThePie) {
    ASSERT_NE(start("1", {1, 12, 2}), 0);
    ASSERT_TRUE(ws_.mouse(h_, WM_RBUTTONDBLCLK, 10, 10));
    EXPECT_EQ(plot.line_on, 1);
    EXPECT_EQ(checked_items(), (std::vector<int>{IDM_NET_WORTH, IDM_LINE}));
    double_click(plot.xo + 3, plot.yo - 10);
    ASSERT_EQ(plot.plot_type, PLOT_PIE);
    ASSERT_TRUE(ws_.mouse(h_, WM_RBUTTONDBLCLK, 10, 10));
    EXPECT_EQ(plot.plot_type, PLOT_NET_WORTH);
    EXPECT_EQ(plot.line_on, 0);
    EXPECT_EQ(checked_items(), (std::vector<int>{IDM_NET_WORTH, IDM_BAR}));
}

TEST_F(PlotWindow, RereadReplacesTheDataAndKeepsTheGraph) {
    ASSERT_NE(start("2", {1, 12, 2}), 0);
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_LINE));
    // The new file names type 4, which must not replace the graph chosen by the user; only the
    // data changes.
    write_plot_file("plotinf.tmp", {4, 20, 2});
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_REREAD));
    EXPECT_EQ(plot.pd.no_of_points, 20);
    EXPECT_EQ(plot.plot_type, PLOT_IN_OUT);
    EXPECT_EQ(plot.zoomtmp, PLOT_IN_OUT);
    EXPECT_EQ(plot.zoomtitle, "INCOMING / OUTGOING");
    EXPECT_EQ(plot.line_on, 1);

    // All three attempts fail: three boxes, the data held stays.
    std::remove("plotinf.tmp");
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_REREAD));
    // Exactly three boxes in all also shows that the start and the first reread raised none.
    EXPECT_EQ(ws_.messages.size(), 3u);
    EXPECT_EQ(plot.pd.no_of_points, 20);
    EXPECT_EQ(plot.plot_type, PLOT_IN_OUT);
    EXPECT_TRUE(ws_.IsWindow(h_));
    EXPECT_TRUE(has(shown_texts(), "INCOMING / OUTGOING"));
}

TEST_F(PlotWindow, RereadKeepsThePieAndTheAccountGroup) {
    ASSERT_NE(start("1", {1, 8, 15}), 0);
    ASSERT_TRUE(ws_.choose_menu(h_, 667));
    double_click(plot.xo + 3, plot.yo - 10);
    ASSERT_EQ(plot.plot_type, PLOT_PIE);
    // Item 667 can reach up to account 20, so with 18 accounts in the new file its end moves from
    // 15 to 18.
    write_plot_file("plotinf.tmp", {1, 8, 18});
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_REREAD));
    EXPECT_EQ(plot.plot_type, PLOT_PIE);
    EXPECT_EQ(plot.zoomtmp, PLOT_ACCOUNTS);
    EXPECT_EQ(plot.zoomtitle, "Accounts");
    EXPECT_EQ(plot.start, 10);
    EXPECT_EQ(plot.end, 18);  // the group takes in the accounts it now holds
    EXPECT_TRUE(has(shown_texts(), "Account 18"));
}

TEST_F(PlotWindow, TinyWindowsNeverDivideByZero) {
    ASSERT_NE(start("1", {1, 12, 2}), 0);
    // Presses and double-clicks every third pixel, from just outside the client area to just past
    // its far edge. A double click that lands switches between graph and pie, and the pump lays
    // out the new view before the next one. There is nothing to compare: an integer division by
    // zero would normally bring the test program down.
    const auto poke_everywhere = [&](int w, int h) {
        ws_.resize(h_, w, h);
        ws_.InvalidateRect(h_);
        ws_.pump();
        for (int x = -2; x <= w + 2; x += 3) {
            for (int y = -2; y <= h + 2; y += 3) {
                mouse(WM_LBUTTONDOWN, x, y);
                mouse(WM_LBUTTONUP, x, y);
                mouse(WM_LBUTTONDBLCLK, x, y);
                ws_.pump();
            }
        }
    };
    for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {20, 10}, {60, 90}, {200, 40}})
        poke_everywhere(w, h);

    // Lines of 10 and characters of 5 in 80 x 70: the value axis and the columns have no length.
    canvas_.use_metrics({10, 0, 5});
    ws_.resize(h_, 80, 70);
    ws_.InvalidateRect(h_);
    ws_.pump();
    ASSERT_EQ(plot.yaxisl, 0);
    ASSERT_EQ(plot.xtinc, 0);
    // With an axis of length 0 the pointer's share of it cannot be worked out, and the box shows
    // the lowest value.
    EXPECT_TRUE(has(texts_after([&] { mouse(WM_LBUTTONDOWN, plot.xo, plot.yo); }), axis_money_text(plot.miny)));
    mouse(WM_LBUTTONUP, plot.xo, plot.yo);
    poke_everywhere(80, 70);
    // Zero text sizes test the divisions by line height and character width in the same way.
    canvas_.use_metrics({0, 0, 0});
    poke_everywhere(120, 90);
    EXPECT_TRUE(ws_.IsWindow(h_));
}

TEST_F(PlotWindow, PrintGraphPrintsWhatIsShownAndTheMouseReadsTheWindowAgain) {
    PrinterConfig config(dir_.path(), std::string("Office,fake,lpt1"));
    FakePrintSystem printer;
    ASSERT_NE(start("1", {1, 12, 2}), 0);
    double_click(plot.xo + 2 * plot.xtinc + 1, plot.yo - 10);
    ASSERT_EQ(plot.plot_type, PLOT_PIE);
    // Kept from the window's own layout, to compare after printing has laid the pie out for the
    // page.
    const int txo = plot.txo, texth = plot.texth;
    ASSERT_TRUE(ws_.choose_menu(h_, IDM_PRINT));
    ASSERT_EQ(printer.docs.size(), 1u);
    EXPECT_EQ(printer.docs[0].name, "Graph");
    EXPECT_TRUE(printer.docs[0].ended);
    bool age_printed = false;
    for (const DrawCall& d : printer.docs[0].calls) age_printed = age_printed || d.text == "Age 62";
    EXPECT_TRUE(age_printed);
    EXPECT_TRUE(ws_.messages.empty());
    EXPECT_EQ(plot.printerisup, 0);
    EXPECT_TRUE(ws_.IsWindowEnabled(h_));
    // The page's layout (printer dots) is gone again.
    EXPECT_EQ(plot.txo, txo);
    EXPECT_EQ(plot.texth, texth);
    ASSERT_TRUE(ws_.press_shortcut(h_, "Ctrl+P"));
    EXPECT_EQ(printer.docs.size(), 2u);
}

TEST_F(PlotWindow, AboutBoxEndsOnAnyKeyOrButton) {
    ASSERT_NE(start("1"), 0);
    for (unsigned msg : {WM_KEYDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_CLOSE}) {
        HWND about = 0;
        // The handler acts while the box is open. It finds the plotter's window disabled, and the
        // window must be enabled again once the box has ended.
        ws_.on_dialog("about", [&](HeadlessPlatform& p, HWND dlg) {
            about = dlg;
            EXPECT_EQ(p.title(dlg), " About the Quillgraph");
            EXPECT_FALSE(p.IsWindowEnabled(h_));
            if (msg == WM_KEYDOWN)
                p.key(dlg, 'A');
            else if (msg == WM_CLOSE)
                p.close_window(dlg);
            else
                p.mouse(dlg, msg, 3, 3);
        });
        ASSERT_TRUE(ws_.choose_menu(h_, IDM_ABOUT));
        EXPECT_TRUE(ws_.ended(about)) << msg;
        EXPECT_TRUE(ws_.IsWindowEnabled(h_));
    }
}

// One round leaves by the menu and the other by Ctrl+Q; both must destroy the window and post a
// quit with code 0.
TEST_F(PlotWindow, ExitAndItsShortcutEndTheProgram) {
    for (const bool by_keys : {false, true}) {
        reset_plotter_state();
        ASSERT_NE(start("1"), 0);
        ASSERT_TRUE(by_keys ? ws_.press_shortcut(h_, "Ctrl+Q") : ws_.choose_menu(h_, IDM_EXIT));
        EXPECT_FALSE(ws_.IsWindow(h_));
        EXPECT_TRUE(ws_.quit_posted());
        EXPECT_EQ(ws_.quit_code(), 0);
        // A quit is already posted, so the loop must return by itself; otherwise the test would
        // hang here.
        ws_.MessageLoop();
    }
}

// Several plotter windows can be told apart: each title names the graph it shows, as the
// graph names itself above its frame.
TEST_F(PlotWindow, TheWindowTitleNamesTheGraphShown) {
    ASSERT_NE(start("2", {1, 12, 2}), 0);
    // The steps build on each other and must stay in order: the pie is opened from the net worth
    // graph and keeps its title, and the reread keeps the accounts graph chosen before it. Click
    // positions are read when a step runs, not when the table is built.
    const struct {
        const char* step;
        std::function<void()> act;
        const char* graph;
    } steps[] = {
        {"start", [] {}, "INCOMING / OUTGOING"},
        {"Net Worth", [this] { ws_.choose_menu(h_, IDM_NET_WORTH); }, "NET WORTH"},
        {"pie", [this] { double_click(plot.xo + 2 * plot.xtinc + 1, plot.yo - 10); }, "NET WORTH"},
        {"accounts", [this] { ws_.choose_menu(h_, IDM_ACCOUNTS); }, "Accounts"},
        {"reread", [this] { ws_.choose_menu(h_, IDM_REREAD); }, "Accounts"},
        {"Outgoing", [this] { ws_.choose_menu(h_, IDM_OUTGOING); }, "OUTGOING"},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(ws_.title(h_), std::string("Quillgraph - ") + s.graph) << s.step;
        EXPECT_TRUE(has(shown_texts(), s.graph)) << s.step;
    }
    // A file of type 5 is drawn as the accounts graph.
    ws_.DestroyWindow(h_);
    reset_plotter_state();
    ASSERT_NE(start("", {5, 12, 2}), 0);
    EXPECT_EQ(ws_.title(h_), "Quillgraph - Accounts");
    ws_.DestroyWindow(h_);
    reset_plotter_state();
    // The range file has to be there before the start, as graph 6 is drawn from it.
    write_range(RANGE_FILE_NAME);
    ASSERT_NE(start("6"), 0);
    EXPECT_EQ(ws_.title(h_), "Quillgraph - NET WORTH RANGE");
}

}  // namespace
}  // namespace qm::test
