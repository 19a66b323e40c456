/*
 * Checks how drawing coordinates are mapped and recorded. A Mapping scales both axes by one common
 * factor, and RecordingCanvas keeps every tested output call with its logical points, its device
 * points and the pen, brush or font selected before it. to_coord covers the last step, from a
 * double to a device coordinate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/draw/recording_canvas.h"

namespace qm {
namespace {

TEST(Mapping, IsotropicTakesTheSmallerRatioOnBothAxes) {
    struct Case {
        Size window, viewport;
        Point logical, device;
    };
    // With ratios 2 and 3 the smaller one wins, so (10, -10) becomes (20, -20). A viewport height
    // of -300 gives y the factor -2: its sign comes from its own axis, its size from x.
    const Case cases[] = {
        {{600, 450}, {600, 450}, {123, 45}, {123, 45}},  // the plotter's: one unit is one pixel
        {{100, 100}, {200, 300}, {10, -10}, {20, -20}},  // 2, not 3, on y too
        {{100, 100}, {200, -300}, {10, 10}, {20, -20}},  // each axis keeps its sign
        {{0, 0}, {200, 300}, {7, 8}, {7, 8}},            // no extent: no scaling
    };
    for (const Case& c : cases) {
        const Mapping m{c.window, c.viewport, {}};
        EXPECT_EQ(m.to_device(c.logical), c.device) << c.viewport.cx << "x" << c.viewport.cy;
    }
}

TEST(RecordingCanvas, RecordsLogicalAndDevicePointsWithTheSettingsInEffect) {
    RecordingCanvas c;
    c.set_isotropic({600, 450}, {600, 450});
    // Equal extents make the scale 1, so each device point below is the logical one plus (415,
    // 225): (20, 5) becomes (435, 230).
    c.set_viewport_origin({415, 225});
    c.select_pen(Pen{{255, 0, 0}, 2});
    c.select_brush(Brush{{0, 0, 255}});
    c.move_to({-10, 5});
    c.line_to({20, 5});
    c.pie({-120, -120, 120, 120}, {-97, -70}, {120, 0});
    c.select_font(Font{"Tms Rmn", 15, 11, 700, FIXED_PITCH});
    c.text_out({-396, -209}, " Equity");
    c.draw_text({-10, -10, 10, 10}, "About", DT_CENTER | DT_VCENTER);

    const std::vector<DrawCall> lines = c.of(DrawOp::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    // A line records two points, and the first comes from the preceding move_to.
    EXPECT_EQ(lines[0].logical[0], (Point{-10, 5}));
    EXPECT_EQ(lines[0].device[1], (Point{435, 230}));
    EXPECT_EQ(lines[0].pen.colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(lines[0].pen.width, 2);
    const DrawCall pie = c.of(DrawOp::Pie)[0];
    EXPECT_EQ(pie.device[0], (Point{295, 105}));
    EXPECT_EQ(pie.device[2], (Point{318, 155}));
    EXPECT_EQ(pie.brush.colour, (Rgb{0, 0, 255}));
    const DrawCall text = c.of(DrawOp::TextOut)[0];
    EXPECT_EQ(text.device[0], (Point{19, 16}));
    EXPECT_EQ(text.font.face, "Tms Rmn");
    const DrawCall about = c.of(DrawOp::DrawText)[0];
    EXPECT_EQ(about.device[1], (Point{425, 235}));
    EXPECT_EQ(about.flags, DT_CENTER | DT_VCENTER);
    const FontMetrics m = c.font_metrics();
    EXPECT_EQ(m.height, 15);
    EXPECT_EQ(m.external_leading, 1);
    EXPECT_EQ(m.ave_char_width, 11);
}

TEST(ToCoord, TruncatesIntoTheDeviceRange) {
    EXPECT_EQ(to_coord(158.8), 158);
    EXPECT_EQ(to_coord(-3.9), -3);
    // Casting such values straight to an integer is undefined in C++, so the 16-bit limits, and 0
    // for NaN, have to be deliberate results.
    EXPECT_EQ(to_coord(1e30), 32767);
    EXPECT_EQ(to_coord(-std::numeric_limits<double>::infinity()), -32768);
    EXPECT_EQ(to_coord(std::nan("")), 0);
}

}  // namespace
}  // namespace qm
