// quillgrf --export --type 6: the picture's bands lie where the range file's percentiles
// put them on the graph's axis.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <string>

#include "common/winsys/qt_app.h"
#include "plotter/export_options.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil.h"
#include "plotter/qt_plot_export.h"
#include "range_file.h"
#include "support/run_program.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

Rgb pixel(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return Rgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())};
}

TEST(QuillgrfRange, ThePicturesBandsLieWhereThePercentilesSay) {
    ensure_lasting_qt_app();
    TempWorkingDir dir;
    write_range(RANGE_FILE_NAME);  // 10th 100000, 25th 200000, median 300000, 75th 400000, 90th 500000 at every age
    const ProgramResult r = run_program(built_program("quillgrf"), {"--export", "range.png", "--type", "6"});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    const QImage image("range.png");
    ASSERT_EQ(image.size(), QSize(600, 450));

    // The axis the program drew on: the same drawing here leaves its layout behind.
    ExportOptions opts;
    opts.type = RANGE_GRAPH_NUMBER;
    std::string error;
    ASSERT_TRUE(load_plot_for(opts, error)) << error;
    render_plot_image(600, 450);
    ASSERT_EQ(plot.miny, 0);
    ASSERT_EQ(plot.span, 750000);  // 500000 gives ten steps of 75000
    ASSERT_GT(plot.yaxisl, 100);

    // Half-way between two ages left of the legend, and a few pixels off each edge, where
    // a band's colour is there or not.
    for (const int x : {plot.xo + plot.xtinc / 2, plot.xo + 4 * plot.xtinc + plot.xtinc / 2}) {
        SCOPED_TRACE(x);
        const int y90 = plot_y(500000), y75 = plot_y(400000), y50 = plot_y(300000), y25 = plot_y(200000),
                  y10 = plot_y(100000);
        EXPECT_EQ(pixel(image, x, y90 + 3), RANGE_OUTER_BAND);
        EXPECT_EQ(pixel(image, x, (y90 + y75) / 2), RANGE_OUTER_BAND);
        EXPECT_EQ(pixel(image, x, y75 - 3), RANGE_OUTER_BAND);
        EXPECT_EQ(pixel(image, x, y75 + 3), RANGE_INNER_BAND);
        EXPECT_EQ(pixel(image, x, y50 - 4), RANGE_INNER_BAND);
        EXPECT_EQ(pixel(image, x, y50), series_colour(0));  // the median
        EXPECT_EQ(pixel(image, x, y50 + 4), RANGE_INNER_BAND);
        EXPECT_EQ(pixel(image, x, y25 - 3), RANGE_INNER_BAND);
        EXPECT_EQ(pixel(image, x, y25 + 3), RANGE_OUTER_BAND);
        EXPECT_EQ(pixel(image, x, y10 - 3), RANGE_OUTER_BAND);
        for (const int outside : {y90 - 3, y10 + 3}) {
            EXPECT_NE(pixel(image, x, outside), RANGE_OUTER_BAND) << outside;
            EXPECT_NE(pixel(image, x, outside), RANGE_INNER_BAND) << outside;
        }
    }
}

}  // namespace
}  // namespace qm::test
