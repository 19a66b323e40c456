#include <gtest/gtest.h>

#include "plot_fixture.h"

namespace qm::test {
namespace {

TEST(DoMinmax, RoundsTheRangeToTenStepsWithZeroOnAGridLine) {
    struct Case {
        float miny, maxy;
        float want_miny, want_span, want_vptic;
    };
    const Case cases[] = {
        {0, 500000, 0, 750000, 75000},
        {0, 950000, 0, 1500000, 150000},
        {0, 480000, 0, 750000, 75000},
        {250, 480000, 0, 750000, 75000},          // a positive bottom becomes 0
        {-20000, 500000, -78000, 780000, 78000},  // -30000, then lowered onto the grid
        {-20000, 0, -30000, 30000, 3000},         // no step reaches 0: the bottom stays
        {-0.5f, 0.5f, -7.5f, 15, 1.5f},           // values below 1 use steps of 1
        {0, 0, 0, 0, 0},
        // Whole steps that would stop short of the values are taken one step further.
        {0, 170000, 0, 300000, 30000},            // not 150000
        {-18000, 100000, -39000, 195000, 19500},  // -30000, not -15000, before lowering
        {-1000, 150000, -30150, 301500, 30150},   // lowered, a top of 150000 would end at 136350
    };
    for (const Case& c : cases) {
        const AxisRange r = do_minmax(c.miny, c.maxy);
        EXPECT_FLOAT_EQ(r.miny, c.want_miny) << c.miny << " .. " << c.maxy;
        EXPECT_FLOAT_EQ(r.span, c.want_span) << c.miny << " .. " << c.maxy;
        EXPECT_FLOAT_EQ(r.vptic, c.want_vptic) << c.miny << " .. " << c.maxy;
        EXPECT_LE(r.miny, c.miny);
        EXPECT_GE(r.miny + r.span, c.maxy);
    }
}

class ValueAxis : public PlotFixture {};

// 600 x 450 with the recorder's metrics: texth 16; the legend stands below the plot in
// three rows (60 with its gap): yo 310, ytinc 27, yaxisl 270.
TEST_F(ValueAxis, NetWorthUpTo480000HasStepsOf75000WithoutCents) {
    points(4);
    column(6, {120000, 240000, 360000, 480000});
    RecordingCanvas c = draw(PLOT_NET_WORTH);
    EXPECT_EQ(plot.yo, 310);
    EXPECT_EQ(plot.yaxisl, 270);
    EXPECT_FLOAT_EQ(plot.span, 750000);
    EXPECT_FLOAT_EQ(plot.vptic, 75000);
    EXPECT_EQ(plot.yaxis0, plot.yo);
    EXPECT_EQ(plot_y(375000), 310 - 135);
    EXPECT_EQ(plot_y(480000), 137);  // 137.2 truncated

    const char* labels[] = {"0",        "$75,000",  "$150,000", "$225,000", "$300,000", "$375,000",
                            "$450,000", "$525,000", "$600,000", "$675,000", "$750,000"};
    for (int a = 0; a <= 10; ++a) {
        const DrawCall* t = text_call(c, labels[a]);
        ASSERT_NE(t, nullptr) << labels[a];
        // x = xo - (length with cents - 3) * textw - yticl - xtinc / 4 - 1; xtinc is 435 / 4,
        // the plot area ending two characters (22) short of the right edge.
        const int length = static_cast<int>(std::string(labels[a]).size()) + 3;
        EXPECT_EQ(t->logical[0].x, 143 - (length - 3) * 11 - 4 - 108 / 4 - 1) << labels[a];
        EXPECT_EQ(t->logical[0].y, 310 - 15 / 2 - a * 27) << labels[a];
    }
    EXPECT_FLOAT_EQ(plot.maxy, 750000);  // the last value labelled
}

TEST_F(ValueAxis, NegativeValuesMoveTheZeroLineUpToAGridLine) {
    points(3);
    column(6, {100000, 500000, 200000});
    column(5, {0, -20000, -5000});
    RecordingCanvas c = draw(PLOT_NET_WORTH);
    EXPECT_FLOAT_EQ(plot.miny, -78000);
    EXPECT_EQ(plot.yaxis0, plot.yo - plot.ytinc);
    EXPECT_NE(text_call(c, "-$78,000"), nullptr);
    EXPECT_NE(text_call(c, "0"), nullptr);
    // The zero line is drawn twice (under and over the series), 2 pixels black.
    int zero_lines = 0;
    for (const DrawCall& d : with_pen(c, DrawOp::LineTo, lpColor[LP_BLACK])) {
        if (d.pen.width == 2 && d.logical[0].y == plot.yaxis0 && d.logical[1].y == plot.yaxis0) ++zero_lines;
    }
    EXPECT_EQ(zero_lines, 2);
}

// Every value 0: the axis has no span. It is drawn with one label, "0", and the
// series lie on the axis bottom.
TEST_F(ValueAxis, AllZeroGraphHasAxesAndOneLabel) {
    points(5);
    for (int form : {0, 1}) {
        plot.line_on = static_cast<int16_t>(form);
        RecordingCanvas c = draw(PLOT_NET_WORTH);
        EXPECT_FLOAT_EQ(plot.span, 0);
        EXPECT_EQ(plot.yaxis0, plot.yo);
        EXPECT_EQ(plot_y(1234), plot.yo);
        EXPECT_NE(text_call(c, "NET WORTH"), nullptr);
        EXPECT_NE(text_call(c, "0"), nullptr);
        EXPECT_EQ(texts(c).size(), 1u + 3 + 6 + 1 + 5);  // title, file lines, legend labels, value label, ages
        for (const DrawCall& d : c.of(DrawOp::Rectangle)) {
            if (d.pen.colour != lpColor[LP_BLACK] || d.brush.style != BrushStyle::Solid) continue;
            EXPECT_EQ(d.logical[0].y, plot.yo);  // bars of no height
            EXPECT_EQ(d.logical[1].y, plot.yo);
        }
    }
}

TEST_F(ValueAxis, ShortWindowLabelsEveryFewGridLines) {
    points(3);
    column(7, {100, 200, 300});
    // A tall font: texth 40, yaxisl 170, less than 10 or 5 lines; the legend of
    // incoming / outgoing fits beside the plot and takes none of its height.
    forced_ = {40, 0, 11};
    RecordingCanvas c = draw(PLOT_IN_OUT);
    EXPECT_EQ(plot.yaxisl, 170);
    EXPECT_EQ(plot.vinc, 1);  // left by the age labels
    // Values 0, 3, 6 and 9 steps up: 0, $135, $270, $405 of a 450 axis.
    for (const char* label : {"0", "$135", "$270", "$405"}) EXPECT_NE(text_call(c, label), nullptr) << label;
    for (const char* label : {"$45", "$90", "$450"}) EXPECT_EQ(text_call(c, label), nullptr) << label;
}

}  // namespace
}  // namespace qm::test
