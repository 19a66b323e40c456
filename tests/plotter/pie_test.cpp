/*
 * Draws pies on a recording canvas and checks the slices, their colours, the value list and the
 * fields left in plot for the mouse. A test sets the point data, and for accounts the group, then
 * calls pie_of, which fills the zoom fields and draws. Expected positions are worked out from the
 * recorder's fixed character cell, 11 wide and 16 high. plot outlives a draw, so a second pie in
 * the same test starts from what the first one left there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plot_fixture.h"

namespace qm::test {
namespace {

// 600 x 450: the list's box 320 wide from x = 8, so the centre is (328 + 11 + 253 / 2, 225)
// in the room right of it, Radius 158, tRadius 110; the list's rows at device
// y = (i + 1) * 16, its labels at x = 19, swatches from x = 12 to 23.
class Pie : public PlotFixture {
protected:
    // zoomno is not set here: the draw settles the number of parts, and an account pie starts from
    // the count already in plot. An index outside the points is passed on as it is, for the draw
    // to bring into range.
    RecordingCanvas pie_of(int graph, int index = 0) {
        plot.zoomtmp = static_cast<int16_t>(graph);
        plot.zoomtitle = graph == PLOT_ACCOUNTS ? "Accounts" : plot_type_title(graph);
        plot.zoomindex = static_cast<int16_t>(index);
        return draw(PLOT_PIE);
    }
    // Picks the percentages by their last character, in the order drawn, which is the order of the
    // list's rows. They are padded to seven characters, so the expected strings carry leading
    // blanks.
    static std::vector<std::string> shares(const RecordingCanvas& c) {
        std::vector<std::string> out;
        for (const std::string& t : texts(c)) {
            if (!t.empty() && t.back() == '%') out.push_back(t);
        }
        return out;
    }
    static bool has_text_starting(const RecordingCanvas& c, const std::string& start) {
        for (const std::string& t : texts(c)) {
            // rfind from position 0 can match only at the start, which makes this a prefix test;
            // the amount after "Total" need not be known.
            if (t.rfind(start, 0) == 0) return true;
        }
        return false;
    }
};

TEST_F(Pie, OnlyPartWithMoneyIsAFullDisc) {
    points(2);
    column(1, {250000, 0});
    RecordingCanvas c = pie_of(PLOT_NET_WORTH);
    EXPECT_EQ(plot.txo, 465);
    EXPECT_EQ(plot.tyo, 225);
    EXPECT_EQ(plot.Radius, 158);
    EXPECT_EQ(plot.tRadius, 110);
    // A slice of the whole turn would start and end at the same point, so a single part is drawn
    // as an ellipse and not as a wedge.
    EXPECT_TRUE(c.of(DrawOp::Pie).empty());
    const std::vector<DrawCall> disc = c.of(DrawOp::Ellipse);
    ASSERT_EQ(disc.size(), 1u);
    EXPECT_EQ(disc[0].brush.colour, lpColor[2]);  // the colour of " Investment Accounts" in the graph
    EXPECT_EQ(disc[0].pen.colour, SHADOW_GREY);
    EXPECT_EQ(disc[0].logical[0], (Point{-110, -110}));
    // Logical coordinates have their origin at the pie's centre: 465 - 110 = 355 and 225 - 110 =
    // 115.
    EXPECT_EQ(disc[0].device[0], (Point{355, 115}));
    EXPECT_EQ(disc[0].device[1], (Point{575, 335}));
    EXPECT_EQ(shares(c), (std::vector<std::string>{"100.00%", "  0.00%", "  0.00%", "  0.00%", "  0.00%"}));
    EXPECT_NE(text_call(c, "Total = $250,000.00"), nullptr);
    const DrawCall* label = text_call(c, " Investment Accounts");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->device[0], (Point{19, 16}));
    EXPECT_NE(text_call(c, "Age 30"), nullptr);
    EXPECT_NE(text_call(c, "NET WORTH"), nullptr);
}

TEST_F(Pie, NegativePartsGetNoWedge) {
    points(1);
    column(1, {300});
    column(2, {100});
    column(4, {100});
    column(5, {-500});  // negative equity
    RecordingCanvas c = pie_of(PLOT_NET_WORTH);
    // The total is kept in TotVal just behind the last part. It adds the positive parts only, 300
    // + 100 + 100, so the -500 neither lowers it nor turns the other shares negative.
    EXPECT_FLOAT_EQ(plot.TotVal[plot.zoomno], 500);
    EXPECT_EQ(shares(c), (std::vector<std::string>{" 60.00%", " 20.00%", "  0.00%", " 20.00%", "  0.00%"}));
    EXPECT_NE(text_call(c, "Total = $500.00"), nullptr);
    const std::vector<DrawCall> wedges = c.of(DrawOp::Pie);
    ASSERT_EQ(wedges.size(), 3u);
    // Slice 0 runs clockwise on the screen from 3 o'clock to 0.6 of the turn: drawn
    // counter-clockwise from its far edge back to 3 o'clock.
    EXPECT_EQ(wedges[0].brush.colour, lpColor[2]);
    // 0.6 of the turn is 1.2 pi; the casts cut toward zero, which gives (-88, -64), left of and
    // above the centre.
    EXPECT_EQ(wedges[0].logical[2],
              (Point{static_cast<int>(std::cos(1.2 * M_PI) * 110), static_cast<int>(std::sin(1.2 * M_PI) * 110)}));
    EXPECT_EQ(wedges[0].logical[3], (Point{110, 0}));
    EXPECT_EQ(wedges[1].brush.colour, lpColor[3]);
    // The third part is empty and gets no wedge, but it still uses up its colour, so the fourth
    // part has number 5 and not 4.
    EXPECT_EQ(wedges[2].brush.colour, lpColor[5]);
    EXPECT_EQ(wedges[2].logical[2], (Point{110, 0}));  // the last slice ends at the full turn
}

TEST_F(Pie, TotalOfTenOrLessDrawsTheListButNoWedges) {
    // 6 + 4 is exactly 10, the largest total that still gets no wedges.
    points(1);
    column(1, {6});
    column(2, {4});
    RecordingCanvas c = pie_of(PLOT_NET_WORTH);
    EXPECT_TRUE(c.of(DrawOp::Pie).empty());
    EXPECT_TRUE(c.of(DrawOp::Ellipse).empty());
    EXPECT_EQ(plot.tRadius, 0);  // nothing under the mouse
    EXPECT_EQ(shares(c)[0], " 60.00%");
    EXPECT_NE(text_call(c, "Total = $10.00"), nullptr);
    EXPECT_NE(text_call(c, " Vazarument Accounts"), nullptr);
}

TEST_F(Pie, IncomingOutgoingHasNoPercentagesAndNoTotal) {
    points(2);
    column(7, {500, 0});
    column(11, {300, 0});
    RecordingCanvas c = pie_of(PLOT_IN_OUT);
    EXPECT_TRUE(shares(c).empty());
    EXPECT_FALSE(has_text_starting(c, "Total"));
    const std::vector<DrawCall> wedges = c.of(DrawOp::Pie);
    ASSERT_EQ(wedges.size(), 2u);
    // This graph has no total series in front, so its slices start at colour 1, not 2.
    EXPECT_EQ(wedges[0].brush.colour, lpColor[1]);
    EXPECT_EQ(wedges[1].brush.colour, lpColor[2]);
    // The list box holds " Outgoing" written a character in, and its two rows with 2 to
    // spare above and below.
    EXPECT_EQ(plot.tx2, (9 + 1) * 11 + 5 + 4 + 4);
    bool box = false;
    for (const DrawCall& d : c.of(DrawOp::Rectangle)) {
        if (d.brush.style == BrushStyle::Hollow && d.device[0] == (Point{8, 14}))
            box = d.device[1] == (Point{8 + 119, 14 + 2 * 16 + 4});
    }
    EXPECT_TRUE(box);
}

TEST_F(Pie, ShareColumnAndHitRectangleFollowTheLabels) {
    points(1);
    column(12, {100});
    column(14, {100});
    RecordingCanvas c = pie_of(PLOT_OUTGOING);
    EXPECT_EQ(plot.zoomno, 5);
    // " Other Loan/Mortgage" is the longest label, 20 long.
    const int tx2 = (20 + 1) * 11 + 11 / 2;
    const DrawCall* share = text_call(c, " 50.00%");
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->device[0], (Point{tx2 + 8, 16}));
    EXPECT_EQ(plot.tx2, tx2 + 7 * 11 + 5 + 6);
    EXPECT_EQ(plot.tx1, 4);
    EXPECT_EQ(plot.ty1, 16);
    // Five rows from 16 reach 96, where the total's row begins, so that row is left out of the hit
    // rectangle.
    EXPECT_EQ(plot.ty2, 6 * 16);
    EXPECT_EQ(text_call(c, "Total = $200.00")->device[0], (Point{12, 6 * 16}));
    // Slices keep the colours of their quantities in the graph, where the total is series 0.
    const std::vector<DrawCall> wedges = c.of(DrawOp::Pie);
    ASSERT_EQ(wedges.size(), 2u);
    EXPECT_EQ(wedges[0].brush.colour, lpColor[2]);
    EXPECT_EQ(wedges[1].brush.colour, lpColor[3]);
}

TEST_F(Pie, IncomingPieHasSixParts) {
    points(1);
    const int columns[] = {8, 9, 10, 16, 18, 17};
    for (int i = 0; i < 6; ++i) plot.pd.data[0][columns[i]] = 100.0f;
    RecordingCanvas c = pie_of(PLOT_INCOMING);
    ASSERT_EQ(c.of(DrawOp::Pie).size(), 6u);
    EXPECT_EQ(c.of(DrawOp::Pie)[5].brush.colour, lpColor[7]);
    EXPECT_NE(text_call(c, " Non Taxable Income"), nullptr);
    // Each share is rounded by itself: a sixth shows as 16.67%, though six of those add up to
    // 100.02.
    EXPECT_EQ(shares(c), std::vector<std::string>(6, " 16.67%"));
}

TEST_F(Pie, AgeIsWrittenWithAllItsDigits) {
    points(3);
    plot.pd.data[2][COL_AGE] = 100.0f;
    RecordingCanvas c = pie_of(PLOT_NET_WORTH, 2);
    const DrawCall* age = text_call(c, "Age 100");
    ASSERT_NE(age, nullptr);
    // Half of the seven characters, cut to 3, goes left of the centre. Down from the centre 225 -
    // 48 = 177 is device y 402, three rows above the bottom of the window.
    EXPECT_EQ(age->logical[0], (Point{-3 * 11, 225 - 3 * 16}));
}

TEST_F(Pie, PointBeyondTheLastShowsTheLast) {
    points(3);
    // 3 and 99 are past the last point and show point 2, age 32; -4 shows point 0, age 30.
    for (int index : {3, 99, -4}) {
        RecordingCanvas c = pie_of(PLOT_NET_WORTH, index);
        EXPECT_NE(text_call(c, index < 0 ? "Age 30" : "Age 32"), nullptr) << index;
    }
    plot.pd.no_of_points = 0;
    RecordingCanvas empty = pie_of(PLOT_NET_WORTH, 0);
    // A file without points counts as drawn and returns 1; 0 is the result of an abort.
    EXPECT_EQ(last_result_, 1);
    EXPECT_EQ(plot.zoomno, 0);
    EXPECT_FALSE(has_text_starting(empty, "Age"));
}

TEST_F(Pie, AccountPieBreaksDownTheGroup) {
    points(1);
    accounts({"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "Savings", "Brokerage"});
    plot.pd.accountamt[0][10] = 300;
    plot.pd.accountamt[0][11] = 100;
    // Groups hold ten accounts, so group 1 starts at account 10 and has just the last two of the
    // twelve.
    choose_account_group(1);
    RecordingCanvas c = pie_of(PLOT_ACCOUNTS);
    EXPECT_EQ(plot.zoomno, 2);
    EXPECT_EQ(plot.zoomptr, (std::vector<std::string>{" Savings", " Brokerage"}));
    ASSERT_EQ(c.of(DrawOp::Pie).size(), 2u);
    EXPECT_EQ(c.of(DrawOp::Pie)[0].brush.colour, lpColor[1]);
    EXPECT_EQ(shares(c), (std::vector<std::string>{" 75.00%", " 25.00%"}));

    plot.zoomno = 10;  // a group count that the accounts do not hold
    // pie_of leaves the 10 in place, and the draw must cut it to 2 or it would read past the last
    // account.
    RecordingCanvas clamped = pie_of(PLOT_ACCOUNTS);
    EXPECT_EQ(plot.zoomno, 2);
}

TEST_F(Pie, AbortStopsBeforeTheNextSlice) {
    points(1);
    for (int c = 1; c <= 5; ++c) plot.pd.data[0][c] = 100.0f;
    int asked = 0;
    // The question is asked ahead of each slice: the first two answers are no and the third is
    // yes, which leaves two wedges.
    aborted_ = [&] { return ++asked > 2; };
    RecordingCanvas c = pie_of(PLOT_NET_WORTH);
    EXPECT_EQ(last_result_, 0);
    EXPECT_EQ(c.of(DrawOp::Pie).size(), 2u);
    EXPECT_FALSE(has_text_starting(c, "Total"));
}

TEST_F(Pie, PrintedSwatchesKeepTheBlackOutline) {
    points(1);
    column(1, {100});
    RecordingCanvas screen = pie_of(PLOT_NET_WORTH);
    EXPECT_EQ(with_brush(screen, DrawOp::Rectangle, lpColor[2])[0].pen.colour, LIGHT_GREY);
    // Same data and same pie as before; only this flag differs, so the change of outline comes
    // from printing alone.
    printing_ = true;
    RecordingCanvas page = pie_of(PLOT_NET_WORTH);
    EXPECT_EQ(with_brush(page, DrawOp::Rectangle, lpColor[2])[0].pen.colour, lpColor[LP_BLACK]);
}

}  // namespace
}  // namespace qm::test
