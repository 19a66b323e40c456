// Every graph at the smallest and a large window size, with as many series as it can
// have: its legend box holds its labels and meets neither the plot area nor any title,
// and a value box opened at a corner of the plot area (or an edge of the pie) lies
// wholly inside the window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plot_fixture.h"
#include "plotter/value_box.h"
#include "range_file.h"

namespace qm::test {
namespace {

// What a text takes on the device with the recorder's fixed metrics.
Rect text_box(const DrawCall& d) {
    const int height = d.font.height > 0 ? d.font.height : 16;
    const int width = d.font.width > 0 ? d.font.width : height / 2;
    const Point at = d.device[0];
    return {at.x, at.y, at.x + static_cast<int>(d.text.size()) * width, at.y + height};
}

Rect device_rect(const DrawCall& d) { return {d.device[0].x, d.device[0].y, d.device[1].x, d.device[1].y}; }

bool disjoint(const Rect& a, const Rect& b) {
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

bool inside(const Rect& inner, const Rect& outer) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

std::string show(const Rect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

struct Drawn {
    std::string what;
    int width = 0, height = 0;
    RecordingCanvas canvas;
};

class LegendPlacement : public PlotFixture {
protected:
    static constexpr Size sizes[] = {{600, 450}, {1280, 800}, {1920, 1080}};

    // 30 points of large values in every column, and ten accounts of the longest name.
    void SetUp() override {
        PlotFixture::SetUp();
        points(30);
        for (int p = 0; p < 30; ++p) {
            for (int c = 1; c < PLOT_COLUMNS; ++c) plot.pd.data[p][c] = 2454545.45f - 70000.0f * c + 1000.0f * p;
            for (int a = 0; a < ACCOUNT_GROUP_SIZE; ++a) plot.pd.accountamt[p][a] = 245454.5f * (a + 1) + 100.0f * p;
        }
        for (int a = 0; a < ACCOUNT_GROUP_SIZE; ++a)
            names_.push_back(std::string(27, 'g') + "y" + std::to_string(a));  // 29: the planner's longest
        accounts(names_);
        plot.range = range_data({30, -150000, 400000, 900000, 1600000, 2454545, 20000});
    }

    // The sunken box round the first label (the innermost outline holding it, not the
    // frame), which must hold every label.
    static std::optional<Rect> legend_box(const RecordingCanvas& c, const std::vector<std::string>& labels) {
        const DrawCall* first = text_call(c, labels.front());
        if (!first) return std::nullopt;
        std::optional<Rect> box;
        for (const DrawCall& d : c.of(DrawOp::Rectangle)) {
            const Rect r = device_rect(d);
            if (d.brush.style == BrushStyle::Hollow && d.pen.colour == lpColor[LP_BLACK] &&
                inside(text_box(*first), r) && (!box || inside(r, *box)))
                box = r;
        }
        return box;
    }

    static void check_legend(const RecordingCanvas& c, const std::vector<std::string>& labels, const Rect& plot_area,
                             const std::vector<std::string>& titles) {
        const std::optional<Rect> box = legend_box(c, labels);
        ASSERT_TRUE(box.has_value());
        for (const std::string& label : labels) {
            const DrawCall* d = text_call(c, label);
            ASSERT_NE(d, nullptr) << label;
            EXPECT_TRUE(inside(text_box(*d), *box)) << label << " " << show(text_box(*d)) << " in " << show(*box);
        }
        EXPECT_TRUE(disjoint(*box, plot_area)) << show(*box) << " plot " << show(plot_area);
        for (const std::string& title : titles) {
            const DrawCall* d = text_call(c, title);
            ASSERT_NE(d, nullptr) << title;
            EXPECT_TRUE(disjoint(*box, text_box(*d))) << title << " " << show(text_box(*d)) << " box " << show(*box);
        }
    }

    // Opens the value box at p as a press there would, and checks each of its texts.
    static void check_value_box(int16_t type, Point p, const Rect& window) {
        const int16_t region = mouse_region(type, p);
        ASSERT_NE(region, MOUSE_NOWHERE) << p.x << "," << p.y;
        ASSERT_TRUE(open_value_box(region, p)) << p.x << "," << p.y;
        plot.am_on = 1;
        RecordingCanvas box;
        draw_value_box(box, window);
        ASSERT_FALSE(box.of(DrawOp::TextOut).empty());
        for (const DrawCall& d : box.of(DrawOp::TextOut))
            EXPECT_TRUE(inside(text_box(d), window)) << "'" << d.text << "' at " << p.x << "," << p.y << ": "
                                                     << show(text_box(d));
        plot.am_on = 0;
    }

    static Rect plot_area() { return {plot.xo, plot.yo - plot.yaxisl, plot.xo + plot.xaxisl, plot.yo}; }

    static std::vector<Point> plot_area_corners() {
        const Rect a = plot_area();
        return {{a.left, a.top}, {a.right, a.top}, {a.left, a.bottom}, {a.right, a.bottom}};
    }

    static std::vector<std::string> title_lines() { return {"File: plan.ret", "Date: 3/5/26", "Time: 1:00:00 PM "}; }

    std::vector<std::string> legend_of(int type) const {
        if (type == PLOT_ACCOUNTS) return names_;
        const GraphKind* kind = graph_kind(type);
        return {kind->labels->begin(), kind->labels->begin() + static_cast<long>(kind->columns.size())};
    }

    std::vector<std::string> names_;
};

TEST_F(LegendPlacement, GraphLegendsMeetNeitherThePlotAreaNorTheTitles) {
    for (const Size s : sizes) {
        for (int type = PLOT_NET_WORTH; type <= PLOT_ACCOUNTS; ++type) {
            for (const int line : {1, 0}) {
                SCOPED_TRACE(std::to_string(s.cx) + "x" + std::to_string(s.cy) + " type " + std::to_string(type) +
                             (line ? " lines" : " bars"));
                plot.line_on = static_cast<int16_t>(line);
                plot.plot_type = static_cast<int16_t>(type);
                plot.start = 0;
                plot.end = ACCOUNT_GROUP_SIZE;
                const RecordingCanvas c = draw(type, s.cx, s.cy, 0, ACCOUNT_GROUP_SIZE);
                ASSERT_EQ(plot.zoomno, static_cast<int>(legend_of(type).size()));
                ASSERT_GT(plot.xtinc, 0);
                std::vector<std::string> titles = title_lines();
                titles.push_back(type == PLOT_ACCOUNTS ? "Accounts" : graph_kind(type)->title);
                check_legend(c, legend_of(type), plot_area(), titles);
                for (const Point p : plot_area_corners()) check_value_box(static_cast<int16_t>(type), p, {0, 0, s.cx, s.cy});
            }
        }
    }
}

// The plot keeps at least three quarters of the width: a legend beside it takes at most
// a quarter, from its box's left edge to the right edge (in a smaller type where the
// graph's does not fit), and one that does not fit stands below the plot area, which
// then runs across the width. Every graph, at the default size and a large one.
TEST_F(LegendPlacement, TheLegendTakesAtMostAQuarterOfTheWidth) {
    struct Want {
        Size size;
        int type;
        bool below;
    };
    // The ten account names of 29 characters fit beside the plot at neither size; the
    // labels of up to 20 characters fit at 1280 in a smaller type; " Incoming" fits at both.
    const Want wants[] = {
        {{600, 450}, PLOT_NET_WORTH, true},   {{600, 450}, PLOT_IN_OUT, false},
        {{600, 450}, PLOT_INCOMING, true},    {{600, 450}, PLOT_OUTGOING, true},
        {{600, 450}, PLOT_ACCOUNTS, true},    {{600, 450}, PLOT_RANGE, false},
        {{1280, 800}, PLOT_NET_WORTH, false}, {{1280, 800}, PLOT_IN_OUT, false},
        {{1280, 800}, PLOT_INCOMING, false},  {{1280, 800}, PLOT_OUTGOING, false},
        {{1280, 800}, PLOT_ACCOUNTS, true},   {{1280, 800}, PLOT_RANGE, false},
    };
    for (const Want& w : wants) {
        const int W = w.size.cx, H = w.size.cy;
        SCOPED_TRACE(std::to_string(W) + "x" + std::to_string(H) + " type " + std::to_string(w.type));
        plot.plot_type = static_cast<int16_t>(w.type);
        plot.start = 0;
        plot.end = ACCOUNT_GROUP_SIZE;
        const RecordingCanvas c = draw(w.type, W, H, 0, ACCOUNT_GROUP_SIZE);
        const std::vector<std::string> labels = w.type == PLOT_RANGE ? range_legend : legend_of(w.type);
        const std::optional<Rect> box = legend_box(c, labels);
        ASSERT_TRUE(box.has_value());
        const int slots = std::max(plot.xaxisl / std::max(plot.xtinc, 1), 1);
        EXPECT_GT(plot.xo + plot.xaxisl, 3 * W / 4 - plot.textw - slots) << "plot area " << show(plot_area());
        EXPECT_EQ(plot.legend.below, w.below);
        if (w.below) {
            EXPECT_GE(box->top, plot.yo + plot.font_height) << show(*box);
            EXPECT_GE(box->left, 0);
            EXPECT_LE(box->right, W);
        } else {
            EXPECT_LE(W - box->left, W / 4) << show(*box);
            EXPECT_EQ(box->top, plot.yo - plot.yaxisl);
        }
        // Each label in a type no larger than the graph's, no smaller than two thirds of it.
        for (const std::string& label : labels) {
            const DrawCall* d = text_call(c, label);
            ASSERT_NE(d, nullptr) << label;
            EXPECT_LE(d->font.height, H / 30) << label;
            EXPECT_GE(3 * d->font.height, 2 * (H / 30)) << label;
        }
    }
}

TEST_F(LegendPlacement, TheRangeLegendMeetsNeitherThePlotAreaNorTheTitles) {
    for (const Size s : sizes) {
        SCOPED_TRACE(std::to_string(s.cx) + "x" + std::to_string(s.cy));
        plot.plot_type = PLOT_RANGE;
        const RecordingCanvas c = draw(PLOT_RANGE, s.cx, s.cy);
        check_legend(c, range_legend, plot_area(), {RANGE_TITLE, "Chance of success: 57.3%", "1000 paths, seed 11"});
        for (const Point p : plot_area_corners()) check_value_box(PLOT_RANGE, p, {0, 0, s.cx, s.cy});
    }
}

// The pie's legend is its value list: the pie and the titles keep clear of it, and it
// holds its last row (the total) whole.
TEST_F(LegendPlacement, ThePieKeepsClearOfItsValueList) {
    for (const Size s : sizes) {
        for (int graph = PLOT_NET_WORTH; graph <= PLOT_ACCOUNTS; ++graph) {
            SCOPED_TRACE(std::to_string(s.cx) + "x" + std::to_string(s.cy) + " pie of " + std::to_string(graph));
            plot.start = 0;
            plot.zoomno = ACCOUNT_GROUP_SIZE;
            plot.zoomtmp = static_cast<int16_t>(graph);
            plot.zoomtitle = graph == PLOT_ACCOUNTS ? "Accounts" : plot_type_title(graph);
            plot.zoomindex = 29;
            plot.plot_type = PLOT_PIE;
            const RecordingCanvas c = draw(PLOT_PIE, s.cx, s.cy);
            std::vector<std::string> rows = plot.zoomptr;
            ASSERT_FALSE(rows.empty());
            for (const DrawCall& d : c.of(DrawOp::TextOut)) {
                if (d.text.rfind("Total = ", 0) == 0) rows.push_back(d.text);
            }
            const int r = plot.tRadius;
            ASSERT_GT(r, 10);
            const Rect pie{plot.txo - r, plot.tyo - r, plot.txo + r, plot.tyo + r};
            std::vector<std::string> titles = title_lines();
            titles.push_back(plot.zoomtitle);
            titles.push_back("Age 59");
            check_legend(c, rows, pie, titles);
            for (const Point p : {Point{plot.txo + r - 2, plot.tyo + 1}, Point{plot.txo + 1, plot.tyo + r - 2},
                                  Point{plot.txo - r + 2, plot.tyo + 1}, Point{plot.txo + 1, plot.tyo - r + 2}})
                check_value_box(PLOT_PIE, p, {0, 0, s.cx, s.cy});
        }
    }
}

// A box opened at the window's last pixel is moved up and left until it fits, with a
// label above its value as much as with a single line.
TEST_F(LegendPlacement, AValueBoxAtTheWindowsCornerStaysInside) {
    for (const Size s : sizes) {
        draw(PLOT_NET_WORTH, s.cx, s.cy);
        const Rect window{0, 0, s.cx, s.cy};
        for (const std::string& label : {std::string(), std::string(" Investment Accounts")}) {
            plot.am_on = 1;
            plot.box_lines.clear();
            plot.box_label = label;
            plot.box_value = "$2,454,545";
            plot.dx = s.cx - 1;
            plot.dy = s.cy - 1;
            RecordingCanvas box;
            draw_value_box(box, window);
            ASSERT_FALSE(box.of(DrawOp::TextOut).empty());
            for (const DrawCall& d : box.of(DrawOp::TextOut))
                EXPECT_TRUE(inside(text_box(d), window)) << "'" << d.text << "' " << show(text_box(d));
            EXPECT_EQ(plot.dx, s.cx - 1);  // the corner the press gave stays as it was
        }
    }
}

// In bar form the box shows the bar it is opened over: the shortest of those reaching
// the pointer, which is drawn last and so seen, with that series' own value at that age
// and the age. Above every bar, and in line form, it shows the pointer's height alone.
TEST_F(LegendPlacement, ABarsValueBoxShowsItsSeriesOwnValue) {
    points(2);
    column(6, {300000, 200000});   // "Net Worth", the first series
    column(1, {900000, 400000});   // "Investment Accounts"
    column(3, {1150000, 700000});  // "Vazarument Accounts"
    for (int c : {2, 4, 5}) column(c, {0, 0});
    plot.line_on = 0;
    plot.plot_type = PLOT_NET_WORTH;
    draw(PLOT_NET_WORTH);
    using Lines = std::vector<std::string>;
    const struct {
        int point;
        float height;
        Lines lines;
    } cases[] = {
        {0, 100000, {"Age 30", "Net Worth", "$300,000"}},
        {0, 600000, {"Age 30", "Investment Accounts", "$900,000"}},
        {0, 1000000, {"Age 30", "Vazarument Accounts", "$1,150,000"}},
        {1, 300000, {"Age 31", "Investment Accounts", "$400,000"}},
        {1, 650000, {"Age 31", "Vazarument Accounts", "$700,000"}},
    };
    for (const auto& k : cases) {
        const Point p{plot.xo + k.point * plot.xtinc + plot.xtinc / 2, plot_y(k.height)};
        ASSERT_EQ(mouse_region(PLOT_NET_WORTH, p), MOUSE_ON_GRAPH);
        ASSERT_TRUE(open_value_box(MOUSE_ON_GRAPH, p));
        EXPECT_EQ(plot.box_lines, k.lines) << k.height;
        EXPECT_EQ(plot.box_value, "") << k.height;
    }
    // Above every bar: the height under the pointer, the axis' top of 1500000.
    const Point above{plot.xo + plot.xtinc / 2, plot.yo - plot.yaxisl};
    ASSERT_TRUE(open_value_box(MOUSE_ON_GRAPH, above));
    EXPECT_TRUE(plot.box_lines.empty());
    EXPECT_EQ(plot.box_value, "$1,500,000");
    // In line form the box holds the height only.
    plot.line_on = 1;
    draw(PLOT_NET_WORTH);
    ASSERT_TRUE(open_value_box(MOUSE_ON_GRAPH, {plot.xo + plot.xtinc / 2, plot.yo}));
    EXPECT_TRUE(plot.box_lines.empty());
    EXPECT_EQ(plot.box_value, "0");
}

// An account graph's bar box names the account.
TEST_F(LegendPlacement, AnAccountBarsValueBoxNamesTheAccount) {
    points(1);
    accounts({"Checking", "Brokerage"});
    plot.pd.accountamt[0][0] = 20000;
    plot.pd.accountamt[0][1] = 90000;
    plot.line_on = 0;
    plot.plot_type = PLOT_ACCOUNTS;
    plot.start = 0;
    plot.end = 2;
    draw(PLOT_ACCOUNTS, 600, 450, 0, 2);
    const Point p{plot.xo + plot.xtinc / 2, plot_y(50000)};
    ASSERT_TRUE(open_value_box(MOUSE_ON_GRAPH, p));
    EXPECT_EQ(plot.box_lines, (std::vector<std::string>{"Age 30", "Brokerage", "$90,000"}));
}

}  // namespace
}  // namespace qm::test
