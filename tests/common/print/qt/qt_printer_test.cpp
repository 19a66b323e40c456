/*
 * Runs the Qt print system for real and reads the PDF files it writes back from disk. A context
 * takes documents one after another, each from start_doc through drawing on the canvas to end_doc,
 * and end_print then writes them all as one file into the printer's directory. Aborting a document
 * gives up everything gathered since the last end_print. Further tests cover printers that are
 * refused, the stored page setup a new context picks up, and the setup dialog, which is operated
 * from timers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "common/print/printer.h"
#include "common/print/qt_printer.h"
#include "common/winsys/qt/qt_test_app.h"
#include "support/pdf_text.h"
#include "support/printer_config.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

class QtPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before any widget such as the setup dialog can be made.
        ensure_lasting_qt_app();
        // The path is relative. The dir member is built before SetUp runs, so this lands in the
        // temporary working directory.
        fs::create_directory("out");
    }
    PrinterDevice pdf_printer() const { return {"PDF", "pdf", "out"}; }

    TempWorkingDir dir;
    PrinterConfig config{dir.path(), std::nullopt};
    QtPrintSystem printing;
};

TEST_F(QtPrinter, PdfPrinterWritesAWholePrintAsOneFileReplacingTheLast) {
    std::string why;
    auto dc = printing.create_dc(pdf_printer(), why);
    ASSERT_NE(dc, nullptr) << why;
    EXPECT_EQ(dc->output_directory(), (dir.path() / "out").string());
    // Printer units are 300-dot ones: the sheet less half an inch on every side.
    EXPECT_EQ(dc->horz_res(), dc->physical_page_size().cx - 300);
    EXPECT_EQ(dc->vert_res(), dc->physical_page_size().cy - 300);
    // At 300 dots an inch A4 is about 2480 wide and Letter 2550, so the bound holds whichever of
    // the two is the default.
    EXPECT_GT(dc->physical_page_size().cx, 2400) << "an A4 or Letter sheet";
    EXPECT_EQ(dc->orientation(), DMORIENT_PORTRAIT);
    EXPECT_EQ(dc->canvas(), nullptr) << "no document is open";

    for (const char* name : {"one", "two", "three"}) {
        ASSERT_EQ(dc->start_doc(name), 1);
        ASSERT_NE(dc->canvas(), nullptr);
        dc->canvas()->text_out({100, 100}, std::string("Hello from ") + name);
        // Ending the frame before the document adds no blank page: three documents give three
        // pages. The later print leaves this call out and still gets its page.
        EXPECT_EQ(dc->new_frame(), 1);
        EXPECT_EQ(dc->end_doc(), 1);
    }
    EXPECT_EQ(dc->end_doc(), SP_ERROR) << "no document is open";
    EXPECT_FALSE(fs::exists("out/Print.pdf")) << "written at the print's end";
    ASSERT_EQ(dc->end_print("Print", why), 1) << why;
    const std::vector<PdfPage> pages = pdf_pages("out/Print.pdf");
    ASSERT_EQ(pages.size(), 3u) << "each document a page";
    const char* names[] = {"one", "two", "three"};
    for (std::size_t p = 0; p < 3; ++p) {
        // "Hello from one" makes three words. The last is the document's name, so comparing it
        // also proves the order of the pages.
        ASSERT_EQ(pages[p].words.size(), 3u);
        EXPECT_EQ(pages[p].words[2].text, names[p]);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator("out"), fs::directory_iterator()), 1) << "one file, no pages beside it";

    // The next print, shorter, replaces the whole file.
    ASSERT_EQ(dc->start_doc("four"), 1);
    // The same context serves a second print, and none of the first print's pages may be carried
    // over into it.
    dc->canvas()->text_out({100, 100}, "Hello from four");
    dc->end_doc();
    ASSERT_EQ(dc->end_print("Print", why), 1) << why;
    ASSERT_EQ(pdf_pages("out/Print.pdf").size(), 1u);
    EXPECT_NE(pdf_text("out/Print.pdf").find("Hello from four"), std::string::npos);
    EXPECT_EQ(dc->end_print("Print", why), SP_ERROR) << "a print of nothing";
    EXPECT_EQ(pdf_pages("out/Print.pdf").size(), 1u) << "and the last print stays";
}

TEST_F(QtPrinter, AbandonedDocumentAbandonsThePdfPrint) {
    std::string why;
    auto dc = printing.create_dc(pdf_printer(), why);
    ASSERT_NE(dc, nullptr) << why;
    ASSERT_EQ(dc->start_doc("kept"), 1);
    dc->canvas()->text_out({0, 0}, "kept");
    dc->end_doc();
    ASSERT_EQ(dc->end_print("Print", why), 1) << why;

    // This document is finished properly but belongs to the same print as "gone", so the abort
    // below takes it along and leaves end_print nothing to write.
    ASSERT_EQ(dc->start_doc("ended"), 1);
    dc->canvas()->text_out({0, 0}, "ended");
    dc->end_doc();
    ASSERT_EQ(dc->start_doc("gone"), 1);
    dc->canvas()->text_out({0, 0}, "never");
    EXPECT_EQ(dc->abort_doc(), 1);
    // Uses the name of the file already written, so a print that was wrongly kept would overwrite
    // it and show in the text read below.
    EXPECT_EQ(dc->end_print("Print", why), SP_ERROR);
    EXPECT_FALSE(fs::exists("out/gone.pdf"));
    // An abort ends the print but not the context, which accepts a new document straight away.
    ASSERT_EQ(dc->start_doc("dropped"), 1);
    dc.reset();  // a context deleted with a document open abandons it
    EXPECT_FALSE(fs::exists("out/dropped.pdf"));
    const std::string text = pdf_text("out/Print.pdf");
    EXPECT_NE(text.find("kept"), std::string::npos);
    EXPECT_EQ(text.find("ended"), std::string::npos) << "the abandoned print left the last one as it was";
}

TEST_F(QtPrinter, AbortProcedureRunsDuringOutputAndStopsIt) {
    std::string why;
    auto dc = printing.create_dc(pdf_printer(), why);
    ASSERT_NE(dc, nullptr) << why;
    int asked = 0;
    // The second answer is 0, so the third text never reaches the page and the procedure is not
    // asked again.
    dc->set_abort_proc([&](int16_t) -> int16_t { return ++asked < 2 ? 1 : 0; });
    ASSERT_EQ(dc->start_doc("stopped"), 1);
    dc->canvas()->text_out({100, 100}, "Kept");
    dc->canvas()->text_out({100, 200}, "Stopper");
    dc->canvas()->text_out({100, 300}, "Dropped");
    EXPECT_EQ(asked, 2);
    // A stop from the abort procedure only drops later drawing. The document can still be ended
    // and the print written with what was drawn before, unlike after abort_doc.
    dc->new_frame();
    dc->end_doc();
    ASSERT_EQ(dc->end_print("stopped", why), 1) << why;
    const std::string text = pdf_text("out/stopped.pdf");
    EXPECT_NE(text.find("Kept"), std::string::npos);
    EXPECT_EQ(text.find("Dropped"), std::string::npos);
}

TEST_F(QtPrinter, UnusablePrintersAreRefusedWithTheReason) {
    std::string why;
    EXPECT_EQ(printing.create_dc({"PDF", "pdf", "no/such/dir"}, why), nullptr);
    EXPECT_NE(why.find("no/such/dir"), std::string::npos) << why;
    // The path exists but is an ordinary file, which must give a different reason from a missing
    // directory.
    std::ofstream("plain-file") << "x";
    EXPECT_EQ(printing.create_dc({"PDF", "pdf", "plain-file"}, why), nullptr);
    EXPECT_EQ(why, "cannot write PDF pages into plain-file: Not a directory");
    // why still holds the previous reason here, so finding the queue's name in it proves that it
    // was written anew.
    EXPECT_EQ(printing.create_dc({"No Such Queue 4711", "cups", "x"}, why), nullptr);
    EXPECT_NE(why.find("No Such Queue 4711"), std::string::npos) << why;
}

// The file system answers whether the PDF printer can put files there, so the reason
// is the system's own, also for root and for /proc, whose permission bits say yes.
TEST_F(QtPrinter, APdfDirectoryThatTakesNoFilesIsRefusedWithTheSystemsReason) {
    std::string why;
    EXPECT_EQ(printing.create_dc({"PDF", "pdf", "no/such/dir"}, why), nullptr);
    EXPECT_EQ(why, "cannot write PDF pages into no/such/dir: No such file or directory");
    EXPECT_EQ(printing.create_dc({"PDF", "pdf", "/proc"}, why), nullptr);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The
    // system's wording for /proc is left open; the next check only asks that there is some.
    EXPECT_EQ(why.rfind("cannot write PDF pages into /proc: ", 0), 0u) << why;
    EXPECT_GT(why.size(), std::string("cannot write PDF pages into /proc: ").size()) << why;

    std::filesystem::create_directory("pages");
    EXPECT_NE(printing.create_dc({"PDF", "pdf", "pages"}, why), nullptr) << why;
    EXPECT_TRUE(std::filesystem::is_empty("pages")) << "asking leaves nothing behind";
}

TEST_F(QtPrinter, PageSetupChosenForThePrinterIsUsed) {
    // Stored before the context is made, because create_dc takes the setup from the settings.
    ASSERT_TRUE(write_page_setup(pdf_printer(), {"Letter", DMORIENT_LANDSCAPE}));
    std::string why;
    auto dc = printing.create_dc(pdf_printer(), why);
    ASSERT_NE(dc, nullptr) << why;
    EXPECT_EQ(dc->orientation(), DMORIENT_LANDSCAPE);
    EXPECT_EQ(dc->physical_page_size().cx, 3300);  // 11 inches at 300 dots
    // This is 8.5 inches at 300 dots. Landscape has swapped the sides of the Letter sheet.
    EXPECT_EQ(dc->physical_page_size().cy, 2550);
}

TEST_F(QtPrinter, SetupDialogKeepsWhatTheUserConfirms) {
    // setup_dialog does not return until its dialog is closed, so the user's part is queued
    // beforehand. The zero timer fires once the dialog's own event loop is running; without it the
    // call would wait for ever.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // findChild goes by object name, so the dialog's button has to keep the name "landscape".
        auto* landscape = dialog->findChild<QRadioButton*>("landscape");
        ASSERT_NE(landscape, nullptr);
        landscape->click();
        dialog->accept();
    });
    EXPECT_EQ(printing.setup_dialog(0, pdf_printer()), PrintSystem::SetupResult::Confirmed);
    const PageSetup kept = read_page_setup(pdf_printer());
    // Only the orientation was touched, yet confirming stores the paper as well.
    EXPECT_FALSE(kept.paper.empty());
    EXPECT_EQ(kept.orientation, DMORIENT_LANDSCAPE);
    std::string why;
    auto dc = printing.create_dc(pdf_printer(), why);
    ASSERT_NE(dc, nullptr) << why;
    EXPECT_EQ(dc->orientation(), DMORIENT_LANDSCAPE);

    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    EXPECT_EQ(printing.setup_dialog(0, pdf_printer()), PrintSystem::SetupResult::Cancelled);
}

}  // namespace
}  // namespace qm::test
