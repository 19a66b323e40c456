#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot_fixture.h"

namespace qm::test {
namespace {

class Graph : public PlotFixture {
protected:
    // Distinct values that never repeat or touch 0.
    static void fill_columns(int n) {
        points(n);
        for (int p = 0; p < n; ++p) {
            for (int c = 1; c < PLOT_COLUMNS; ++c) plot.pd.data[p][c] = 1000.0f * (p + 1) + 10.0f * c;
        }
    }

    // The points of series k in line form: move and line calls with its 2-pixel pen.
    static std::vector<DrawCall> line_calls(const RecordingCanvas& c, int k) {
        std::vector<DrawCall> out;
        for (const DrawCall& d : c.calls) {
            if ((d.op == DrawOp::MoveTo || d.op == DrawOp::LineTo) && d.pen.colour == series_colour(k) &&
                d.pen.width == 2)
                out.push_back(d);
        }
        return out;
    }

    // The bars drawn at point p, in drawing order, as series numbers.
    static std::vector<int> bar_order(const RecordingCanvas& c, int p) {
        std::vector<int> order;
        for (const DrawCall& d : c.of(DrawOp::Rectangle)) {
            if (d.pen.colour != lpColor[LP_BLACK] || d.logical[0].x != plot.xo + p * plot.xtinc) continue;
            for (int k = 0; k < 10; ++k) {
                if (d.brush.colour == series_colour(k)) order.push_back(k);
            }
        }
        return order;
    }
};

TEST_F(Graph, FlowGraphsLeaveOutTheClosingPoint) {
    struct Case {
        int type, series, count, xtinc;
    };
    // 30 points, 600 wide. The legend of " Incoming" fits into a quarter of the width
    // beside the plot: xtinc = (legend box left 467 - 11 - 143) / 29. The others do not,
    // even in two thirds of the type, and stand below: xtinc = (600 - 22 - 143) / count.
    const Case cases[] = {
        {PLOT_NET_WORTH, 6, 30, 14}, {PLOT_IN_OUT, 2, 29, 10}, {PLOT_INCOMING, 4, 29, 15}, {PLOT_OUTGOING, 6, 29, 15}};
    fill_columns(30);
    for (const Case& k : cases) {
        plot.line_on = 1;
        RecordingCanvas lines = draw(k.type);
        EXPECT_EQ(plot.xo, 143);
        EXPECT_EQ(plot.xtinc, k.xtinc) << k.type;
        EXPECT_EQ(plot.xaxisl, k.count * k.xtinc) << k.type;
        EXPECT_EQ(plot.zoomno, k.series) << k.type;
        for (int s = 0; s < k.series; ++s) {
            const std::vector<DrawCall> calls = line_calls(lines, s);
            ASSERT_EQ(static_cast<int>(calls.size()), k.count) << "type " << k.type << " series " << s;
            EXPECT_EQ(calls.back().logical[1].x, 143 + (k.count - 1) * k.xtinc);
        }
        EXPECT_EQ(static_cast<int>(with_pen(lines, DrawOp::LineTo, lpColor[LP_GRID]).size()), 11 + k.count);

        plot.line_on = 0;
        RecordingCanvas bars = draw(k.type);
        for (int s = 0; s < k.series; ++s) {
            int drawn = 0;
            for (const DrawCall& d : with_brush(bars, DrawOp::Rectangle, series_colour(s))) {
                if (d.pen.colour == lpColor[LP_BLACK]) ++drawn;
            }
            EXPECT_EQ(drawn, k.count) << "type " << k.type << " series " << s;
        }
    }
}

TEST_F(Graph, SeriesColumnsFollowTheirType) {
    fill_columns(3);
    plot.line_on = 1;
    struct Case {
        int type;
        std::vector<int> columns;
    };
    const Case cases[] = {{PLOT_NET_WORTH, {6, 1, 2, 3, 4, 5}},
                          {PLOT_IN_OUT, {7, 11}},
                          {PLOT_INCOMING, {7, 8, 9, 10}},
                          {PLOT_OUTGOING, {11, 12, 14, 19, 13, 15}}};
    for (const Case& k : cases) {
        RecordingCanvas c = draw(k.type);
        for (std::size_t s = 0; s < k.columns.size(); ++s) {
            EXPECT_EQ(line_calls(c, static_cast<int>(s))[0].logical[0].y, plot_y(plot.pd.data[0][k.columns[s]]))
                << "type " << k.type << " series " << s;
        }
    }
}

TEST_F(Graph, NeighbouringZerosAreNotJoined) {
    points(6);
    column(6, {5000, 0, 0, 7000, 8000, 8000});
    plot.line_on = 1;
    RecordingCanvas c = draw(PLOT_NET_WORTH);
    const std::vector<DrawCall> calls = line_calls(c, 0);
    const DrawOp want[] = {DrawOp::MoveTo, DrawOp::LineTo, DrawOp::MoveTo,
                           DrawOp::MoveTo, DrawOp::LineTo, DrawOp::LineTo};
    ASSERT_EQ(calls.size(), 6u);
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(calls[p].op, want[p]) << p;
        EXPECT_EQ(calls[p].logical.back().x, plot.xo + p * plot.xtinc) << p;
    }
    EXPECT_EQ(calls[1].logical[0].x, plot.xo);                   // 5000 down to 0
    EXPECT_EQ(calls[4].logical[0].x, plot.xo + 3 * plot.xtinc);  // 7000 to 8000
}

TEST_F(Graph, BarsAreDrawnLongestFirst) {
    points(2);
    // Series 0 to 5 are columns 6, 1, 2, 3, 4, 5.
    column(6, {300, 1});
    column(1, {500, 2});
    column(2, {100, 3});
    column(3, {500, 4});
    column(4, {0, 5});
    column(5, {200, 6});
    RecordingCanvas c = draw(PLOT_NET_WORTH);
    EXPECT_EQ(bar_order(c, 0), (std::vector<int>{1, 3, 0, 5, 2, 4}));  // equal values keep their order
    EXPECT_EQ(bar_order(c, 1), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    for (const DrawCall& d : c.of(DrawOp::Rectangle)) {
        if (d.pen.colour == lpColor[LP_BLACK] && d.brush.colour == series_colour(1) && d.logical[0].x == plot.xo) {
            EXPECT_EQ(d.logical[0].y, plot_y(500));
            EXPECT_EQ(d.logical[1], (Point{plot.xo + plot.xtinc, plot.yaxis0}));
        }
    }
}

// Below zero the longest bar goes down furthest: drawn last it would hide the others.
TEST_F(Graph, NegativeBarsAreDrawnLongestFirstToo) {
    points(1);
    accounts({"Loan", "Card", "Checking"});
    for (int a = 0; a < 3; ++a) plot.pd.accountamt[0][a] = std::vector<float>{-10, -50, 30}[a];
    RecordingCanvas c = draw(PLOT_ACCOUNTS, 600, 450, 0, 3);
    EXPECT_EQ(bar_order(c, 0), (std::vector<int>{1, 2, 0}));
}

TEST_F(Graph, AgeLabelsThinOutOnANarrowWindow) {
    struct Case {
        int width, vinc, labels;
    };
    // The legend box takes 254 of the width beside the plot area at 2100 and 1300, 210 in
    // a smaller type at 900; at 600 it stands below and the plot area is 435 wide.
    const Case cases[] = {{2100, 1, 46}, {1300, 3, 16}, {900, 5, 10}, {600, 5, 10}};
    points(46);
    column(6, std::vector<float>(46, 1000));
    for (const Case& k : cases) {
        RecordingCanvas c = draw(PLOT_NET_WORTH, k.width);
        std::vector<std::string> ages;
        for (const DrawCall& d : c.of(DrawOp::TextOut)) {
            if (d.logical[0].y == plot.yo + plot.yticl / 2 + 1) ages.push_back(d.text);
        }
        EXPECT_EQ(plot.vinc, k.vinc) << k.width;
        ASSERT_EQ(static_cast<int>(ages.size()), k.labels) << k.width;
        EXPECT_EQ(ages[1], std::to_string(30 + k.vinc)) << k.width;
        const DrawCall* second = text_call(c, ages[1]);
        EXPECT_EQ(second->logical[0].x, plot.xo + k.vinc * plot.xtinc - plot.textw);
    }
}

// At 600 x 450 the six labels of up to 20 characters fit beside the plot in no type of
// two thirds of the graph font's height or more: they stand below it in two columns of
// entries 242 wide, centred, between the age labels and the title lines.
TEST_F(Graph, LegendListsTheSeriesWithTheirColours) {
    points(2);
    RecordingCanvas c = draw(PLOT_NET_WORTH);
    EXPECT_EQ(plot.legendw, 231);  // (20 + 1) * 11, what the pie's list leaves the pie
    const LegendLayout& lg = plot.legend;
    EXPECT_TRUE(lg.below);
    EXPECT_EQ(lg.columns, 2);
    EXPECT_EQ(lg.rows, 3);
    // yo = 450 - 5 x 16 - (3 x 16 + 4 + 8); the box starts 2 below the age labels' 15.
    EXPECT_EQ(plot.yo, 310);
    EXPECT_EQ(plot.xtinc, 435 / 2);
    for (int i = 0; i < 6; ++i) {
        const Point at{62 + (i % 2) * 242, 332 + (i / 2) * 16};
        const std::vector<DrawCall> swatch = with_pen(c, DrawOp::Rectangle, series_colour(i));
        ASSERT_EQ(swatch.size(), 1u) << i;
        EXPECT_EQ(swatch[0].brush.colour, series_colour(i));
        EXPECT_EQ(swatch[0].logical[0], at);
        EXPECT_EQ(swatch[0].logical[1], (Point{at.x + 11, at.y + 15}));
        const DrawCall* label = text_call(c, AccTypes[i]);
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->logical[0], (Point{at.x + 11, at.y}));
        EXPECT_EQ(label->font.height, 15) << i;
    }
    // The sunken box: its outline first, then its white and light grey edges.
    const std::vector<DrawCall> rectangles = c.of(DrawOp::Rectangle);
    const DrawCall* box = nullptr;
    for (const DrawCall& d : rectangles) {
        if (d.brush.style == BrushStyle::Hollow && d.logical[0] == (Point{58, 330})) box = &d;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->logical[1], (Point{58 + 2 * 242, 330 + 3 * 16 + 4}));
    EXPECT_LT(box->logical[1].y, 450 - 3 * 16 - 6);  // above the first title line
}

// At 1280 x 800 the same legend fits beside the plot in a smaller type: 19 high and 14
// wide (the graph font is 26 and 19), 14 x 22 + 12 = 320, a quarter of the width.
TEST_F(Graph, ALegendBesideThePlotTakesAQuarterOfTheWidthInASmallerType) {
    points(2);
    RecordingCanvas c = draw(PLOT_NET_WORTH, 1280, 800);
    const LegendLayout& lg = plot.legend;
    EXPECT_FALSE(lg.below);
    EXPECT_EQ(lg.font.height, 19);
    EXPECT_EQ(lg.textw, 14);
    EXPECT_EQ(lg.texth, 21);
    EXPECT_EQ(lg.box.left, 960);
    EXPECT_EQ(plot.yo - plot.yaxisl, 65);
    for (int i = 0; i < 6; ++i) {
        const std::vector<DrawCall> swatch = with_pen(c, DrawOp::Rectangle, series_colour(i));
        ASSERT_EQ(swatch.size(), 1u) << i;
        EXPECT_EQ(swatch[0].logical[0], (Point{964, 67 + 21 * i}));
        EXPECT_EQ(swatch[0].logical[1], (Point{978, 86 + 21 * i}));
        const DrawCall* label = text_call(c, AccTypes[i]);
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->logical[0], (Point{978, 67 + 21 * i}));
        EXPECT_EQ(label->font.height, 19) << i;
    }
    // The graph font comes back for what is drawn after the legend.
    const DrawCall* age = text_call(c, "30");
    ASSERT_NE(age, nullptr);
    EXPECT_EQ(age->font.height, 26);
    // The plot area runs up to a character short of the box.
    EXPECT_EQ(plot.xo, 13 * 19);
    EXPECT_EQ(plot.xtinc, (960 - 19 - 13 * 19) / 2);
}

TEST_F(Graph, AccountGraphShowsItsGroup) {
    points(3);
    std::vector<std::string> names;
    for (int a = 0; a < 15; ++a) names.push_back("Account " + std::to_string(a + 1));
    accounts(names);
    for (int p = 0; p < 3; ++p) {
        for (int a = 0; a < 15; ++a) plot.pd.accountamt[p][a] = 100.0f * (a + 1) + p;
    }
    plot.line_on = 1;
    choose_account_group(1);
    EXPECT_EQ(plot.start, 10);
    EXPECT_EQ(plot.end, 15);
    EXPECT_EQ(plot.zoomno, 5);
    RecordingCanvas c = draw(PLOT_ACCOUNTS, 600, 450, plot.start, plot.end);
    EXPECT_NE(text_call(c, "Accounts"), nullptr);
    for (int s = 0; s < 5; ++s) {
        ASSERT_EQ(line_calls(c, s).size(), 3u) << s;
        EXPECT_EQ(line_calls(c, s)[0].logical[0].y, plot_y(100.0f * (s + 11)));
        // Names are written without their newline, one width further right than labels.
        const DrawCall* name = text_call(c, "Account " + std::to_string(s + 11));
        ASSERT_NE(name, nullptr);
        // "Account 11\n" fits beside in type 13 high and 10 wide: the box starts at
        // 600 - 13 x 10 - 12, its swatches 4 further right.
        EXPECT_EQ(name->logical[0].x, 458 + 4 + 2 * 10);
    }
    EXPECT_TRUE(line_calls(c, 5).empty());
    // legendw from the longest name line, "Account 11\n".
    EXPECT_EQ(plot.legendw, (11 + 1) * plot.textw);
}

TEST_F(Graph, GroupsBeyondTheAccountsDrawAnEmptyGraph) {
    points(3);
    accounts({"Checking", "Brokerage", "House"});
    choose_account_group(4);
    EXPECT_EQ(plot.zoomno, 0);
    RecordingCanvas c = draw(PLOT_ACCOUNTS, 600, 450, plot.start, plot.end);
    EXPECT_EQ(last_result_, 1);
    EXPECT_EQ(text_call(c, "Checking"), nullptr);
    RecordingCanvas beyond = draw(PLOT_ACCOUNTS, 600, 450, 18, 30);
    EXPECT_EQ(plot.zoomno, 0);
    EXPECT_EQ(text_call(beyond, "House"), nullptr);
}

// Net worth lies below the investment accounts when there are debts: the axis still
// holds every line and bar, and the first point counts for the bottom too.
TEST_F(Graph, AxisHoldsEveryValueDrawn) {
    points(3);
    column(1, {600000, 650000, 700000});
    column(6, {100000, 120000, 150000});
    column(5, {-40000, 0, 0});
    const RecordingCanvas c = draw(PLOT_NET_WORTH);
    for (const DrawCall& d : c.of(DrawOp::Rectangle)) {
        if (d.pen.colour != lpColor[LP_BLACK] || d.brush.style != BrushStyle::Solid) continue;
        for (const Point& p : d.logical) {
            EXPECT_GE(p.y, plot.yo - plot.yaxisl);
            EXPECT_LE(p.y, plot.yo);
        }
    }
    // Top 1050000 from 700000; bottom -60000 from -40000, then lowered onto the grid.
    EXPECT_FLOAT_EQ(plot.span, 1110000);
    EXPECT_FLOAT_EQ(plot.miny, -111000);
}

TEST_F(Graph, StrangeValuesAndSizesDrawSafely) {
    points(4);
    const float inf = std::numeric_limits<float>::infinity();
    column(6, {1e30f, std::nanf(""), -inf, inf});
    column(1, {-1e18f, 3e38f, 0, -3e38f});
    accounts({"A"});
    for (int form : {0, 1}) {
        plot.line_on = static_cast<int16_t>(form);
        for (int type = 0; type <= 7; ++type) {
            for (Size s : {Size{600, 450}, Size{40, 29}, Size{1, 1}, Size{0, 0}}) {
                choose_account_group(0);
                plot.zoomindex = 2;
                plot.zoomtmp = static_cast<int16_t>(type % 6);
                draw(type, s.cx, s.cy, 0, 1);
                EXPECT_EQ(last_result_, 1);
            }
        }
    }
}

TEST_F(Graph, NoPointsDrawsTheFrameAndAxes) {
    // One empty slot, as wide as the plot area: beside the legend of graphs 2 and 5 (no
    // accounts), above the legend of the others.
    const int widths[] = {435, 313, 435, 435, 412};
    for (int type = 1; type <= 5; ++type) {
        RecordingCanvas c = draw(type);
        EXPECT_EQ(plot.xtinc, widths[type - 1]) << type;
        EXPECT_FALSE(with_pen(c, DrawOp::LineTo, lpColor[LP_GRID]).empty());
    }
}

TEST_F(Graph, AbortStopsBeforeTheNextSeries) {
    fill_columns(5);
    plot.line_on = 1;
    int asked = 0;
    aborted_ = [&] { return ++asked > 2; };
    RecordingCanvas c = draw(PLOT_NET_WORTH);
    EXPECT_EQ(last_result_, 0);
    EXPECT_EQ(line_calls(c, 0).size(), 5u);
    EXPECT_EQ(line_calls(c, 1).size(), 5u);
    EXPECT_TRUE(line_calls(c, 2).empty());
    EXPECT_EQ(text_call(c, "30"), nullptr);  // no axis labels after the stop

    asked = 0;
    aborted_ = [&] { return ++asked > 0; };
    plot.line_on = 0;
    RecordingCanvas bars = draw(PLOT_NET_WORTH);
    EXPECT_EQ(last_result_, 0);
    EXPECT_TRUE(with_brush(bars, DrawOp::Rectangle, series_colour(0)).size() == 1u);  // the legend swatch only
}

TEST_F(Graph, PrintingUsesLongTicksAndLeavesTheTextBackground) {
    fill_columns(3);
    RecordingCanvas screen = draw(PLOT_NET_WORTH);
    EXPECT_EQ(plot.xticl, 4);
    ASSERT_FALSE(screen.of(DrawOp::SetBkColour).empty());
    EXPECT_EQ(screen.of(DrawOp::SetBkColour)[0].bk_colour, lpColor[LP_TEXT_BACK]);

    printing_ = true;
    RecordingCanvas page = draw(PLOT_NET_WORTH, 2000, 1500);
    EXPECT_EQ(plot.xticl, 16);
    EXPECT_EQ(plot.yticl, 16);
    EXPECT_TRUE(page.of(DrawOp::SetBkColour).empty());
    // The value axis ticks reach from 8 left of the axis to 16 right of it.
    bool tick = false;
    for (const DrawCall& d : with_pen(page, DrawOp::LineTo, lpColor[LP_BLACK])) {
        if (d.pen.width == 1 && d.logical[0] == (Point{plot.xo - 8, plot.yo}) &&
            d.logical[1] == (Point{plot.xo + 16, plot.yo}))
            tick = true;
    }
    EXPECT_TRUE(tick);
}

TEST_F(Graph, FrameAndTitles) {
    points(2);
    RecordingCanvas c = draw(PLOT_IN_OUT);
    const DrawCall* title = text_call(c, "INCOMING / OUTGOING");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->logical[0], (Point{300 - 19 * 11 / 2, 8}));
    // Title lines without their newline, all starting where the first is centred.
    const int x = 300 - (15 * 11) / 2;  // "File: plan.ret\n" is 15 long
    EXPECT_EQ(text_call(c, "File: plan.ret")->logical[0], (Point{x, 450 - 3 * 16 - 6}));
    EXPECT_EQ(text_call(c, "Date: 3/5/26")->logical[0], (Point{x, 450 - 2 * 16 - 6}));
    EXPECT_EQ(text_call(c, "Time: 1:00:00 PM ")->logical[0], (Point{x, 450 - 16 - 6}));
    // The raised frame: shadow rectangles with a 3-pixel grey pen, then the black outline.
    const std::vector<DrawCall> shadow = with_brush(c, DrawOp::Rectangle, SHADOW_GREY);
    ASSERT_EQ(shadow.size(), 2u);
    EXPECT_EQ(shadow[0].pen.width, 3);
    EXPECT_EQ(shadow[0].logical[0], (Point{4 + 592 + 2, 4 + 6}));
    EXPECT_EQ(shadow[1].logical[1], (Point{4 + 592 + 8, 4 + 442 + 8}));
}

}  // namespace
}  // namespace qm::test
