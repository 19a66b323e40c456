/*
 * Prints graphs through print_graph and checks the page, the messages and the state left behind.
 * One fixture holds the plot data, a headless window and a temporary directory; tests of paper
 * printers build a FakePrintSystem that records the draw calls of each document, while a derived
 * fixture prints PDF files through Qt and reads their text and ink back. The printer entry is set
 * before print_graph runs. A print pumps messages as it goes, and handlers given to on_pump use
 * this to look at the abort dialog, press its button or ask for a second print in mid-job.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/print/printer.h"
#include "common/print/qt_printer.h"
#include "common/winsys/headless_platform.h"
#include "common/winsys/qt_app.h"
#include "plot_fixture.h"
#include "plotter/graph_print.h"
#include "support/fake_printer.h"
#include "support/pdf_text.h"
#include "support/printer_config.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

TEST(GraphPage, RectangleFollowsThePrintersOrientation) {
    const Rect client{0, 0, 600, 450};
    EXPECT_EQ(graph_page_rect({2550, 3300}, DMORIENT_PORTRAIT, client), (Rect{0, 0, 2295, 1963}));
    EXPECT_EQ(graph_page_rect({3300, 2550}, DMORIENT_LANDSCAPE, client), (Rect{0, 0, 2970, 2040}));
    EXPECT_EQ(graph_page_rect({3300, 2550}, 3, client), (Rect{0, 0, 1200, 900}));
    EXPECT_EQ(graph_page_rect({3300, 2550}, 0, Rect{10, 20, 310, 220}), (Rect{0, 0, 600, 400}));
}

// A net-worth file of six years with every series of the graph.
class GraphPrint : public PlotFixture {
protected:
    void SetUp() override {
        PlotFixture::SetUp();
        points(6);
        // Point i of column c gets (i + 1) * 1000 * c, so each series has a line of its own and no
        // part of a pie is zero or negative.
        for (int c = 1; c <= 6; ++c)
            column(c, {1000.0f * c, 2000.0f * c, 3000.0f * c, 4000.0f * c, 5000.0f * c, 6000.0f * c});
        choose_graph(PLOT_NET_WORTH);
        plot.line_on = 1;
        fs::create_directory("out");
    }

    // emplace destroys the former entry before it builds the new one, so a test can call this once
    // for each of its cases.
    void use_entry(const std::string& device) { config.emplace(dir.path(), device); }
    std::vector<std::string> message_texts() const {
        std::vector<std::string> v;
        for (const ShownMessage& m : ws.messages) v.push_back(m.caption + ": " + m.text);
        return v;
    }
    // What every print leaves behind, printed or not.
    void expect_idle() {
        // For the length of a job the flag is set, the main window disabled and the abort dialog
        // up; all three must be undone after success, cancel and failure alike.
        EXPECT_EQ(plot.printerisup, 0);
        EXPECT_TRUE(ws.IsWindowEnabled(main_window));
        EXPECT_FALSE(ws.IsWindow(print_job.hAbortDlg));
    }

    // Members are built in this order and destroyed in reverse: main_window is made by ws, and
    // config is given the path of dir, so neither may move ahead of its source.
    TempWorkingDir dir;
    std::optional<PrinterConfig> config;
    HeadlessPlatform ws;
    const HWND main_window = ws.make_dialog({}, "Quillgraph");
};

class PdfGraphPrint : public GraphPrint {
protected:
    void SetUp() override {
        // Qt needs an application object before it can lay out text, so this comes ahead of any
        // printing.
        ensure_lasting_qt_app();
        GraphPrint::SetUp();
        use_entry("PDF,pdf,out");
    }
    QtPrintSystem printing;
};

TEST_F(PdfGraphPrint, PageCarriesTheTitleAndTheLegend) {
    ASSERT_EQ(print_graph(main_window), 1) << (ws.messages.empty() ? "" : ws.messages[0].text);
    const std::string text = pdf_text("out/Graph.pdf");
    for (const char* t : {"NET WORTH", "Net Worth", "Investment Accounts", "Tax-free Accounts", "Vazarument Accounts",
                          "Asset Accounts", "Equity", "File: plan.ret"})
        EXPECT_NE(text.find(t), std::string::npos) << t;
    // The entry names the folder as plain "out", yet the message must give its full path.
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Print Graph: The graph was printed into " +
                                                        (dir.path() / "out").string() + " as the PDF file Graph.pdf."});
    expect_idle();
}

TEST_F(PdfGraphPrint, PieIsPrintedWithItsValueList) {
    open_pie(2);
    ASSERT_EQ(print_graph(main_window), 1);
    const std::string text = pdf_text("out/Graph.pdf");
    for (const char* t : {"NET WORTH", "Investment Accounts", "Total = $", "Age 32"})
        EXPECT_NE(text.find(t), std::string::npos) << t;
}

TEST_F(GraphPrint, PrintingDrawsForThePrinterWhileTheAbortDialogIsUp) {
    FakePrintSystem printers;
    printers.spec.physical = {2550, 3300};
    // The page is sized from this printable width, not from the physical 2550, and the font check
    // below tells the two apart.
    printers.spec.horz_res = 2250;  // Letter less half an inch on each side
    use_entry("Laser,HPPCL,LPT1:");
    HWND abort_dialog = 0;
    ws.on_dialog("ABORT", [&](HeadlessPlatform&, HWND dlg) { abort_dialog = dlg; });
    bool checked = false;
    ws.on_pump([&](HeadlessPlatform& p) {
        // The pump runs many times in one print; only the first run checks, and the flag proves
        // afterwards that it ran at all.
        if (checked) return;
        checked = true;
        EXPECT_FALSE(p.IsWindowEnabled(main_window));
        EXPECT_EQ(plot.printerisup, 1);
        EXPECT_TRUE(p.window(abort_dialog)->visible);
        EXPECT_FALSE(p.close_window(abort_dialog)) << "no close box: Abort is the way to cancel";
    });
    ASSERT_EQ(print_graph(main_window), 1);
    EXPECT_TRUE(checked);
    ASSERT_EQ(printers.docs.size(), 1u);
    const PrintedDoc& doc = printers.docs[0];
    EXPECT_EQ(doc.name, "Graph");
    EXPECT_EQ(doc.frames, 1);
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(plot.xticl, 16);
    EXPECT_EQ(plot.yticl, 16);
    for (const DrawCall& d : doc.calls) {
        EXPECT_NE(d.op, DrawOp::SetBkColour) << "the text background is the printer's";
        if (d.op == DrawOp::TextOut) {
            // 0.77 * 2250 is 1732 after the cut, and a thirtieth of it is 57; the physical width
            // would give 1963 / 30 = 65.
            EXPECT_EQ(d.font.height, 1732 / 30) << "the page's height decides the font: 0.77 of the printable width";
        }
    }
    EXPECT_EQ(ws.title(abort_dialog), "Abort");
    // any_window still finds a dialog that has been destroyed, so its button and focus can be read
    // after the print.
    const Window* gone = ws.any_window(abort_dialog);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->control(GRAPH_ABORT_BUTTON)->text, "&Abort");
    EXPECT_EQ(gone->focus_control, GRAPH_ABORT_BUTTON);
    expect_idle();
    EXPECT_TRUE(ws.messages.empty()) << "a printer on paper needs no word";
}

// A line of another colour drawn along one of the box's sides, over its outline.
bool lies_on_a_side(const DrawCall& line, const Rect& box) {
    const Point a = line.logical[0], b = line.logical[1];
    // A rectangle's right and bottom edges are exclusive, so its outline runs one short of them:
    // for a box of (10,10)-(50,40) the far sides are x = 49 and y = 39. Slanted lines match
    // neither test.
    const bool vertical = a.x == b.x && (a.x == box.left || a.x == box.right - 1);
    const bool horizontal = a.y == b.y && (a.y == box.top || a.y == box.bottom - 1);
    return vertical || horizontal;
}

// On paper the legend's box and the pie's value list's are outlined on all four sides:
// the light lines of the screen's sunken look would blank two of them.
TEST_F(GraphPrint, BoxesAreOutlinedOnAllFourSidesOnPaper) {
    for (const bool pie : {false, true}) {
        SCOPED_TRACE(pie ? "pie" : "net worth");
        // open_pie changes the shared plot and nothing here changes it back, so the net-worth turn
        // has to come first.
        if (pie) open_pie(2);
        printing_ = true;
        const RecordingCanvas page = draw(plot.plot_type, 2295, 1963);
        const Rgb black = lpColor[LP_BLACK];
        int boxes = 0;
        for (std::size_t i = 0; i < page.calls.size(); ++i) {
            const DrawCall& box = page.calls[i];
            if (box.op != DrawOp::Rectangle || box.brush.style != BrushStyle::Hollow || box.pen.colour != black) continue;
            ++boxes;
            const Rect r{box.logical[0].x, box.logical[0].y, box.logical[1].x, box.logical[1].y};
            // Only calls after the box can cover its outline, so the search starts behind it.
            for (std::size_t j = i + 1; j < page.calls.size(); ++j) {
                const DrawCall& line = page.calls[j];
                // Logical coordinates can be compared only between calls that share a viewport
                // origin.
                const bool same_origin = line.mapping.viewport_origin == box.mapping.viewport_origin;
                if (line.op == DrawOp::LineTo && line.pen.colour != black && same_origin) {
                    EXPECT_FALSE(lies_on_a_side(line, r)) << "a side at " << line.logical[0].x << ", " << line.logical[0].y;
                }
            }
        }
        // Without this a page with no box at all would pass.
        EXPECT_GT(boxes, 0);
    }
}

// Every glyph and everything drawn lies inside 0.4 inch of the sheet's edges on Letter
// and A4 in both orientations, and a print is one page of Graph.pdf.
TEST_F(PdfGraphPrint, GraphLiesInsideTheMarginsAtEveryPaperSize) {
    struct Case {
        const char* paper;
        int16_t orientation;
    };
    const Case cases[] = {
        {"Letter", DMORIENT_PORTRAIT},
        {"Letter", DMORIENT_LANDSCAPE},
        {"A4", DMORIENT_PORTRAIT},
        {"A4", DMORIENT_LANDSCAPE},
    };
    // PDF pages are measured in points, 72 to the inch, so the margin is 28.8.
    const double margin = 0.4 * 72;
    for (const bool pie : {false, true}) {
        if (pie) open_pie(2);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pie ? "pie, " : "net worth, ") + c.paper +
                         (c.orientation == DMORIENT_PORTRAIT ? " portrait" : " landscape"));
            // The setup is stored for the same device, driver and port as the fixture's entry, and
            // it must be written before the print that is to use it.
            ASSERT_TRUE(write_page_setup({"PDF", "pdf", "out"}, {c.paper, c.orientation}));
            ASSERT_EQ(print_graph(main_window), 1) << (ws.messages.empty() ? "" : ws.messages[0].text);
            const std::vector<PdfPage> printed = pdf_pages("out/Graph.pdf");
            ASSERT_EQ(printed.size(), 1u);
            EXPECT_EQ(printed[0].width > printed[0].height, c.orientation == DMORIENT_LANDSCAPE);
            // An empty page would meet both margin checks below, so the page must first be shown
            // to hold text.
            EXPECT_GT(printed[0].words.size(), 10u);
            EXPECT_EQ(words_in_margin(printed, margin), std::vector<std::string>{});
            EXPECT_EQ(ink_in_margin("out/Graph.pdf", margin), std::vector<std::string>{});
        }
    }
    // Eight prints, two graphs on four papers, have gone to the same name, each replacing the one
    // before.
    EXPECT_EQ(std::distance(fs::directory_iterator("out"), fs::directory_iterator()), 1) << "one file";
}

TEST_F(GraphPrint, PrinterOfNeitherOrientationGetsTwiceTheWindow) {
    FakePrintSystem printers;
    printers.spec.orientation = 7;
    use_entry("Laser,HPPCL,LPT1:");
    // Twice 300 x 240 is 600 x 480, and a thirtieth of that height is a font of 16.
    ws.resize(main_window, 300, 240);
    ASSERT_EQ(print_graph(main_window), 1);
    bool text_seen = false;
    for (const DrawCall& d : printers.docs.at(0).calls) {
        if (d.op != DrawOp::TextOut) continue;
        EXPECT_EQ(d.font.height, 480 / 30);
        text_seen = true;
    }
    EXPECT_TRUE(text_seen);
}

TEST_F(GraphPrint, CancelDuringALineGraphDrawsNothingMore) {
    FakePrintSystem printers;
    use_entry("Laser,HPPCL,LPT1:");
    HWND abort_dialog = 0;
    ws.on_dialog("ABORT", [&](HeadlessPlatform&, HWND dlg) { abort_dialog = dlg; });
    ws.on_pump([&](HeadlessPlatform& p) {
        // The pump can run while there is no page, hence the test of the pointer first. The press
        // waits for the first segment in this series' colour, so the cancel lands in the middle of
        // a line.
        if (printers.page && !with_pen(*printers.page, DrawOp::LineTo, series_colour(1)).empty())
            p.press(abort_dialog, GRAPH_ABORT_BUTTON);
    });
    EXPECT_EQ(print_graph(main_window), 0);
    ASSERT_EQ(printers.docs.size(), 1u);
    const PrintedDoc& doc = printers.docs[0];
    EXPECT_TRUE(doc.aborted);
    EXPECT_EQ(doc.frames, 0);
    RecordingCanvas drawn;
    drawn.calls = doc.calls;
    // A line through six points needs five segments; finding one shows that the abort is noticed
    // between segments, not just between series.
    EXPECT_EQ(with_pen(drawn, DrawOp::LineTo, series_colour(1)).size(), 1u) << "the series in progress stops";
    for (int k = 2; k < 6; ++k) EXPECT_TRUE(with_pen(drawn, DrawOp::LineTo, series_colour(k)).empty()) << k;
    expect_idle();
    EXPECT_TRUE(ws.messages.empty());
}

TEST_F(GraphPrint, FailuresAreToldAndLeaveTheWindowAsItWas) {
    struct Case {
        const char* name;
        bool can_create;
        FakePrinterSpec spec;
        std::vector<std::string> messages;
    };
    FakePrinterSpec no_start;
    no_start.start_doc_result = -1;
    FakePrinterSpec no_page;
    no_page.new_frame_result = -1;
    const Case cases[] = {
        {"no printer",
         false,
         {},
         {"Print Graph: Cannot get printer context: The fake printer Laser is switched off."}},
        {"no STARTDOC", true, no_start, {"DEBUG: Cannot STARTDOC"}},
        {"no NEWFRAME", true, no_page, {"Print Graph: The printer did not take the graph."}},
    };
    for (const Case& c : cases) {
        // A new print system for each case starts with no documents, so nothing recorded for one
        // failure is counted in the next.
        FakePrintSystem printers;
        printers.can_create = c.can_create;
        printers.spec = c.spec;
        use_entry("Laser,HPPCL,LPT1:");
        ws.messages.clear();
        EXPECT_EQ(print_graph(main_window), 0) << c.name;
        EXPECT_EQ(message_texts(), c.messages) << c.name;
        for (const ShownMessage& m : ws.messages) {
            EXPECT_EQ(m.owner, main_window) << c.name;
            // 0xF0 keeps the icon bits of a message box style, so the choice of buttons does not
            // matter here.
            EXPECT_EQ(m.style & 0xF0, MB_ICONSTOP) << c.name;
        }
        for (const PrintedDoc& d : printers.docs) EXPECT_FALSE(d.ended) << c.name;
        expect_idle();
    }
}

TEST_F(GraphPrint, SecondRequestWhilePrintingBringsTheAbortDialogForward) {
    FakePrintSystem printers;
    use_entry("Laser,HPPCL,LPT1:");
    int16_t nested = -1;
    ws.on_pump([&](HeadlessPlatform&) {
        // nested stays -1 until the inner call returns, so an inner print_graph that pumped
        // messages would come back in here and recurse. The inner call has to return 0 without
        // starting a document of its own.
        if (nested == -1) nested = print_graph(main_window);
    });
    EXPECT_EQ(print_graph(main_window), 1);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(printers.docs.size(), 1u);
}

}  // namespace
}  // namespace qm::test
