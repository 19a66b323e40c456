/*
 * Draws into images through Qt and reads single pixels back, to check that colours land where the
 * layout says. The graph tests fill data columns, choose a graph and render it first, because the
 * rendering sets the layout in `plot` from which plot_y and the probe positions are worked out.
 * The others draw straight on a QtPainterCanvas, in a block of its own where pixels are read
 * afterwards, so that the painter has finished. The last test writes whole picture files instead.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "common/draw/qt_painter_canvas.h"
#include "common/winsys/qt_app.h"
#include "plot_fixture.h"
#include "plotter/qt_plot_export.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

class Render : public PlotFixture {
protected:
    // The application comes before the fixture's own set-up, since Qt cannot measure or draw text
    // without one.
    void SetUp() override {
        ensure_lasting_qt_app();
        PlotFixture::SetUp();
    }
    // Drops the alpha value, so that a pixel can be compared directly with the plotter's colours.
    static Rgb at(const QImage& image, int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return Rgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())};
    }
    // True when the colour is found within one pixel of (x, y).
    static bool near(const QImage& image, int x, int y, Rgb colour) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (at(image, x + dx, y + dy) == colour) return true;
            }
        }
        return false;
    }
};

TEST_F(Render, GraphFontKeepsTheHeightAndWidthAskedFor) {
    QImage image(600, 450, QImage::Format_RGB32);
    QPainter painter(&image);
    QtPainterCanvas canvas(painter);
    canvas.select_font(Font{"Tms Rmn", 15, 11, 700, FIXED_PITCH});
    const FontMetrics m = canvas.font_metrics();
    EXPECT_EQ(m.height, 15);
    // The height has to be exact, but the average width may be one pixel off, as it depends on the
    // font that Qt finds.
    EXPECT_NEAR(m.ave_char_width, 11, 1);
    EXPECT_GE(m.external_leading, 0);
}

TEST_F(Render, LineOfSeriesZeroHasItsColour) {
    points(5);
    // Equal values make the line horizontal, so one y holds for every x that is probed.
    column(6, {300000, 300000, 300000, 300000, 300000});
    plot.line_on = 1;
    choose_graph(PLOT_NET_WORTH);
    const QImage image = render_plot_image(600, 450);
    const int y = plot_y(300000);
    // Half a step and three and a half steps from the axis, away from the ticks, so that it is the
    // line itself that is found.
    EXPECT_TRUE(near(image, plot.xo + plot.xtinc / 2, y, lpColor[1]));
    EXPECT_TRUE(near(image, plot.xo + 3 * plot.xtinc + plot.xtinc / 2, y, lpColor[1]));
    EXPECT_EQ(at(image, 1, 1), WINDOW_BACKGROUND);
    EXPECT_EQ(at(image, 4, 200), lpColor[LP_BLACK]);  // the frame's left edge
}

TEST_F(Render, BarsAreFilledWithTheirSeriesColour) {
    points(3);
    column(6, {300000, 300000, 300000});
    column(1, {100000, 100000, 100000});
    choose_graph(PLOT_NET_WORTH);
    const QImage image = render_plot_image(600, 450);
    // One and a half steps from the axis. The first probe lies at the height of 200000, which only
    // the net worth of 300000 reaches; the second lies below 100000, where both bars stand and the
    // one drawn later shows.
    const int x = plot.xo + plot.xtinc + plot.xtinc / 2;
    EXPECT_EQ(at(image, x, (plot_y(300000) + plot_y(100000)) / 2), lpColor[1]);  // net worth above
    EXPECT_EQ(at(image, x, (plot_y(100000) + plot.yaxis0) / 2), lpColor[2]);     // investments over it
}

TEST_F(Render, PieSlicesHaveTheirColoursClockwiseFromThreeOClock) {
    // One point with 300 + 100 = 400, so the slices take 270 and 90 degrees.
    points(1);
    column(1, {300});  // three quarters: from 3 o'clock round through 6 and 9 to 12
    column(2, {100});  // the last quarter, top right
    choose_graph(PLOT_NET_WORTH);
    open_pie(0);
    const QImage image = render_plot_image(600, 450);
    // Half the radius keeps the probes clear of both the centre and the outline. The check that
    // follows refuses a pie too small for that.
    const int r = plot.tRadius / 2;
    EXPECT_GT(r, 20);
    EXPECT_EQ(at(image, plot.txo, plot.tyo + r), lpColor[2]);
    EXPECT_EQ(at(image, plot.txo - r, plot.tyo), lpColor[2]);
    // 7/10 is close to the cosine of 45 degrees, so this is the middle of the top right quarter; y
    // grows downwards, hence the minus.
    EXPECT_EQ(at(image, plot.txo + r * 7 / 10, plot.tyo - r * 7 / 10), lpColor[3]);
    // The list's swatches at the top left.
    EXPECT_EQ(at(image, 17, plot.texth + plot.texth / 2), lpColor[2]);
    EXPECT_EQ(at(image, 17, 2 * plot.texth + plot.texth / 2), lpColor[3]);
}

TEST_F(Render, TextCellStartsAtItsPointWithItsBackground) {
    QImage image(200, 100, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the white that is compared with later has to be put
    // there first.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QtPainterCanvas canvas(painter);
        canvas.select_font(Font{"Tms Rmn", 20, 0, 400, 0});
        canvas.set_bk_colour(LIGHT_GREY);
        canvas.text_out({50, 30}, "MMM");
        canvas.set_bk_mode(BkMode::Transparent);
        canvas.text_out({50, 60}, "MMM");
    }
    // One pixel inside the corner at (50, 30) and one pixel outside it on either side. The second
    // text is drawn without a background, so its corner stays white.
    EXPECT_EQ(at(image, 51, 31), LIGHT_GREY);
    EXPECT_EQ(at(image, 49, 31), (Rgb{255, 255, 255}));
    EXPECT_EQ(at(image, 51, 29), (Rgb{255, 255, 255}));
    EXPECT_EQ(at(image, 51, 61), (Rgb{255, 255, 255}));
    bool ink = false;
    // Row 45 runs through the first text, which starts at 30 and is 20 high. Any red value below
    // 80 counts as ink, as smoothed edges are not fully black.
    for (int x = 50; x < 100; ++x) ink = ink || at(image, x, 45).r < 80;
    EXPECT_TRUE(ink);
}

TEST_F(Render, TextInARectangleIsAligned) {
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QtPainterCanvas canvas(painter);
        canvas.select_font(Font{"Tms Rmn", 20, 0, 700, 0});
        canvas.set_bk_mode(BkMode::Transparent);
        // The centre of this rectangle is (150, 50), and the first box probed below surrounds it.
        // The left third must stay empty, which it would not if the alignment flags were ignored.
        canvas.draw_text({0, 0, 300, 100}, "MM", DT_CENTER | DT_VCENTER);
        canvas.draw_text({0, 0, 300, 100}, "MM", DT_RIGHT | DT_BOTTOM);
    }
    auto ink = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (at(image, x, y).r < 80) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(ink(130, 170, 40, 60));   // centred
    EXPECT_TRUE(ink(250, 300, 80, 100));  // bottom right
    EXPECT_FALSE(ink(0, 100, 0, 100));
}

TEST_F(Render, MappingMovesTheOriginAndScales) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QtPainterCanvas canvas(painter);
        // The ratios are 200/100 = 2 and 300/100 = 3, and the smaller one is used for both. The
        // square of 10 each way thus reaches 20 pixels from the new origin: 15 is inside and 25
        // outside, while a scale of 3 would cover 25 as well.
        canvas.set_isotropic({100, 100}, {200, 300});  // isotropic: 2 both ways
        canvas.set_viewport_origin({100, 100});
        // Without an outline the fill alone decides where the square ends.
        canvas.select_pen(Pen{{}, 1, PenStyle::Null});
        canvas.select_brush(Brush{lpColor[5]});
        canvas.rectangle({-10, -10, 10, 10});
    }
    EXPECT_EQ(at(image, 100 - 15, 100 - 15), lpColor[5]);
    EXPECT_EQ(at(image, 100 + 15, 100 + 15), lpColor[5]);
    EXPECT_EQ(at(image, 100 + 25, 100), (Rgb{255, 255, 255}));
}

TEST_F(Render, SvgAndPdfPicturesAreWritten) {
    TempWorkingDir dir;
    points(4);
    column(6, {1000, 2000, 3000, 4000});
    choose_graph(PLOT_NET_WORTH);
    std::string error;
    ASSERT_TRUE(write_plot_picture("g.svg", PictureFormat::Svg, 600, 450, error)) << error;
    ASSERT_TRUE(write_plot_picture("g.pdf", PictureFormat::Pdf, 600, 450, error)) << error;
    QFile svg("g.svg"), pdf("g.pdf");
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray svg_text = svg.readAll();
    EXPECT_TRUE(svg_text.contains("<svg"));
    // The title is found as plain characters, so the text was written as text and not as outlines.
    EXPECT_TRUE(svg_text.contains("NET WORTH"));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_FALSE(write_plot_picture("no/such/dir/g.png", PictureFormat::Png, 600, 450, error));
    EXPECT_NE(error.find("no/such/dir/g.png"), std::string::npos);
}

}  // namespace
}  // namespace qm::test
