// quillgrf --export --type 7, 8 and 9: the picture's lines and bars lie where the files'
// values put them on the graph's axes.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <cstdlib>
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

namespace fs = std::filesystem;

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

// The file the planner's compare dialog writes for the bundled example and its two golden
// variants (the compare dialog's test holds its Graph to it): each plan's line passes
// through its net worth at every age where it parts from the plans drawn over it, and the
// plan stopped at 86 has no line after that.
TEST_F(QuillgrfFileGraph, EachPlansLinePassesThroughItsNetWorthInThePlannersCompareFile) {
    const fs::path golden = fs::path(std::getenv("QM_SOURCE_DIR")) / "tests/golden/compare/three-plans.plotcompare";
    fs::copy_file(golden, COMPARE_FILE_NAME);
    CompareData data;
    std::string error;
    ASSERT_TRUE(read_compare_file(COMPARE_FILE_NAME, data, error)) << error;
    ASSERT_EQ(data.names.size(), 3u);
    const QImage image = exported("7");
    // A pixel of the plan's colour in the age's column, within a pixel of its net worth.
    auto passes = [&](std::size_t row, std::size_t k) {
        const int x = plot.xo + static_cast<int>(row) * plot.xtinc;
        const int y = plot_y(*data.rows[row].worth[k]);
        for (int dy = -1; dy <= 1; ++dy)
            if (pixel(image, x, y + dy) == series_colour(static_cast<int>(k))) return true;
        return false;
    };
    auto in_column = [&](int x, Rgb c) {
        for (int y = 0; y < image.height(); ++y)
            if (pixel(image, x, y) == c) return true;
        return false;
    };
    int checked = 0;
    for (std::size_t row = 1; row < data.rows.size(); ++row) {  // the first age lies on the axis
        const CompareRow& r = data.rows[row];
        for (std::size_t k = 0; k < 3; ++k) {
            if (!r.worth[k]) continue;
            // A plan drawn later covers an earlier one where they are equal (all three up to 60).
            bool covered = false;
            for (std::size_t later = k + 1; later < 3; ++later)
                covered = covered || (r.worth[later] && std::abs(*r.worth[later] - *r.worth[k]) < 0.02f * plot.span);
            if (covered) continue;
            SCOPED_TRACE(data.names[k] + " at " + std::to_string(r.age));
            EXPECT_TRUE(passes(row, k));
            ++checked;
        }
    }
    EXPECT_GT(checked, 60);
    ASSERT_EQ(data.rows.back().age, 90.0f);
    for (std::size_t row = data.rows.size() - 4; row < data.rows.size(); ++row) {
        ASSERT_FALSE(data.rows[row].worth[2]) << "stopped at 86";
        const int x = plot.xo + static_cast<int>(row) * plot.xtinc - plot.xtinc / 2 + 1;
        EXPECT_FALSE(in_column(x, series_colour(2))) << data.rows[row].age;
        EXPECT_TRUE(in_column(x, series_colour(0))) << data.rows[row].age;
    }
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
