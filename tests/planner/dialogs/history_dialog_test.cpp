// The historical test dialog through the scripted window system, on the bundled example:
// the test on the dialog's own thread watched by its timer, the result it shows against
// the test's own, the check of its field, Cancel, and what Graph and Save write.
#include "planner/dialogs/history_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/clock.h"
#include "common/winsys/headless_platform.h"
#include "help_request.h"
#include "result_dialog_fixture.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/records_io.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"
#include "planner/simulation/history_test.h"
#include "plotdata/history_file.h"
#include "support/example_scenario.h"
#include "support/run_program.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "timer_ticks.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// The scripts run while the dialog is open; its test advances only as they let the timer tick, so
// a script can also act in the middle of a run.
class HistoryDialog : public ResultDialogTest {
protected:
    HistoryDialog() : ResultDialogTest("history", DoHistoryDlg) {}

    // Types the share, presses Run and ticks until Run is usable again.
    static void run_to_end(HeadlessPlatform& p, HWND h, const std::string& stocks) {
        p.type_text(h, HT_STOCKS, stocks);
        ASSERT_TRUE(p.press(h, HT_RUN));
        // Run is disabled while the test works and enabled again at its end, which makes it the
        // sign to wait for. At least one tick is required, because the result has to come through
        // the timer and not within the press itself.
        ASSERT_GE(ticks_until_enabled(p, h, HT_RUN), 1);
    }

    // Runs the same test directly on the scenario, without the dialog, to give the figures the
    // dialog is compared with. The share is a percentage, 60 and not 0.6.
    static HistoryTestResult tested(float stocks) {
        HistoryTestOptions o;
        o.stocks_share = stocks;
        o.run = window_run_options(RateSource::history);
        return run_history_test(scenario, o);
    }

    // True only if the texts and the table are empty and both Graph and Save are disabled, so a
    // partly cleared result counts as a result. It reads through dlg, and is used both in scripts
    // and after the dialog has closed.
    bool shows_no_result() const {
        return ws.text(dlg, HT_SUCCESS).empty() && ws.text(dlg, HT_SUMMARY).empty() && ws.rows(dlg, HT_TABLE).empty() &&
               !ws.enabled(dlg, HT_GRAPH) && !ws.enabled(dlg, HT_SAVE);
    }
};

TEST_F(HistoryDialog, OpensWithItsFieldLabelledTheDefaultShareAndNoResult) {
    const int16_t code = open([](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.title(h), "Historical Test");
        const std::pair<int, const char*> labels[] = {{HT_STOCKS, "Stocks share (%)"},
                                                      {HT_PROGRESS, "Start years run"},
                                                      {HT_SUCCESS, "Historical success"},
                                                      {HT_SUMMARY, "Summary"},
                                                      {HT_TABLE, "Start years"}};
        for (const auto& [id, label] : labels) {
            // Stops before the next line would dereference a missing control.
            ASSERT_NE(p.control(h, id), nullptr) << label;
            EXPECT_EQ(p.control(h, id)->spec.label, label);
        }
        EXPECT_TRUE(p.control(h, HT_SUCCESS)->spec.style & SS_LARGE);
        EXPECT_EQ(
            p.control(h, HT_TABLE)->spec.header,
            std::vector<std::string>{"Start  Succeeded  Failure age   Lowest liquid savings         Final net worth"});
        EXPECT_EQ(p.text(h, HT_STOCKS), "60");
        // Graph and Save are left out because they need a result, and none exists before the first
        // run.
        for (int id : {HT_RUN, HT_CANCEL, HT_HELP, HT_OK}) EXPECT_TRUE(p.enabled(h, id)) << id;
        EXPECT_FALSE(p.enabled(h, HT_GRAPH));
        EXPECT_FALSE(p.enabled(h, HT_SAVE));
        EXPECT_TRUE(p.help_key(h));
        expect_help_topic(p, h, HELP_HISTORY);
        p.press(h, HT_OK);
    });
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(shows_no_result());
}

TEST_F(HistoryDialog, RunShowsTheShareTheSummaryAndTheTableOfTheTest) {
    // The share of 80 differs from the default of 60, so matching figures show that the typed
    // value was used.
    const HistoryTestResult expected = tested(80);
    // Running the test must leave the scenario's initial values as they were, byte for byte.
    const std::vector<uint8_t> before = record_bytes(scenario.initial_values);
    open([&](HeadlessPlatform& p, HWND h) {
        run_to_end(p, h, "80");
        // success_share is a fraction, so 0.875 would be shown as "87.5%".
        EXPECT_EQ(p.text(h, HT_SUCCESS), cfmt("%.1f%%", 100.0 * expected.success_share));
        std::string summary = history_summary(expected);
        // The field shows the summary without its last character, the closing line end.
        summary.pop_back();
        EXPECT_EQ(p.text(h, HT_SUMMARY), summary);
        const std::vector<std::string>& rows = p.rows(h, HT_TABLE);
        ASSERT_EQ(rows.size(), expected.years.size());
        const std::string table = history_table(expected);
        // The text table starts with a header line, which the dialog keeps apart from its rows.
        // The comparison therefore starts after the first line end and takes as many characters as
        // the first row has.
        EXPECT_EQ(rows.front(), table.substr(table.find('\n') + 1, rows.front().size()));
        // The bar counts start years, so at the end it stands at its maximum, the number of years
        // tested.
        const ProgressData bar = p.progress(h, HT_PROGRESS);
        EXPECT_EQ(bar.value, bar.max);
        EXPECT_EQ(bar.max, static_cast<int>(expected.years.size()));
        EXPECT_TRUE(p.enabled(h, HT_GRAPH));
        EXPECT_TRUE(p.enabled(h, HT_SAVE));
        p.press(h, HT_OK);
    });
    EXPECT_EQ(record_bytes(scenario.initial_values), before);
    EXPECT_TRUE(ws.messages.empty());
}

TEST_F(HistoryDialog, ABadShareOrAPlanThatCannotBeTestedIsRefusedAndNothingRuns) {
    open([&](HeadlessPlatform& p, HWND h) {
        // Above the range, below it, not a number, and empty: each gives its own message and
        // leaves Run usable, since no test was started.
        for (const char* bad : {"101", "-5", "sixty", ""}) {
            p.type_text(h, HT_STOCKS, bad);
            p.press(h, HT_RUN);
            EXPECT_TRUE(p.enabled(h, HT_RUN)) << bad;
            EXPECT_TRUE(shows_no_result()) << bad;
        }
        ASSERT_EQ(p.messages.size(), 4u);
        EXPECT_EQ(p.messages[0].text, "Stocks share must be a number from 0 to 100.");
        EXPECT_EQ(p.messages[0].caption, "Stocks Error!");
        // Cleared so that the next count covers only the refusal of the plan.
        p.messages.clear();
        // With the end age equal to the present age there is no year to project. The share is
        // valid this time, so the refusal comes from the plan and carries the dialog's title
        // instead of the field's caption.
        scenario.initial_values.end_age = scenario.initial_values.age_now;
        p.type_text(h, HT_STOCKS, "60");
        p.press(h, HT_RUN);
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].text,
                  "The plan cannot be tested: it has no year to project: its end age is not above its start age.");
        EXPECT_EQ(p.messages[0].caption, "Historical Test");
        EXPECT_TRUE(shows_no_result());
        p.messages.clear();
        p.press(h, HT_OK);
    });
}

// Cancel while the test runs shows nothing and writes nothing; only a second Cancel closes.
TEST_F(HistoryDialog, CancelLeavesNoResultAndNoFile) {
    open([&](HeadlessPlatform& p, HWND h) {
        // A first run is completed so that a result is on show; the cancelled second run must
        // remove that one too, not just withhold its own.
        run_to_end(p, h, "60");
        p.type_text(h, HT_STOCKS, "40");
        ASSERT_TRUE(p.press(h, HT_RUN));
        // Run being disabled shows that the test is still going when Cancel is pressed; otherwise
        // that press would close the dialog.
        EXPECT_FALSE(p.enabled(h, HT_RUN));
        EXPECT_TRUE(p.press(h, HT_CANCEL));
        EXPECT_FALSE(p.ended(h));
        EXPECT_TRUE(p.enabled(h, HT_RUN));
        EXPECT_EQ(p.progress(h, HT_PROGRESS).value, 0);
        EXPECT_TRUE(shows_no_result());
        // Moving the clock on gives a timer left running the chance to deliver a late result.
        p.advance_clock(100);
        EXPECT_TRUE(shows_no_result()) << "no result comes later";
        EXPECT_TRUE(p.press(h, HT_CANCEL));
        EXPECT_TRUE(p.ended(h));
    });
    // Neither the finished run nor the cancelled one writes the file; that is left to Graph.
    EXPECT_FALSE(fs::exists(HISTORY_FILE_NAME));
}

TEST_F(HistoryDialog, GraphWritesTheStartYearFileAndStartsThePlotterAndSaveWritesTheCsv) {
    const HistoryTestResult expected = tested(60);
    open([&](HeadlessPlatform& p, HWND h) {
        run_to_end(p, h, "60");
        EXPECT_TRUE(p.press(h, HT_GRAPH));
        // Save opens the file dialog nested inside its own press, so the script for it must be
        // registered first. The name is typed without an extension and the file read at the end is
        // years.csv.
        ws.on_dialog("openfile", [](HeadlessPlatform& q, HWND f) {
            q.type_text(f, 16, "years");
            q.press(f, IDOK);
        });
        EXPECT_TRUE(p.press(h, HT_SAVE));
        p.press(h, HT_OK);
    });
    EXPECT_TRUE(ws.messages.empty());
    HistoryData data;
    std::string error;
    // Reading the file back through the plotdata reader checks that it can be parsed, beyond the
    // fact that it exists.
    ASSERT_TRUE(read_history_file(HISTORY_FILE_NAME, data, error)) << error;
    EXPECT_EQ(data.stocks, 60);
    ASSERT_EQ(data.years.size(), expected.years.size());
    EXPECT_EQ(data.years.front().year, 1871);
    EXPECT_EQ(data.ages.size(), expected.ages.size());
    ASSERT_EQ(ws.programs_started.size(), 1u);
    EXPECT_EQ(ws.programs_started[0].request.command_line, "quillgrf.exe 8 ");
    // The whole CSV is compared with the text made from the direct run, so every start year counts
    // and not only the first.
    EXPECT_EQ(read_file("years.csv"), history_csv(expected));
}

}  // namespace
}  // namespace qm::test
