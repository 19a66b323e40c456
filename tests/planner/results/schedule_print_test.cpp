/*
 * Prints schedules and checks the pages, the messages and the state left behind. The path is the
 * same throughout: a print file is written, make_pages cuts it into numbered page files and
 * returns their count, and print_pages draws that many; print_schedule_run does all of it from the
 * scenario. One group prints through Qt into a real PDF that is read back, the other through a
 * FakePrintSystem that records each drawing call. The headless platform collects messages and
 * dialogs, and its pump hook lets a test act in the middle of a print. The planner and print_job
 * globals are shared with the code under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/base/atomic_file.h"
#include "common/print/printer.h"
#include "common/print/qt_printer.h"
#include "common/winsys/headless_platform.h"
#include "common/winsys/qt_app.h"
#include "planner/engine/schedule_marks.h"
#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "planner/results/page_files.h"
#include "planner/results/printer.h"
#include "support/fake_printer.h"
#include "support/pdf_text.h"
#include "support/printer_config.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Pages are searched for this as an exact piece of text, so the runs of spaces count as much as
// the words.
const char* const COLUMN_HEADER = "Age     Investment        Tax-Free      Vazarument";

// A print file of `pages` pages built in code: ordinary lines, bold markers and a
// header request, as a printing run writes them.
void write_print_file(int pages) {
    // Each i is one printed row, every tenth of them bold with its markers on lines of their own.
    // For 2 pages that is 160 rows, and with the 3 opening lines and the 4 of the column header
    // 167 counted lines: at 95 lines a page 94 go on page 1 and 73 on page 2.
    std::ofstream out(PRINT_FILE);
    out << "List Of Events\n\n\n" << HEADER_PLACE << "\n";
    for (int i = 1; i <= pages * 80; ++i) {
        if (i % 10 == 0)
            out << BOLD_ON << "\nBold row " << i << "\n" << BOLD_OFF << "\n";
        else
            out << "Row " << i << "\twith a tab\n";
    }
}

// Holds what any print needs except the printer: a test picks that with use_entry before it
// prints, and creates the print system that goes with it.
class SchedulePrint : public CleanState {
protected:
    void SetUp() override {
        // The title block prints this name as it stands, "./" included, and the main window is the
        // owner that the DEBUG messages are checked against.
        planner.szFName = "./plan.ret";
        planner.hWndMain = main_window;
        fs::create_directory("out");
    }

    // The emplace ends an earlier config before it builds the next, so a test may call this once
    // per case in a loop.
    void use_entry(const std::optional<std::string>& device) { config.emplace(dir.path(), device); }
    // The PDF printer's file of the last print and the number of its pages (0: none).
    std::size_t pdf_page_count() const {
        return fs::exists("out/Schedule.pdf") ? pdf_pages("out/Schedule.pdf").size() : 0;
    }
    std::string text(int page) const { return pdf_text("out/Schedule.pdf", page); }
    // The one file of a print, nothing beside it.
    void expect_only_the_print() const {
        // An empty directory passes as well, so this goes together with a check of
        // pdf_page_count().
        for (const auto& entry : fs::directory_iterator("out"))
            EXPECT_EQ(entry.path().filename(), "Schedule.pdf") << "no page of its own";
    }
    std::vector<std::string> message_texts() const {
        std::vector<std::string> v;
        for (const ShownMessage& m : ws.messages) v.push_back(m.caption + ": " + m.text);
        return v;
    }

    TempWorkingDir dir;
    std::optional<PrinterConfig> config;
    // The order of the members matters: the directory comes first and is removed last, after the
    // config that was given its path, and the platform must exist before the two windows below are
    // made in it.
    HeadlessPlatform ws;
    const HWND main_window = ws.make_dialog({}, "main");
    const HWND owner = ws.make_dialog({101}, "schedule");
};

// Prints through Qt into out/Schedule.pdf, which every print in a test shares: a finished print
// replaces the file, a failed one must leave it alone.
class PdfSchedulePrint : public SchedulePrint {
protected:
    void SetUp() override {
        ensure_lasting_qt_app(QtAppKind::Drawing);
        SchedulePrint::SetUp();
        // The fields are the printer, its driver and its output; for this printer the output is
        // the directory that receives the PDF.
        use_entry("PDF,pdf,out");
    }
    // The example scenario, with each year's summary: a long schedule.
    void load_example() {
        // An ASSERT in a helper leaves only the helper, so callers wrap this in
        // ASSERT_NO_FATAL_FAILURE to stop the test too.
        const char* src = std::getenv("QM_SOURCE_DIR");
        ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
        fs::copy_file(fs::path(src) / "examples/retirement.ret", "plan.ret");
        planner.szFName = "plan.ret";
        ASSERT_EQ(get_vazaru(), 1);
        planner.do_detailed = 1;
    }
    QtPrintSystem printing;
};

// The word after `label` on a page (the date after "Date:"), with its box.
PdfWord word_after(const PdfPage& page, const std::string& label) {
    // The first match wins. The bound i + 1 < size leaves out a label that is the last word, which
    // has nothing after it, and holds for a page without words.
    for (std::size_t i = 0; i + 1 < page.words.size(); ++i)
        if (page.words[i].text == label) return page.words[i + 1];
    // This failure does not end the test; the empty word returned lets the remaining labels be
    // checked too.
    ADD_FAILURE() << label << " is not on the page";
    return {};
}

// Prints four pages and then two into the same file, so that pages left over from the longer print
// would show in the count.
TEST_F(PdfSchedulePrint, OnePrintIsOnePdfWithTheSameTitleBlockOnEveryPage) {
    write_print_file(4);  // an earlier, longer print
    ASSERT_EQ(print_pages(owner, make_pages()), 1);
    ASSERT_EQ(pdf_page_count(), 4u);
    ws.messages.clear();

    write_print_file(2);
    const int16_t pages = make_pages();
    ASSERT_EQ(pages, 2);
    // The clock passes a second while the first page prints: the pages still show the
    // time the print was started.
    bool waited = false;
    // The pause comes on the first pump only, and 1.1 seconds is longer than a whole second, so a
    // time read again for page 2 would differ from the one on page 1 in its seconds.
    ws.on_pump([&](HeadlessPlatform&) {
        if (!waited) std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        waited = true;
    });
    ASSERT_EQ(print_pages(owner, pages), 1) << (ws.messages.empty() ? "" : ws.messages[0].text);
    // The hook refers to locals of this test while the platform belongs to the fixture and
    // outlives them, so it is taken out once the print is over.
    ws.on_pump(nullptr);
    ASSERT_EQ(pdf_page_count(), 2u) << "the new print replaced the longer one whole";
    expect_only_the_print();

    const std::string first = text(1);
    for (const char* title : {"Financial Schedule", "File: ./plan.ret", "Date: ", "Time: "})
        EXPECT_NE(first.find(title), std::string::npos) << title;
    // The first page carries no page number; numbering shows from page 2 on.
    EXPECT_EQ(first.find("Page 1"), std::string::npos);
    EXPECT_NE(first.find(COLUMN_HEADER), std::string::npos) << "the header request of the print file";
    for (const char* mark : {BOLD_ON, BOLD_OFF, HEADER_PLACE})
        EXPECT_EQ(first.find(mark), std::string::npos) << "markers are never printed";

    // The title block stands at the left, in the same place, on both pages, and the time
    // is the one of the print's start.
    const std::vector<PdfPage> boxes = pdf_pages("out/Schedule.pdf");
    ASSERT_EQ(boxes.size(), 2u);
    for (const char* label : {"Financial", "File:", "Date:", "Time:"}) {
        // The boxes compared are those of the word after each label, so for "Financial" it is the
        // place of "Schedule" that must agree.
        const PdfWord one = word_after(boxes[0], label), two = word_after(boxes[1], label);
        EXPECT_EQ(one.text, two.text) << label;
        EXPECT_DOUBLE_EQ(one.x_min, two.x_min) << label;
        EXPECT_DOUBLE_EQ(one.y_min, two.y_min) << label;
        EXPECT_LT(one.x_min, boxes[0].width / 4) << label;
    }

    const std::string second = text(2);
    EXPECT_NE(second.find("Page 2"), std::string::npos);
    EXPECT_NE(second.find(COLUMN_HEADER), std::string::npos);
    EXPECT_NE(second.find("         Accounts          Accounts      Accounts"), std::string::npos);
    // The last row written is number 2 * 80 = 160, a bold one as 160 is a multiple of ten. Finding
    // it on page 2 shows that the print reaches the end of the file.
    EXPECT_NE(pdf_raw_text("out/Schedule.pdf", 2).find("Bold row 160"), std::string::npos);

    // The Abort window is gone, the owner takes input again, and the user learns where
    // the pages went.
    EXPECT_EQ(print_job.hAbortDlg, 0);
    EXPECT_EQ(print_job.abortisup, 0);
    EXPECT_TRUE(ws.IsWindowEnabled(owner));
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text,
              "The schedule was printed into " + (dir.path() / "out").string() + " as the PDF file Schedule.pdf.");
    EXPECT_EQ(ws.messages[0].caption, "Print Schedule");
    // The mask 0xF0 picks the icon bits out of the message box style; zero means a plain message
    // without an icon.
    EXPECT_EQ(ws.messages[0].style & 0xF0, 0u);
}

TEST_F(PdfSchedulePrint, AFileThatCannotBeWrittenIsToldAndTheLastPrintStays) {
    write_print_file(3);
    ASSERT_EQ(print_pages(owner, make_pages()), 1);
    ws.messages.clear();
    write_print_file(1);
    // The page files are made before the fault is installed, so that it meets print_pages alone.
    const int16_t pages = make_pages();
    // The hook looks at neither path nor count: every write step fails with ENOSPC as long as it
    // is installed.
    const WriteFaultInstall full_disk([](const std::string&, WriteStep step, int) {
        return step == WriteStep::write ? ENOSPC : 0;
    });
    EXPECT_EQ(print_pages(owner, pages), 0);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Print Schedule: Cannot write " +
                                                        (dir.path() / "out/Schedule.pdf").string() +
                                                        ": No space left on device"});
    EXPECT_EQ(ws.messages[0].style & 0xF0, MB_ICONSTOP);
    // Three pages belong to the first print, the refused one had a single page, so the count tells
    // which of the two is in the file.
    EXPECT_EQ(pdf_page_count(), 3u) << "the last print as it was";
    expect_only_the_print();
    EXPECT_TRUE(ws.IsWindowEnabled(owner));
    EXPECT_EQ(print_job.hAbortDlg, 0);
}

// Plays the user from inside the print: the dialog hook catches the Abort window's handle as it
// opens, and the pump hook reads its page text and presses ABORT once page 2 is announced.
TEST_F(PdfSchedulePrint, AbortDuringPageTwoLeavesNoFurtherPages) {
    write_print_file(3);
    const int16_t pages = make_pages();
    ASSERT_EQ(pages, 3);
    HWND abort_window = 0;
    std::vector<std::string> page_texts;
    ws.on_dialog("print_sch", [&](HeadlessPlatform&, HWND dlg) { abort_window = dlg; });
    ws.on_pump([&](HeadlessPlatform& p) {
        const std::string shown = p.text(abort_window, ABORT_PAGE_TEXT);
        // The platform may pump more than once for a page, so a text is noted only when it differs
        // from the last one.
        if (page_texts.empty() || page_texts.back() != shown) page_texts.push_back(shown);
        EXPECT_FALSE(p.IsWindowEnabled(owner)) << "the owner waits while a page prints";
        EXPECT_FALSE(p.close_window(abort_window)) << "no close box: ABORT is the way to stop";
        if (shown.find("Page 2 of") != std::string::npos) {
            EXPECT_TRUE(p.press(abort_window, ABORT_BUTTON));
        }
    });
    EXPECT_EQ(print_pages(owner, pages), 0);
    // Without this the hook would press ABORT again in the second print below, which has to run to
    // its end.
    ws.on_pump(nullptr);

    EXPECT_EQ(pdf_page_count(), 0u) << "the aborted print is dropped whole";
    EXPECT_EQ(page_texts,
              (std::vector<std::string>{"   Now printing Page 1 of 3.....", "   Now printing Page 2 of 3....."}));
    EXPECT_EQ(ws.dialogs_opened, std::vector<std::string>{"print_sch"});
    EXPECT_FALSE(ws.IsWindow(abort_window));
    EXPECT_EQ(ws.title(abort_window), "Abort...");
    EXPECT_TRUE(ws.IsWindowEnabled(owner));
    // The abort flag has to be down again when print_pages returns, or it would carry over into
    // the next print.
    EXPECT_EQ(print_job.bAbortPrn, 0);
    EXPECT_EQ(print_job.abortisup, 0);
    EXPECT_TRUE(ws.messages.empty()) << "the user knows why printing stopped";

    // The next print starts afresh.
    EXPECT_EQ(print_pages(owner, pages), 1);
    EXPECT_EQ(pdf_page_count(), 3u);
}

TEST_F(PdfSchedulePrint, WholeRunOfAScenarioPrintsEveryPageFile) {
    ASSERT_NO_FATAL_FAILURE(load_example());

    ASSERT_EQ(print_schedule_run(owner), 1) << (ws.messages.empty() ? "" : ws.messages[0].text);
    // Page files are numbered from 1 without gaps, so the first name that does not exist ends the
    // count.
    int pages = 0;
    while (fs::exists(page_file_name(pages + 1))) ++pages;
    ASSERT_GT(pages, 2);
    EXPECT_EQ(pdf_page_count(), static_cast<std::size_t>(pages));
    expect_only_the_print();
    EXPECT_NE(pdf_raw_text("out/Schedule.pdf", 1).find("List Of Events"), std::string::npos);
    EXPECT_NE(text(1).find(COLUMN_HEADER), std::string::npos);
    EXPECT_NE(text(pages).find("Net Worth"), std::string::npos);
}

// Every glyph, the dashed rules' too, and everything drawn lies inside 0.4 inch of the
// sheet's edges on Letter and A4 in both orientations.
TEST_F(PdfSchedulePrint, EveryPageLiesInsideTheMarginsAtEveryPaperSize) {
    ASSERT_NO_FATAL_FAILURE(load_example());
    ASSERT_EQ(print_schedule_run(owner), 1) << (ws.messages.empty() ? "" : ws.messages[0].text);
    int pages = 0;
    while (fs::exists(page_file_name(pages + 1))) ++pages;
    ASSERT_GT(pages, 2);

    // Width and height are those of the sheet as turned, so landscape swaps them. Letter is 8.5 by
    // 11 inches, at 72 points an inch 612 by 792.
    struct Case {
        const char* paper;
        int16_t orientation;
        double width, height;  // of the sheet, in points
    };
    const Case cases[] = {
        {"Letter", DMORIENT_PORTRAIT, 612, 792},
        {"Letter", DMORIENT_LANDSCAPE, 792, 612},
        {"A4", DMORIENT_PORTRAIT, 595.3, 841.9},
        {"A4", DMORIENT_LANDSCAPE, 841.9, 595.3},
    };
    // 28.8 points.
    const double margin = 0.4 * 72;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + (c.orientation == DMORIENT_PORTRAIT ? " portrait" : " landscape"));
        ASSERT_TRUE(write_page_setup({"PDF", "pdf", "out"}, {c.paper, c.orientation}));
        // Only the drawing is repeated for each paper: the page files stay as the first run cut
        // them, so every case must print the same number of pages.
        ASSERT_EQ(print_pages(owner, static_cast<int16_t>(pages)), 1);
        const std::vector<PdfPage> printed = pdf_pages("out/Schedule.pdf");
        ASSERT_EQ(printed.size(), static_cast<std::size_t>(pages));
        EXPECT_NEAR(printed[0].width, c.width, 0.5);
        EXPECT_NEAR(printed[0].height, c.height, 0.5);
        // Comparing with an empty list, instead of asking whether it is empty, makes a failure
        // print the offending words.
        EXPECT_EQ(words_in_margin(printed, margin), std::vector<std::string>{});
        EXPECT_EQ(ink_in_margin("out/Schedule.pdf", margin), std::vector<std::string>{});
        bool rule_seen = false;
        // The rule is 156 dashes without a space and so reads back as one word; had it been
        // wrapped or cut, no word would equal it. It is looked for on the second page.
        for (const PdfWord& w : printed[1].words) rule_seen = rule_seen || w.text == std::string(156, '-');
        EXPECT_TRUE(rule_seen) << "the schedule's rules are printed whole";
    }
}

// A whole run printed in landscape: its rows in type as large as the 156 columns allow
// across the page (the rule reaches across the printable width), as many rows a page as
// fit (more pages than in portrait), nothing in the margins.
TEST_F(PdfSchedulePrint, LandscapeSetsTheTypeByTheColumnsAndThePagesByTheRowsThatFit) {
    ASSERT_NO_FATAL_FAILURE(load_example());
    const std::string rule(156, '-');
    struct Printed {
        std::size_t pages = 0;
        double rule_width = 0, page_width = 0;
    };
    // Runs the whole schedule again for each orientation, so the page files too are cut anew for
    // the rows that fit. The checks inside are EXPECTs because an ASSERT cannot be used in a
    // function that returns a value.
    auto print_in = [&](int16_t orientation) {
        Printed p;
        EXPECT_TRUE(write_page_setup({"PDF", "pdf", "out"}, {"Letter", orientation}));
        EXPECT_EQ(print_schedule_run(owner), 1) << (ws.messages.empty() ? "" : ws.messages.back().text);
        const std::vector<PdfPage> printed = pdf_pages("out/Schedule.pdf");
        p.pages = printed.size();
        // The rule is measured on the second page. With fewer pages the widths stay 0, which the
        // checks after both prints turn into failures.
        if (printed.size() < 2) return p;
        p.page_width = printed[1].width;
        for (const PdfWord& w : printed[1].words)
            if (w.text == rule) p.rule_width = std::max(p.rule_width, w.x_max - w.x_min);
        EXPECT_EQ(words_in_margin(printed, 0.4 * 72), std::vector<std::string>{});
        EXPECT_EQ(ink_in_margin("out/Schedule.pdf", 0.4 * 72), std::vector<std::string>{});
        return p;
    };
    const Printed portrait = print_in(DMORIENT_PORTRAIT);
    const Printed landscape = print_in(DMORIENT_LANDSCAPE);
    ASSERT_GT(portrait.pages, 1u);
    EXPECT_NEAR(landscape.page_width, 792, 0.5);
    // Between the 0.4 inch margins 792 - 57.6 points; the rule takes nearly all of it.
    EXPECT_GT(landscape.rule_width, 0.9 * (792 - 2 * 0.4 * 72)) << landscape.rule_width;
    EXPECT_GT(landscape.rule_width, portrait.rule_width);
    // Landscape type is larger and the sheet lower, so fewer rows fit on a page and the same
    // schedule needs more of them.
    EXPECT_GT(landscape.pages, portrait.pages);
}

TEST_F(PdfSchedulePrint, RunThatFailsPrintsNothing) {
    write_print_file(2);  // an old print file must not be printed
    // Moving the file away frees its name for a directory, which cannot be opened for writing as a
    // file. The run then fails at its first step.
    fs::rename(PRINT_FILE, "old.dat");
    fs::create_directory(PRINT_FILE);
    EXPECT_EQ(print_schedule_run(owner), 0);
    // Two messages in this order: the run names the cause, then the print reports that nothing
    // comes of it, with the schedule window as its owner.
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"FILE ERROR: Cannot open temporary print file",
                                                         "Print Schedule: Cannot print file!"}));
    EXPECT_EQ(ws.messages.back().owner, owner);
    EXPECT_EQ(ws.messages.back().style & 0xF0, MB_ICONSTOP);
    EXPECT_EQ(pdf_page_count(), 0u);
}

TEST_F(SchedulePrint, NoPrinterIsToldAndNothingIsPrinted) {
    FakePrintSystem printers;
    // An entry is there but its fields are empty. The message quotes it, and the print stops
    // before a document or the Abort window is opened.
    use_entry(",,,");
    write_print_file(1);
    ASSERT_EQ(make_pages(), 1);
    EXPECT_EQ(print_pages(owner, 1), 0);
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].caption, "Print Schedule");
    EXPECT_NE(ws.messages[0].text.find("device=,,,"), std::string::npos) << ws.messages[0].text;
    EXPECT_TRUE(printers.docs.empty());
    EXPECT_TRUE(ws.dialogs_opened.empty());
}

TEST_F(SchedulePrint, PrinterFailuresStopThePrintWithTheirMessages) {
    struct Case {
        const char* name;
        FakePrinterSpec spec;
        std::vector<std::string> messages;
        // How many of the two pages' documents end normally. The loop also takes the expected
        // result from it: 2 stands for a print that succeeds.
        int docs_ended;
    };
    FakePrinterSpec refuses_start;
    refuses_start.start_doc_result = -5;
    FakePrinterSpec refuses_abort_proc;
    refuses_abort_proc.set_abort_result = -3;
    FakePrinterSpec refuses_page;
    refuses_page.new_frame_result = -1;
    // The three refusals weigh differently. Without STARTDOC or NEWFRAME the print stops and
    // returns 0. Without SETABORTPROC it goes on and returns 1, and as each page is a document of
    // its own the message comes twice.
    const Case cases[] = {
        {"no STARTDOC",
         refuses_start,
         {"DEBUG: Error=-5 nFileName=page1", "DEBUG: Cannot STARTDOC", "Print Schedule: Cannot open Abort Dialog"},
         0},
        {"no SETABORTPROC", refuses_abort_proc, {"DEBUG: Error=-3 SETABORTPROC", "DEBUG: Error=-3 SETABORTPROC"}, 2},
        {"no NEWFRAME", refuses_page, {"Print Schedule: The printer did not take page 1."}, 0},
    };
    write_print_file(2);
    ASSERT_EQ(make_pages(), 2);
    for (const Case& c : cases) {
        // A new print system for each case, so that the documents counted below are this case's
        // only.
        FakePrintSystem printers;
        printers.spec = c.spec;
        use_entry("Laser,HPPCL,LPT1:");
        ws.messages.clear();
        const int16_t printed = print_pages(owner, 2);
        EXPECT_EQ(printed, c.docs_ended == 2 ? 1 : 0) << c.name;
        EXPECT_EQ(message_texts(), c.messages) << c.name;
        int ended = 0;
        for (const PrintedDoc& d : printers.docs) ended += d.ended;
        EXPECT_EQ(ended, c.docs_ended) << c.name;
        for (const PrintedDoc& d : printers.docs)
            EXPECT_TRUE(d.ended || d.aborted) << c.name << ": no document is left open";
        EXPECT_EQ(print_job.hAbortDlg, 0) << c.name;
        EXPECT_TRUE(ws.IsWindowEnabled(owner)) << c.name;
        for (const ShownMessage& m : ws.messages) {
            // DEBUG messages belong to the main window, not to the window that asked for the
            // print.
            if (m.caption == "DEBUG") {
                EXPECT_EQ(m.owner, main_window) << c.name;
            }
        }
    }
}

// The fonts keep the printer's 30 by 20 units where the printable area has room for
// the schedule's 156 columns and the title block with 95 rows, and shrink where it has
// not, for the page's widest line too.
TEST_F(SchedulePrint, PagesAreDrawnInTheFixedPitchRowFontAndTheSerifTitleSizedToFit) {
    struct Case {
        const char* name;
        int horz_res, vert_res;
        std::size_t wide_line;  // 0: none
        int width, height;      // of every font on the page
    };
    // The height is one and a half times the width, rounded down. By the columns 2400 / 156 gives
    // 15, hence 22, and 2400 / 240 gives 10, hence 15. In the third case 3000 / 156 would allow
    // 19, but 7 + 95 lines must fit into 2250: width 13 is 19 high with lines of 21, together
    // 2142, while width 14 would be 21 high with lines of 23 and need 2346.
    const Case cases[] = {
        {"room to spare", 5000, 5000, 0, 20, 30},
        {"portrait: the columns decide", 2400, 3150, 0, 15, 22},
        {"landscape: the lines decide", 3000, 2250, 0, 13, 19},
        {"a wider line decides", 2400, 3150, 240, 10, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePrintSystem printers;
        printers.spec.horz_res = c.horz_res;
        printers.spec.vert_res = c.vert_res;
        use_entry("Laser,HPPCL,LPT1:");
        write_print_file(1);
        if (c.wide_line) std::ofstream(PRINT_FILE, std::ios::app) << std::string(c.wide_line, 'W') << "\n";
        ASSERT_EQ(make_pages(), 1);
        ASSERT_EQ(print_pages(owner, 1), 1);
        ASSERT_EQ(printers.docs.size(), 1u);
        const PrintedDoc& doc = printers.docs[0];
        EXPECT_EQ(doc.name, "page1");
        EXPECT_EQ(doc.frames, 1);
        EXPECT_TRUE(doc.ended);
        // Whole-number division: a height of 30 gives 30 + 3 = 33, one of 22 gives 22 + 2 = 24.
        const int line_height = c.height + c.height / 8;  // the recording canvas's leading
        int row_y = -1, last_y = -1;
        for (const DrawCall& d : doc.calls) {
            if (d.op != DrawOp::DrawText) continue;
            EXPECT_EQ(d.font.height, c.height);
            EXPECT_EQ(d.font.width, c.width);
            last_y = std::max(last_y, d.logical[0].y);
            if (d.text == "Financial Schedule") {
                EXPECT_EQ(d.font.face, "Tms Rmn");
                EXPECT_EQ(d.font.weight, 800);
                EXPECT_EQ(d.flags & DT_CENTER, 0u) << "at the left as on every page";
                EXPECT_EQ(d.logical[0].y, 2 * line_height) << "two lines down, each the font's height and leading";
            }
            if (d.text == "Row 1   with a tab") {  // the tab expanded to the eighth column
                EXPECT_EQ(d.font.face, "Courier");
                // The two low bits hold the pitch, the higher ones the font family, which is left
                // open here.
                EXPECT_EQ(d.font.pitch_and_family & 3, FIXED_PITCH);
                EXPECT_EQ(d.font.weight, 400);
                EXPECT_EQ(d.flags, DT_LEFT);
                EXPECT_EQ(d.logical[1].x, 30000) << "rows neither wrap nor clip";
                row_y = d.logical[0].y;
            }
            if (d.text == "Bold row 10") {
                EXPECT_EQ(d.font.weight, 800);
            }
            if (d.text == "Row 12\twith a tab") ADD_FAILURE() << "tabs are expanded";
        }
        // row_y stays -1 if the row never came by, so this also proves that the checks in its
        // branch were run.
        EXPECT_GT(row_y, 0);
        EXPECT_LE(static_cast<int>(std::max<std::size_t>(156, c.wide_line)) * c.width, c.horz_res);
        // last_y is the top of the lowest text, so its own line has to be added to get the bottom
        // edge.
        EXPECT_LE(last_y + line_height, c.vert_res);
        EXPECT_LE((7 + PAGE_LINES) * line_height, c.vert_res) << "room for a full page";
    }
}

// In landscape 3000 x 2250 the columns allow a row font 19 wide (19 x 156 = 2964), 28
// high, a line of 28 + 3: 72 lines, 65 rows below the title block of 7. The page files
// hold at most that many, and every page is drawn in that type and fits. Portrait keeps
// 95 rows a page.
TEST_F(SchedulePrint, LandscapePagesHoldTheRowsThatFitInTheLargestTypeAcross) {
    FakePrintSystem printers;
    use_entry("Laser,HPPCL,LPT1:");
    printers.spec.horz_res = 3000;
    printers.spec.vert_res = 2250;
    // The shape of the sheet does not decide: until the orientation says landscape, the same 3000
    // x 2250 keeps the full number of lines.
    EXPECT_EQ(schedule_page_lines(), PAGE_LINES);
    printers.spec.orientation = DMORIENT_LANDSCAPE;
    ASSERT_EQ(schedule_page_lines(), 65);

    // 167 counted lines: 64 on page 1 (the count starts at 1), 59 below the header of
    // each later page (which starts at 6).
    write_print_file(2);
    // The page files must be cut with the same line count that the drawing allows. Cut at 95 lines
    // the 167 would make two pages, the first too long for this type.
    const int16_t pages = make_pages(schedule_page_lines());
    ASSERT_EQ(pages, 3);
    ASSERT_EQ(print_pages(owner, pages), 1);
    ASSERT_EQ(printers.docs.size(), 3u);
    const int line_height = 28 + 28 / 8;
    for (const PrintedDoc& doc : printers.docs) {
        SCOPED_TRACE(doc.name);
        int rows = 0, last_y = 0;
        for (const DrawCall& d : doc.calls) {
            if (d.op != DrawOp::DrawText) continue;
            EXPECT_EQ(d.font.width, 19);
            EXPECT_EQ(d.font.height, 28);
            // The title block is set in another face, so counting Courier texts counts the rows
            // and the column header alone.
            if (d.font.face == "Courier") ++rows;
            last_y = std::max(last_y, d.logical[0].y);
        }
        EXPECT_LE(rows, 65);
        EXPECT_LE(last_y + line_height, 2250);
    }
    // The last page holds what is left: 167 - 64 - 59 rows and its header's 4.
    int last_rows = 0;
    for (const DrawCall& d : printers.docs[2].calls)
        if (d.op == DrawOp::DrawText && d.font.face == "Courier") ++last_rows;
    // 44 rows and 4 header lines make 48.
    EXPECT_EQ(last_rows, 167 - 64 - 59 + 4);
}

TEST_F(SchedulePrint, SecondPrintWhileOneIsInProgressIsRefused) {
    FakePrintSystem printers;
    use_entry("Laser,HPPCL,LPT1:");
    write_print_file(2);
    ASSERT_EQ(make_pages(), 2);
    int16_t nested = -1;
    // Starts a second print from within the first, and only once: nested is no longer -1 after the
    // first try. The refusal is silent, a 0 without a message, and the outer print still delivers
    // both its pages.
    ws.on_pump([&](HeadlessPlatform&) {
        if (nested == -1) nested = print_schedule_run(main_window);
    });
    EXPECT_EQ(print_pages(owner, 2), 1);
    ws.on_pump(nullptr);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(printers.docs.size(), 2u);
    EXPECT_TRUE(ws.messages.empty());
}

// Drives the Abort window's procedure directly, with no print running.
TEST_F(SchedulePrint, AbortWindowFocusesAbortAndOtherCommandsDoNotStop) {
    const HWND dlg = ws.CreateDialog(print_sch_template(), owner, PRINDLGPROC);
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(ws.window(dlg)->title, "Abort...");
    EXPECT_FALSE(ws.window(dlg)->visible) << "created hidden, shown when printing starts";
    EXPECT_EQ(ws.window(dlg)->focus_control, ABORT_BUTTON);
    // Set by hand, as a running print would have it, so that a change by either command below can
    // be seen.
    print_job.abortisup = 1;
    ws.SendMessage(dlg, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(print_job.bAbortPrn, 0);
    EXPECT_EQ(print_job.abortisup, 1);
    ws.SendMessage(dlg, WM_COMMAND, ABORT_BUTTON, 0);
    EXPECT_EQ(print_job.bAbortPrn, 1);
    EXPECT_EQ(print_job.abortisup, 0);
}

TEST_F(SchedulePrint, WithNoPrinterSetUpThePagesGoToPdfFilesHere) {
    ensure_lasting_qt_app(QtAppKind::Drawing);
    QtPrintSystem printing;
    // The case needs a system without a default printer, since one would be used in place of the
    // PDF files.
    if (!printing.default_printer().empty()) GTEST_SKIP() << "this system has a printer of its own";
    // No device entry is given at all, unlike the empty fields of ",,,", which are refused. The
    // PDF then goes into the working directory, under one name for the whole print and not one for
    // each page.
    use_entry(std::nullopt);
    write_print_file(1);
    ASSERT_EQ(make_pages(), 1);
    ASSERT_EQ(print_pages(owner, 1), 1);
    EXPECT_TRUE(fs::exists("Schedule.pdf"));
    EXPECT_FALSE(fs::exists("page1.pdf"));
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text,
              "The schedule was printed into " + dir.path().string() + " as the PDF file Schedule.pdf.");
}

}  // namespace
}  // namespace qm::test
