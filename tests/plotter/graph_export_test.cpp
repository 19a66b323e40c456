// "Export...": the save dialog's name chooses a picture (drawn by the installed writer at
// the window's size) or the plotted series as CSV; cancelled, refused and failed exports.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "plot_file.h"
#include "plotter/graph_export.h"
#include "plotter/plot.h"
#include "plotter/plot_menu.h"
#include "plotter/plot_state.h"
#include "range_file.h"
#include "support/csv_records.h"
#include "support/run_program.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

// The arguments of one call to the picture writer, kept so that a test can compare them
// afterwards.
struct PictureCall {
    std::string path;
    PictureFormat format;
    int width, height;
};

// Starts the plotter on a small data file in a temporary directory, with a writer that records its
// calls in place of a real one. Tests drive the export through the menu and then look at the
// recorded pictures, the message boxes or the file written.
class GraphExport : public ::testing::Test {
protected:
    void SetUp() override {
        reset_plotter_state();
        // The file has to exist before plotter_start. It gives 12 points, ages 60 to 71, and two
        // accounts, which the expected CSV rows below rely on.
        write_plot_file("plotinf.tmp", {1, 12, 2});
        h_ = plotter_start("1");
        ASSERT_NE(h_, 0);
        ws_.pump();
    }
    // The user names `name` in the save dialog of the export.
    void export_as(const std::string& name) {
        // The answer must be in place before the menu item is chosen, since the dialog is asked
        // for during the export. An empty name stands for a cancelled dialog.
        ws_.on_save_file([name](const SaveFileRequest&) { return name; });
        ASSERT_TRUE(ws_.choose_menu(h_, IDM_EXPORT));
        ws_.pump();
    }
    std::vector<CsvRecord> exported_csv(const std::string& name) {
        export_as(name);
        std::vector<CsvRecord> records;
        std::string why;
        EXPECT_TRUE(read_csv(read_file(name), records, why)) << why;
        return records;
    }

    TempWorkingDir dir_;
    HeadlessPlatform ws_;
    HWND h_ = 0;
    std::vector<PictureCall> pictures_;
    // Nothing is written to disk, so a path such as sub/graph.pdf succeeds without its directory.
    // Returning true reports success to the exporter.
    PictureWriterInstall writer_{[this](const std::string& path, PictureFormat f, int w, int h, std::string&) {
        pictures_.push_back({path, f, w, h});
        return true;
    }};
};

TEST_F(GraphExport, APictureNameDrawsTheWindowsGraphInItsFormat) {
    const Rect client = ws_.GetClientRect(h_);
    ASSERT_GT(client.right, 0);
    export_as("graph.png");
    export_as("Graph.SVG");
    export_as("sub/graph.pdf");
    ASSERT_EQ(pictures_.size(), 3u);
    EXPECT_EQ(pictures_[0].path, "graph.png");
    EXPECT_EQ(pictures_[0].format, PictureFormat::Png);
    EXPECT_EQ(pictures_[1].format, PictureFormat::Svg);
    EXPECT_EQ(pictures_[2].format, PictureFormat::Pdf);
    for (const PictureCall& c : pictures_) {
        EXPECT_EQ(c.width, client.right - client.left);
        EXPECT_EQ(c.height, client.bottom - client.top);
    }
    EXPECT_TRUE(ws_.messages.empty());
    ASSERT_EQ(ws_.save_file_requests.size(), 3u);
    const SaveFileRequest& asked = ws_.save_file_requests[0];
    EXPECT_EQ(asked.title, "Export Graph");
    EXPECT_EQ(asked.filters, (std::vector<std::string>{"PNG picture (*.png)", "SVG picture (*.svg)",
                                                       "PDF document (*.pdf)", "CSV table (*.csv)"}));
}

TEST_F(GraphExport, CancelledWritesNothingAndOtherNamesAreRefused) {
    const std::string data = read_file("plotinf.tmp");
    export_as("");
    EXPECT_TRUE(ws_.messages.empty());
    struct Case {
        std::string name;
        std::string said;
    };
    // ./plotinf.tmp is spelled differently from the name the plotter reads, yet it is recognised
    // as the same file. That reason is reported rather than the unlisted .tmp extension.
    const Case cases[] = {
        {"graph.txt", "cannot write graph.txt: name a .png, .svg, .pdf or .csv file"},
        {"graph", "cannot write graph: name a .png, .svg, .pdf or .csv file"},
        {"./plotinf.tmp", "cannot write ./plotinf.tmp: the graph is read from it"},
        {"missing/series.csv", "cannot write missing/series.csv: No such file or directory"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count of 1 below covers this export alone.
        ws_.messages.clear();
        export_as(c.name);
        ASSERT_EQ(ws_.messages.size(), 1u) << c.name;
        EXPECT_EQ(ws_.messages[0].text, c.said);
        EXPECT_EQ(ws_.messages[0].caption, "FILE ERROR");
        EXPECT_EQ(ws_.messages[0].style, MB_OK | MB_ICONSTOP);
        EXPECT_EQ(ws_.messages[0].owner, h_);
    }
    EXPECT_TRUE(pictures_.empty());
    // The refused export onto the data file must leave its contents as they were.
    EXPECT_EQ(read_file("plotinf.tmp"), data);
}

// Each graph gives the series its legend names, over the points it draws: the balances
// to the closing point, the flows without it; a pie gives its graph's.
TEST_F(GraphExport, CsvHoldsTheSeriesShownNamedAsTheLegend) {
    struct Case {
        int command;  // the menu item that shows the graph; 0: the pie of net worth point 3
        CsvRecord header;
        // Data rows without the header. Net worth and accounts have 12, ending at age 71.0; the
        // flows leave out the closing point and have 11, ending at 70.0.
        std::size_t rows;
        CsvRecord first, last;
    };
    const Case cases[] = {
        {IDM_NET_WORTH,
         {"Age", "Net Worth", "Investment Accounts", "Tax-free Accounts", "Vazarument Accounts", "Asset Accounts",
          "Equity"},
         12,
         {"60.0", "30000.00", "20000.00", "500.00", "0.00", "0.00", "0.00"},
         {"71.0", "85000.00", "31000.00", "500.00", "0.00", "0.00", "0.00"}},
        {IDM_IN_OUT,
         {"Age", "Incoming", "Outgoing"},
         11,
         {"60.0", "9000.00", "7000.00"},
         {"70.0", "9000.00", "7000.00"}},
        {IDM_ACCOUNTS,
         {"Age", "Account 1", "Account 2"},
         12,
         {"60.0", "1000.00", "2000.00"},
         {"71.0", "2100.00", "3100.00"}},
        {0,
         {"Age", "Net Worth", "Investment Accounts", "Tax-free Accounts", "Vazarument Accounts", "Asset Accounts",
          "Equity"},
         12,
         {"60.0", "30000.00", "20000.00", "500.00", "0.00", "0.00", "0.00"},
         {"71.0", "85000.00", "31000.00", "500.00", "0.00", "0.00", "0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        if (c.command) {
            ASSERT_TRUE(ws_.choose_menu(h_, c.command));
        } else {
            // The case before leaves the accounts graph on show, so net worth is chosen again
            // before the pie is opened; the pie exports the series of the graph it came from.
            ASSERT_TRUE(ws_.choose_menu(h_, IDM_NET_WORTH));
            open_pie(3);
            ASSERT_EQ(plot.plot_type, PLOT_PIE);
        }
        const std::vector<CsvRecord> csv = exported_csv("series.csv");
        // Stops here on a wrong row count, because the lines below index the header and the first
        // data row.
        ASSERT_EQ(csv.size(), c.rows + 1);
        EXPECT_EQ(csv[0], c.header);
        EXPECT_EQ(csv[1], c.first);
        EXPECT_EQ(csv.back(), c.last);
    }
    EXPECT_TRUE(ws_.messages.empty());
}

// Built without the fixture, because the range file must also be written before the plotter
// starts, and with type 6. It calls export_graph directly, so errors come back in the string
// instead of a message box.
TEST(GraphExportRange, CsvOfTheRangeHoldsItsPercentiles) {
    TempWorkingDir dir;
    HeadlessPlatform ws;
    reset_plotter_state();
    write_plot_file("plotinf.tmp", {1, 12, 2});
    // Three points, with the five percentiles starting at 100 to 500 and rising by 10 a point: the
    // 10% column reads 100, 110, 120.
    write_range("plotrange.tmp", {3, 100, 200, 300, 400, 500, 10});
    const HWND h = plotter_start("6");
    ASSERT_NE(h, 0);
    ASSERT_EQ(plot.plot_type, PLOT_RANGE);
    std::string error;
    ASSERT_TRUE(export_graph("range.csv", 600, 450, error)) << error;
    EXPECT_EQ(read_file("range.csv"),
              "Age,10%,25%,Median,75%,90%\n"
              "60.0,100.00,200.00,300.00,400.00,500.00\n"
              "61.0,110.00,210.00,310.00,410.00,510.00\n"
              "62.0,120.00,220.00,320.00,420.00,520.00\n");
    // For this graph the protected source is the range file, so exporting onto plotrange.tmp is
    // refused.
    EXPECT_FALSE(export_graph("plotrange.tmp", 600, 450, error));
    EXPECT_EQ(error, "cannot write plotrange.tmp: the graph is read from it");
}

}  // namespace
}  // namespace qm::test
