/*
 * Tests the way from the device entry in the settings to a printer context, using a
 * FakePrintSystem that records what it is asked to do. GetPrinterDC reads the entry, or falls back
 * to the system's printer when there is none, and has the installed print system make the context;
 * on failure it returns nullptr with a reason. The abort procedure is tried both alone, through
 * the shared print_job state, and as a callback of a context while it draws. PrinterSetup is
 * checked by the message it shows for each step that can fail.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/print/printer.h"
#include "common/winsys/headless_platform.h"
#include "support/fake_printer.h"
#include "support/printer_config.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

class Printer : public ::testing::Test {
protected:
    // print_job outlives a single test. A bAbortPrn left set by one test would make ABORTPROC
    // answer 0 in the next.
    void SetUp() override { reset_print_job(); }

    // emplace destroys the previous configuration before it builds the new one, so a test can
    // switch entries as it goes and two are never alive together.
    void use_entry(const std::optional<std::string>& device) { config.emplace(dir.path(), device); }

    TempWorkingDir dir;
    std::optional<PrinterConfig> config;
    HeadlessPlatform ws;
    // Building this member already makes it the current print system; no test has to install it.
    FakePrintSystem printers;
};

TEST_F(Printer, PrintSystemsNestAndPutBackTheOneTheyFound) {
    use_entry("HP LaserJet, HPPCL5A, LPT1:");
    EXPECT_EQ(print_system(), &printers);
    {
        FakePrintSystem other;
        EXPECT_EQ(print_system(), &other);
        {
            // Installing nullptr means there is no print system at all. It does not fall through
            // to the outer one.
            const PrintSystemInstall none(nullptr);
            std::string why;
            EXPECT_EQ(GetPrinterDC(0, &why), nullptr);
            EXPECT_EQ(why, "This program cannot print.");
        }
        EXPECT_EQ(print_system(), &other);
    }
    EXPECT_EQ(print_system(), &printers);
}

TEST_F(Printer, ContextIsMadeForTheDeviceEntry) {
    use_entry("HP LaserJet, HPPCL5A, LPT1:");
    std::string why;
    EXPECT_NE(GetPrinterDC(0, &why), nullptr) << why;
    ASSERT_EQ(printers.created.size(), 1u);
    EXPECT_EQ(printers.created[0].device, "HP LaserJet");
    EXPECT_EQ(printers.created[0].driver, "HPPCL5A");
    EXPECT_EQ(printers.created[0].port, "LPT1:");
}

TEST_F(Printer, WithoutAnEntryTheSystemsPrinterElseThePdfPrinterHere) {
    // nullopt leaves the device entry out. An empty string is different: that entry is present but
    // incomplete, and gets no fallback.
    use_entry(std::nullopt);
    printers.system_printer = "Office";
    EXPECT_EQ(device_profile_string(), "Office,cups,Office");
    printers.system_printer = "";
    EXPECT_EQ(device_profile_string(), "PDF,pdf,.");
    ASSERT_NE(GetPrinterDC(0), nullptr);
    EXPECT_TRUE(printers.created.back().is_pdf());
    EXPECT_EQ(printers.created.back().port, ".");
}

TEST_F(Printer, IncompleteEntryIsNoPrinterAndSaysWhy) {
    for (const char* entry : {",,,", "", "Office,cups"}) {
        use_entry(std::string(entry));
        std::string why;
        EXPECT_EQ(GetPrinterDC(0, &why), nullptr) << entry;
        // The blank after the entry makes the search cover all of it. For the empty entry it looks
        // for "device= ", where "device=" alone would match any entry.
        EXPECT_NE(why.find(std::string("device=") + entry + " "), std::string::npos) << why;
        EXPECT_NE(why.find(config->path()), std::string::npos) << why;
        EXPECT_NE(why.find("NAME,DRIVER,PORT"), std::string::npos) << why;
    }
    // Incomplete entries are turned down before the print system is asked to create anything.
    EXPECT_TRUE(printers.created.empty());
}

TEST_F(Printer, UnusablePrinterGivesTheSystemsReason) {
    use_entry("Office,cups,Office");
    printers.can_create = false;
    std::string why;
    EXPECT_EQ(GetPrinterDC(0, &why), nullptr);
    EXPECT_EQ(why, "The fake printer Office is switched off.");
}

TEST_F(Printer, AbortProcedureLetsMessagesThroughUntilTheUserStops) {
    int pumps = 0;
    ws.on_pump([&](HeadlessPlatform&) { ++pumps; });
    // An answer of 1 means carry on and 0 means stop.
    EXPECT_EQ(ABORTPROC(nullptr, 0), 1);
    EXPECT_EQ(pumps, 1);
    print_job.bAbortPrn = 1;
    EXPECT_EQ(ABORTPROC(nullptr, 0), 0);
    EXPECT_EQ(pumps, 1) << "once stopped, nothing more is let through";
}

TEST_F(Printer, ContextCallsTheAbortProcedureAfterEachDrawingAndThenDropsTheRest) {
    use_entry("Office,cups,Office");
    auto dc = GetPrinterDC(0);
    ASSERT_NE(dc, nullptr);
    int asked = 0;
    // The first text and the line get the answer 1 and draw_text gets 0. The question comes after
    // the drawing, so "three" is still recorded, while the rectangle is dropped without a further
    // question. move_to and select_font do not ask.
    dc->set_abort_proc([&](int16_t) -> int16_t { return ++asked < 3 ? 1 : 0; });
    ASSERT_EQ(dc->start_doc("doc"), 1);
    Canvas* c = dc->canvas();
    ASSERT_NE(c, nullptr);
    c->select_font(Font{});  // settings are no output
    c->text_out({0, 0}, "one");
    c->move_to({0, 0});
    c->line_to({10, 10});
    c->draw_text({0, 0, 100, 100}, "three", DT_LEFT);
    c->rectangle({0, 0, 5, 5});
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(dc->abort_doc(), 1);
    ASSERT_EQ(printers.docs.size(), 1u);
    std::vector<std::string> drawn;
    // A rectangle that had got through would add another element to the list, so the comparison
    // also proves that it was dropped.
    for (const DrawCall& d : printers.docs[0].calls)
        if (d.op == DrawOp::TextOut || d.op == DrawOp::DrawText || d.op == DrawOp::Rectangle) drawn.push_back(d.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"one", "three"}));
    EXPECT_TRUE(printers.docs[0].aborted);
}

TEST_F(Printer, SetupOpensThePrintersDialogOrSaysWhichStepFailed) {
    struct Case {
        std::optional<std::string> entry;
        bool can_create;
        PrintSystem::SetupResult answer;
        std::string message;  // "" for none
    };
    // The cases follow the order of the steps. An empty entry fails as a profile string, ",,," is
    // read but yields no printer, and NoDialog fails last. Cancelling is an ordinary answer and
    // brings no message.
    const Case cases[] = {
        {"Office,cups,Office", true, PrintSystem::SetupResult::Confirmed, ""},
        {"Office,cups,Office", true, PrintSystem::SetupResult::Cancelled, ""},
        {std::string(""), true, PrintSystem::SetupResult::Confirmed, "Couldn't get profile string.."},
        {std::string(",,,"), true, PrintSystem::SetupResult::Confirmed, "Couldn't get printer handle.."},
        {"Office,cups,Office", false, PrintSystem::SetupResult::Confirmed, "Couldn't get printer handle.."},
        {"Office,cups,Office", true, PrintSystem::SetupResult::NoDialog, "Couldn't execute DevMode Procedure.."},
    };
    const HWND main = ws.make_dialog({}, "main");
    for (const Case& c : cases) {
        use_entry(c.entry);
        printers.can_create = c.can_create;
        printers.setup_answer = c.answer;
        // The fakes live through the whole loop, so their records are emptied to let each case see
        // only its own calls.
        printers.set_up.clear();
        ws.messages.clear();
        PrinterSetup(main);
        if (c.message.empty()) {
            EXPECT_TRUE(ws.messages.empty()) << ws.messages.front().text;
            ASSERT_EQ(printers.set_up.size(), 1u);
            EXPECT_EQ(printers.set_up[0].device, "Office");
            continue;
        }
        ASSERT_EQ(ws.messages.size(), 1u) << c.message;
        EXPECT_EQ(ws.messages[0].text, c.message);
        EXPECT_EQ(ws.messages[0].caption, "Windows Error");
        // 0xF0 masks out the icon part of a message box style, so the choice of buttons does not
        // matter here.
        EXPECT_EQ(ws.messages[0].style & 0xF0, MB_ICONSTOP);
        EXPECT_EQ(ws.messages[0].owner, main);
    }
}

}  // namespace
}  // namespace qm::test
