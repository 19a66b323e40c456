// quillgrf --export --type 7, 8 and 9: the picture's lines and bars lie where the files'
// values put them on the graph's axes.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <string>

#include "common/winsys/qt_app.h"
#include "file_graph_data.h"
#include "plotter/export_options.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil.h"
#include "plotter/qt_plot_export.h"
#include "support/pdf_text.h"
#include "support/printer_config.h"
#include "support/run_program.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

Rgb pixel(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return Rgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())};
}

class QuillgrfFileGraph : public ::testing::Test {
protected:
    // The picture the program exports of graph `type`, and the same drawing here, which
    // leaves the layout the program drew on behind.
    QImage exported(const char* type) {
        ensure_lasting_qt_app();
        const ProgramResult r = run_program(built_program("quillgrf"), {"--export", "graph.png", "--type", type});
        EXPECT_EQ(r.exit_status, 0) << r.err;
        const QImage image("graph.png");
        EXPECT_EQ(image.size(), QSize(600, 450));
        ExportOptions opts;
        opts.type = static_cast<int16_t>(std::stoi(type));
        std::string error;
        EXPECT_TRUE(load_plot_for(opts, error)) << error;
        render_plot_image(600, 450);
        return image;
    }

    TempWorkingDir dir_;
};

// Half-way between two ages, each plan's line is at its net worth; the later plan's line
// is not there before its first age.
TEST_F(QuillgrfFileGraph, EachPlansLineLiesAtItsNetWorth) {
    write_compare(COMPARE_FILE_NAME);  // early 100000 at every age, late 300000 from the fourth
    const QImage image = exported("7");
    ASSERT_EQ(plot.miny, 0);
    ASSERT_EQ(plot.span, 450000);
    ASSERT_GT(plot.yaxisl, 100);
    const int early = plot_y(100000), late = plot_y(300000);
    for (const int x : {plot.xo + 4 * plot.xtinc + plot.xtinc / 2, plot.xo + 9 * plot.xtinc + plot.xtinc / 2}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(pixel(image, x, early), series_colour(0));
        EXPECT_EQ(pixel(image, x, late), series_colour(1));
        for (const int off : {early - 4, early + 4, late - 4, late + 4}) {
            EXPECT_NE(pixel(image, x, off), series_colour(0)) << off;
            EXPECT_NE(pixel(image, x, off), series_colour(1)) << off;
        }
    }
    EXPECT_NE(pixel(image, plot.xo + plot.xtinc + plot.xtinc / 2, late), series_colour(1));
}

// The succeeded years thin at their net worth, the failed one until it stops, the median bold.
TEST_F(QuillgrfFileGraph, StartYearsAndTheMedianLieAtTheirNetWorth) {
    write_history(HISTORY_FILE_NAME);  // 1929 100000 until it stops after 70, 1930 300000, 1931 400000
    const QImage image = exported("8");
    ASSERT_EQ(plot.span, 600000);
    const int x = plot.xo + 2 * plot.xtinc + plot.xtinc / 2;
    EXPECT_EQ(pixel(image, x, plot_y(400000)), HISTORY_SUCCEEDED);
    EXPECT_EQ(pixel(image, x, plot_y(100000)), HISTORY_FAILED);
    // The median runs over 1930's line, three pixels wide.
    for (const int off : {-1, 0, 1}) EXPECT_EQ(pixel(image, x, plot_y(300000) + off), HISTORY_MEDIAN) << off;
    EXPECT_NE(pixel(image, x, plot_y(300000) + 4), HISTORY_MEDIAN);
    EXPECT_NE(pixel(image, x, plot_y(400000) + 3), HISTORY_SUCCEEDED);
    // After its failure the stopped year draws nothing.
    EXPECT_NE(pixel(image, plot.xo + 8 * plot.xtinc + plot.xtinc / 2, plot_y(100000)), HISTORY_FAILED);
}

// Each assumption's bar reaches from the base chance to its moves on the 80 % to 96 % axis.
TEST_F(QuillgrfFileGraph, EachBarReachesFromTheBaseChanceToItsMoves) {
    write_sensitivity(SENSITIVITY_FILE_NAME);  // base 90.02 %; the first row 95 % down, 81 % up
    const QImage image = exported("9");
    ASSERT_EQ(plot.miny, 80);
    ASSERT_EQ(plot.span, 16);
    auto x_of = [](double percent) { return to_coord(plot.xo + (percent - 80) / 16 * plot.xaxisl); };
    const int rows_top = plot.yo - plot.yaxisl, row_height = plot.yaxisl / 3;
    const int first_row = rows_top + row_height / 2, second_row = rows_top + row_height + row_height / 2;
    EXPECT_EQ(pixel(image, (x_of(90.02) + x_of(95)) / 2, first_row), SENSITIVITY_DOWN);
    EXPECT_EQ(pixel(image, x_of(95) - 3, first_row), SENSITIVITY_DOWN);
    EXPECT_NE(pixel(image, x_of(95) + 3, first_row), SENSITIVITY_DOWN);
    EXPECT_EQ(pixel(image, (x_of(81) + x_of(90.02)) / 2, first_row), SENSITIVITY_UP);
    EXPECT_EQ(pixel(image, x_of(81) + 3, first_row), SENSITIVITY_UP);
    EXPECT_NE(pixel(image, x_of(81) - 3, first_row), SENSITIVITY_UP);
    EXPECT_EQ(pixel(image, x_of(86), second_row), SENSITIVITY_DOWN);
    EXPECT_NE(pixel(image, x_of(84), second_row), SENSITIVITY_DOWN);
    EXPECT_EQ(pixel(image, x_of(93.5), second_row), SENSITIVITY_UP);
    EXPECT_NE(pixel(image, x_of(94.5), second_row), SENSITIVITY_UP);
}

// --print --type 7 to 9 prints the graph as Print Graph does, with its own texts.
TEST_F(QuillgrfFileGraph, PrintsEachOnTheDefaultPrinter) {
    write_compare(COMPARE_FILE_NAME);
    write_history(HISTORY_FILE_NAME);
    write_sensitivity(SENSITIVITY_FILE_NAME);
    std::filesystem::create_directory("prints");
    const PrinterConfig config(dir_.path(), std::string("PDF,pdf,prints"));
    const struct {
        const char* type;
        std::vector<std::string> shown;
    } cases[] = {{"7", {"NET WORTH OF EACH PLAN", "late plan.ret"}},
                 {"8", {"NET WORTH BY START YEAR", "Historical success: 2 of 3 start years"}},
                 {"9", {"CHANCE OF SUCCESS SENSITIVITY", "Tax rate", "Base chance of success: 90.0%"}}};
    for (const auto& c : cases) {
        const ProgramResult r = run_program(built_program("quillgrf"), {"--print", "--type", c.type});
        ASSERT_EQ(r.exit_status, 0) << r.err;
        const std::string text = pdf_text("prints/Graph.pdf");
        for (const std::string& shown : c.shown)
            EXPECT_NE(text.find(shown), std::string::npos) << c.type << ": " << text;
    }
}

}  // namespace
}  // namespace qm::test
