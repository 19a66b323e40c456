// The chance of success dialog through the scripted window system, on the bundled example:
// a run on the dialog's own thread watched by its timer, the result it shows against the
// simulation's own, the checks of its fields, Cancel during a run, and what Graph and
// Save write.
#include "planner/dialogs/chance_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/clock.h"
#include "common/winsys/headless_platform.h"
#include "help_request.h"
#include "result_dialog_fixture.h"
#include "timer_ticks.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/sensitivity_dialog.h"
#include "planner/model/records_io.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"
#include "planner/services/plan_history.h"
#include "planner/services/plotter_start.h"
#include "planner/services/window_run.h"
#include "planner/simulation/chance.h"
#include "planner/simulation/safe_spending.h"
#include "planner/simulation/sensitivity.h"
#include "plotdata/range_file.h"
#include "plotdata/sensitivity_file.h"
#include "support/example_scenario.h"
#include "support/file_size_limit.h"
#include "support/open_plan_run.h"
#include "support/plan_bytes.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Returns the lines between the first newline and the last one, without their line ends. A tail
// with no newline after it is dropped: "h\na\nb\n" gives a and b, "h\na\nb" gives a alone. Text
// with no newline at all gives an empty list, because npos + 1 wraps to 0 and the search from
// there finds nothing either.
std::vector<std::string> lines_after_the_first(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = text.find('\n') + 1;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    return lines;
}

// Reads in binary so that the comparison with chance_csv is byte for byte. A file that cannot be
// opened gives an empty string, so a caller expecting some text fails on a missing file as well.
std::string read_text(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        // c stays an int until it has been compared with EOF; as a char, a byte of 0xFF could be
        // taken for the end of the file.
        for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
        std::fclose(f);
    }
    return text;
}

class ChanceDialog : public ResultDialogTest {
protected:
    ChanceDialog() : ResultDialogTest("chance", DoChanceDlg) {}

    // Types the fields and presses Run.
    static void start(HeadlessPlatform& p, HWND h, const std::string& paths, const std::string& seed) {
        p.type_text(h, CH_PATHS, paths);
        p.type_text(h, CH_SEED, seed);
        // ASSERT_TRUE needs a function returning void, and it leaves this helper only: the calling
        // test goes on after a failure. The press counts as taken even when the dialog then
        // refuses the fields, which is why the refusal tests can use start() too.
        ASSERT_TRUE(p.press(h, CH_RUN));
    }
    // The timer's ticks until the run is done (Run usable again); -1 when it takes too long.
    static int ticks_until_done(HeadlessPlatform& p, HWND h) { return ticks_until_enabled(p, h, CH_RUN); }
    // Ticks until the bar shows paths done while more are to come: the paths are running.
    static bool under_way(HeadlessPlatform& p, HWND h) {
        // The limit is in real time, apart from the platform's clock that the loop moves by hand,
        // so a run that makes no progress ends in false after 60 seconds instead of hanging the
        // test.
        const auto give_up = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < give_up) {
            p.advance_clock(100);
            const ProgressData bar = p.progress(h, CH_PROGRESS);
            // A bar already at its maximum gives false: such a run was over before it could be
            // caught, and a Cancel sent now would not test what the caller wants. With 100000
            // paths, 5000 done gives true and 100000 done gives false.
            if (bar.value > 0) return bar.value < bar.max;
            // Moving the platform's clock takes hardly any real time, so this short sleep gives
            // the run's own thread a chance to get on between two looks at the bar.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    static void run_to_end(HeadlessPlatform& p, HWND h, const std::string& paths, const std::string& seed) {
        start(p, h, paths, seed);
        // One tick is the least that counts as a finished run. The -1 of a run that took too long
        // fails here as well, so callers need no check of their own.
        EXPECT_GE(ticks_until_done(p, h), 1);
    }

    // The reference the dialog is measured against: the same simulation called directly on the
    // open plan, with everything but paths and seed left at its default. It reads the plan as it
    // stands at the call, so a test must not change the scenario between this and the dialog's
    // run.
    static ChanceResult simulated(int paths, uint32_t seed) {
        ChanceOptions o;
        o.paths = paths;
        o.seed = seed;
        return simulate_open_plan(o);
    }

    // Graph and Save belong to the check because they work on a result and must be off without
    // one. It asks the fixture's window system about dlg, which works both inside the script and
    // after open() has returned.
    bool shows_no_result() const {
        return ws.text(dlg, CH_CHANCE).empty() && ws.text(dlg, CH_SUMMARY).empty() && ws.rows(dlg, CH_TABLE).empty() &&
               !ws.enabled(dlg, CH_GRAPH) && !ws.enabled(dlg, CH_SAVE);
    }
    std::vector<std::string> files_here() const {
        std::vector<std::string> names;
        // A directory is iterated in no specified order, so the names are sorted before a test
        // compares them with a fixed list.
        for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ChanceDialog, OpensWithItsFieldsLabelledTheDefaultPathsAndNoResult) {
    const int16_t code = open([](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.title(h), "Chance of Success");
        const std::pair<int, const char*> labels[] = {{CH_PATHS, "Number of paths"}, {CH_SEED, "Seed"},
                                                      {CH_PROGRESS, "Paths run"},    {CH_CHANCE, "Chance of success"},
                                                      {CH_SUMMARY, "Summary"},       {CH_TABLE, "Net worth by age"}};
        for (const auto& [id, label] : labels) {
            // The pointer is asserted before the next line goes through it. Inside the script an
            // ASSERT leaves the lambda only, and the checks after open() still run.
            ASSERT_NE(p.control(h, id), nullptr) << label;
            EXPECT_EQ(p.control(h, id)->spec.label, label);
        }
        EXPECT_TRUE(p.control(h, CH_CHANCE)->spec.style & SS_LARGE);
        EXPECT_TRUE(p.control(h, CH_TABLE)->spec.style & LBS_FIXEDFONT);
        // The column headings are part of the control and not one of its rows. That is why the
        // tests that compare rows first cut the heading line off the simulation's text.
        EXPECT_EQ(p.control(h, CH_TABLE)->spec.header,
                  std::vector<std::string>{"  Age               p10               p50               p90  Solvent"});
        EXPECT_EQ(p.text(h, CH_PATHS), "1000");
        EXPECT_EQ(p.text(h, CH_SEED), "");
        EXPECT_EQ(p.progress(h, CH_PROGRESS).value, 0);
        for (int id : {CH_RUN, CH_CANCEL, CH_HELP, CH_OK}) EXPECT_TRUE(p.enabled(h, id)) << id;
        EXPECT_FALSE(p.enabled(h, CH_GRAPH));
        EXPECT_FALSE(p.enabled(h, CH_SAVE));
        EXPECT_TRUE(p.help_key(h));
        expect_help_topic(p, h, HELP_CHANCE);
        p.press(h, CH_OK);
    });
    // The code does not tell how the dialog was left: the Cancel test below expects 1 as well.
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(shows_no_result());
    EXPECT_EQ(chance_template().help_command, CH_HELP);
}

// The run goes on its own thread: the timer moves the bar, the fields wait, and the
// result is the simulation's with the same paths and seed, the scenario untouched.
TEST_F(ChanceDialog, RunShowsTheChanceTheSummaryAndTheTableOfTheSimulation) {
    const ChanceResult expected = simulated(200, 11);
    // The bytes are taken after the reference simulation and before the dialog opens, so a
    // difference at the end can come only from the dialog and its run.
    const std::vector<uint8_t> before = record_bytes(scenario.initial_values);
    const std::vector<uint8_t> accounts = record_bytes(scenario.AccountData);
    open([&](HeadlessPlatform& p, HWND h) {
        start(p, h, "200", "11");
        // Checked with no tick in between: the press itself has to lock the fields, or a second
        // run could be started before the timer first fires.
        for (int id : {CH_PATHS, CH_SEED, CH_RUN, CH_GRAPH, CH_SAVE}) EXPECT_FALSE(p.enabled(h, id)) << id;
        EXPECT_TRUE(p.enabled(h, CH_CANCEL));
        EXPECT_EQ(p.progress(h, CH_PROGRESS).max, 200);
        EXPECT_GE(ticks_until_done(p, h), 1);
        EXPECT_EQ(p.progress(h, CH_PROGRESS).value, 200);
        for (int id : {CH_PATHS, CH_SEED, CH_RUN, CH_GRAPH, CH_SAVE}) EXPECT_TRUE(p.enabled(h, id)) << id;
        p.press(h, CH_OK);
    });
    // The chance is a fraction and the field shows a percentage with one decimal: 0.873 becomes
    // "87.3%".
    EXPECT_EQ(ws.text(dlg, CH_CHANCE), cfmt("%.1f%%", 100 * expected.chance));
    std::string summary = chance_summary(expected);
    // The text of chance_summary has one character at its end that the field does not show, so it
    // is taken off before comparing.
    summary.pop_back();
    EXPECT_EQ(ws.text(dlg, CH_SUMMARY), summary);
    EXPECT_NE(summary.find("200 paths, seed 11"), std::string::npos) << summary;
    // The table's first line is the list's header, so the rows must match from the second line on,
    // one for each age in the result.
    EXPECT_EQ(ws.rows(dlg, CH_TABLE), lines_after_the_first(chance_table(expected)));
    EXPECT_EQ(ws.rows(dlg, CH_TABLE).size(), expected.ages.size());
    EXPECT_EQ(record_bytes(scenario.initial_values), before);
    EXPECT_EQ(record_bytes(scenario.AccountData), accounts);
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(files_here(), std::vector<std::string>{"retirement.ret"}) << "a run writes nothing";
}

// Without a seed the clock gives one, shown with the result: the same seed repeats it.
TEST_F(ChanceDialog, AnEmptySeedIsTakenFromTheClockAndShown) {
    open([&](HeadlessPlatform& p, HWND h) {
        run_to_end(p, h, "100", "");
        p.press(h, CH_OK);
    });
    const std::string summary = ws.text(dlg, CH_SUMMARY);
    const std::size_t at = summary.find(", seed ");
    ASSERT_NE(at, std::string::npos) << summary;
    // The 7 is the length of ", seed ", so the number starts right behind it. stoul stops at the
    // first character that is not a digit, so whatever follows the seed does no harm.
    const auto seed = static_cast<uint32_t>(std::stoul(summary.substr(at + 7)));
    // The seed is not known until the dialog has chosen it, so here the reference is worked out
    // after the run, from the seed read back out of the summary.
    std::string expected = chance_summary(simulated(100, seed));
    expected.pop_back();
    EXPECT_EQ(summary, expected);
    EXPECT_EQ(ws.text(dlg, CH_SEED), "") << "the next run takes a new one";
}

// Each refusal warns, starts nothing and keeps what was shown; the paths are checked first.
TEST_F(ChanceDialog, BadPathCountsAndSeedsAreRefusedWithTheirMessages) {
    const char* const PATHS = "Number of paths must be a whole number from 100 to 1000000.";
    const char* const SEED = "Seed must be empty or a whole number from 0 to 4294967295.";
    // The values sit just past the limits: 99 and 1000001 are one outside the path range, and
    // 4294967296 is 2^32, one more than a 32-bit seed can hold. The pair "200.5" and "x" is wrong
    // in both fields and expects the paths message, which pins the order of the checks. A single
    // blank is not taken for an empty seed.
    const struct {
        const char* paths;
        const char* seed;
        const char* text;
        const char* caption;
    } cases[] = {
        {"99", "1", PATHS, "Paths Error!"},    {"1000001", "1", PATHS, "Paths Error!"},
        {"", "1", PATHS, "Paths Error!"},      {"1e3", "1", PATHS, "Paths Error!"},
        {"-200", "1", PATHS, "Paths Error!"},  {" 200", "1", PATHS, "Paths Error!"},
        {"200.5", "x", PATHS, "Paths Error!"}, {"200", "x", SEED, "Seed Error!"},
        {"200", "-1", SEED, "Seed Error!"},    {"200", "4294967296", SEED, "Seed Error!"},
        {"200", "1.5", SEED, "Seed Error!"},   {"200", " ", SEED, "Seed Error!"},
    };
    open([&](HeadlessPlatform& p, HWND h) {
        // A good run comes first so that there is a chance on show; without it, "the result is
        // kept" would compare two empty fields.
        run_to_end(p, h, "100", "5");
        const std::string shown = p.text(h, CH_CHANCE);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.paths) + " / " + c.seed);
            // Emptied for each case, so that the count of exactly one message below belongs to
            // this pair of values.
            p.messages.clear();
            start(p, h, c.paths, c.seed);
            ASSERT_EQ(p.messages.size(), 1u);
            EXPECT_EQ(p.messages[0].text, c.text);
            EXPECT_EQ(p.messages[0].caption, c.caption);
            EXPECT_EQ(p.messages[0].style, MB_OK | MB_ICONEXCLAMATION);
            EXPECT_EQ(p.messages[0].owner, h);
            EXPECT_TRUE(p.enabled(h, CH_RUN)) << "no run started";
            EXPECT_EQ(p.text(h, CH_CHANCE), shown);
        }
        // The bounds themselves are taken.
        p.messages.clear();
        run_to_end(p, h, "100", "4294967295");
        EXPECT_TRUE(p.messages.empty());
        EXPECT_NE(p.text(h, CH_SUMMARY).find("100 paths, seed 4294967295"), std::string::npos);
        p.press(h, CH_OK);
    });
}

TEST_F(ChanceDialog, AScenarioTheSimulationRefusesIsShownItsReasonAndNothingRuns) {
    // Set before the dialog opens, and asked of chance_refusal on the same scenario, so the test
    // follows the wording of the reason instead of repeating it.
    scenario.initial_values.end_age = 130;
    const std::string why = chance_refusal(scenario).value_or("");
    // value_or turns "no refusal" into an empty string. Stopping here makes sure that the scenario
    // really is refused and that the message is compared with an actual reason.
    ASSERT_FALSE(why.empty());
    open([&](HeadlessPlatform& p, HWND h) {
        start(p, h, "200", "11");
        EXPECT_TRUE(p.enabled(h, CH_RUN));
        p.press(h, CH_OK);
    });
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, why);
    EXPECT_EQ(ws.messages[0].caption, "Chance of Success");
    EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONSTOP);
    EXPECT_TRUE(shows_no_result());
}

// Cancel (or Escape, or the close box) while the paths run stops them within 0.1 s and
// shows nothing; only afterwards does it close the dialog. OK during a run, or the dialog going without
// any button, stop the run first.
TEST_F(ChanceDialog, CancelDuringARunStopsItAtOnceAndLeavesNoResultAndNoFile) {
    // The three ways to cancel return whether the platform took the action, so one body can check
    // the first use, which stops the run, and the second, which closes the dialog.
    const std::function<bool(HeadlessPlatform&, HWND)> cancels[] = {
        [](HeadlessPlatform& p, HWND h) { return p.press(h, CH_CANCEL); },
        [](HeadlessPlatform& p, HWND h) { return p.cancel_key(h); },
        [](HeadlessPlatform& p, HWND h) { return p.close_window(h); },
    };
    for (const auto& cancel : cancels) {
        const int16_t code = open([&](HeadlessPlatform& p, HWND h) {
            run_to_end(p, h, "100", "3");  // a result shown before goes as the next run starts
            start(p, h, "100000", "3");
            // The run has to be caught in the middle. If it had already ended, the first cancel
            // would close the dialog and the checks after it would be about something else.
            ASSERT_TRUE(under_way(p, h));
            ASSERT_FALSE(p.enabled(h, CH_RUN)) << "still running";
            // Measured in real time around the cancel call alone, so the time includes any waiting
            // for the run's thread that the dialog does before it returns.
            const auto asked = Clock::now();
            EXPECT_TRUE(cancel(p, h));
            EXPECT_LT(Clock::now() - asked, std::chrono::milliseconds(100));
            EXPECT_FALSE(p.ended(h)) << "the first Cancel stops the run only";
            EXPECT_TRUE(p.enabled(h, CH_RUN));
            EXPECT_EQ(p.progress(h, CH_PROGRESS).value, 0);
            EXPECT_TRUE(shows_no_result());
            // One more tick after the stop, since results reach the dialog by its timer: one left
            // over from the stopped run would turn up here.
            p.advance_clock(100);
            EXPECT_TRUE(shows_no_result()) << "no result comes later";
            EXPECT_TRUE(cancel(p, h));
            EXPECT_TRUE(p.ended(h));
        });
        EXPECT_EQ(code, 1);
    }
    const std::function<void(HeadlessPlatform&, HWND)> leaves[] = {
        [](HeadlessPlatform& p, HWND h) { p.press(h, CH_OK); },
        [](HeadlessPlatform&, HWND) {},  // nobody closes it: the dialog is destroyed
    };
    for (const auto& leave : leaves) {
        open([&](HeadlessPlatform& p, HWND h) {
            start(p, h, "100000", "3");
            // One tick lets the dialog's timer act on the run before the dialog is left without a
            // Cancel.
            p.advance_clock(100);
            leave(p, h);
        });
        EXPECT_TRUE(shows_no_result());
    }
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(files_here(), std::vector<std::string>{"retirement.ret"});
}

TEST_F(ChanceDialog, GraphWritesTheRangeFileAndStartsThePlotterOnTheRangeGraphOrSaysItIsMissing) {
    const ChanceResult expected = simulated(200, 11);
    open([&](HeadlessPlatform& p, HWND h) {
        run_to_end(p, h, "200", "11");
        EXPECT_TRUE(p.press(h, CH_GRAPH));
        EXPECT_TRUE(p.messages.empty());
        p.start_result = 2;  // no plotter beside the planner
        EXPECT_TRUE(p.press(h, CH_GRAPH));
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].text, plotter_missing_text());
        EXPECT_EQ(p.messages[0].owner, h);
        // Emptied once the missing plotter's message has been checked, so that the final check for
        // no messages speaks of the rest of the test.
        p.messages.clear();
        p.press(h, CH_OK);
    });
    RangeData data;
    std::string error;
    ASSERT_TRUE(read_range_file(RANGE_FILE_NAME, data, error)) << error;
    EXPECT_EQ(data.paths, 200);
    EXPECT_EQ(data.seed, 11u);
    EXPECT_NEAR(data.chance, expected.chance, 1e-6);
    // The sizes must agree before the loop, which uses the same index for the file's rows and the
    // simulation's ages.
    ASSERT_EQ(data.rows.size(), expected.ages.size());
    for (std::size_t k = 0; k < data.rows.size(); ++k) {
        const AgeBand& b = expected.ages[k];
        const RangeRow& r = data.rows[k];
        EXPECT_NEAR(r.age, b.age, 0.005);
        // The margin has a fixed part for small amounts and one that grows with the amount, since
        // the file holds rounded numbers: near 0 it is 0.01, at 2000000 it is 0.01 + 2 = 2.01.
        EXPECT_NEAR(r.p10, b.p10, 0.01 + 1e-6 * std::abs(b.p10));
        EXPECT_NEAR(r.p50, b.p50, 0.01 + 1e-6 * std::abs(b.p50));
        EXPECT_NEAR(r.p90, b.p90, 0.01 + 1e-6 * std::abs(b.p90));
        EXPECT_NEAR(r.solvent, b.solvent, 0.0001);
    }
    // Both presses of Graph are recorded, including the one whose start failed, so the first entry
    // is the start that worked.
    ASSERT_EQ(ws.programs_started.size(), 2u);
    const StartedProgram& started = ws.programs_started[0];
    EXPECT_EQ(started.request.command_line, "quillgrf.exe 6 ");
    EXPECT_EQ(fs::path(started.request.program).filename(), "quillgrf");
    EXPECT_EQ(started.request.arguments, std::vector<std::string>{"6"});
    EXPECT_EQ(started.show, SW_SHOWNORMAL);
    EXPECT_TRUE(ws.messages.empty());
}

TEST_F(ChanceDialog, SaveWritesTheTableAsCsvAsksBeforeReplacingAndReportsAFailedWrite) {
    const ChanceResult expected = simulated(200, 11);
    auto answer_file_dialog = [this](const std::string& typed) {
        // Sets the answer for the file dialog that the next Save opens, so it has to be called
        // before the press. The name is captured by value because the script runs after this
        // function has returned, when the string behind the reference may be gone.
        ws.on_dialog("openfile", [typed](HeadlessPlatform& p, HWND h) {
            p.type_text(h, 16, typed);
            p.press(h, IDOK);
        });
    };
    open([&](HeadlessPlatform& p, HWND h) {
        run_to_end(p, h, "200", "11");
        answer_file_dialog("range");
        EXPECT_TRUE(p.press(h, CH_SAVE));
        EXPECT_EQ(read_text("range.csv"), chance_csv(expected)) << "the default extension is added";
        EXPECT_TRUE(p.messages.empty());

        // Replacing asks; No keeps the file.
        fs::remove("range.csv");
        // The content differs from any table, so a file replaced in spite of the No would show at
        // once.
        std::FILE* f = std::fopen("range.csv", "wb");
        std::fputs("mine\n", f);
        std::fclose(f);
        answer_file_dialog("range.csv");
        p.answers.push_back(IDNO);
        p.press(h, CH_SAVE);
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].style & MB_YESNO, MB_YESNO);
        EXPECT_EQ(read_text("range.csv"), "mine\n");

        // A disk too full for the table: the message names the file, the old one stays.
        p.messages.clear();
        answer_file_dialog("range.csv");
        {
            // The limit holds only inside the braces and is lifted before the checks. No answer is
            // queued for the question this time, and the platform then answers Yes, so the save
            // goes on to the write that fails.
            FileSizeLimit full(20);
            p.press(h, CH_SAVE);
        }
        ASSERT_EQ(p.messages.size(), 2u) << "the question, then the failure";
        // rfind with position 0 tests for a beginning; the reason after the colon depends on the
        // system and is left open.
        EXPECT_EQ(p.messages[1].text.rfind("Cannot write ./range.csv: ", 0), 0u) << p.messages[1].text;
        EXPECT_EQ(p.messages[1].caption, "FILE ERROR");
        EXPECT_EQ(p.messages[1].style, MB_OK | MB_ICONSTOP);
        EXPECT_EQ(read_text("range.csv"), "mine\n");
        p.press(h, CH_OK);
    });
}

// The safe spending part: the withdrawal list as the scenario view counts the events,
// Find's answer against the search's own on a copy of the scenario, and "Use this amount"
// asking first and then changing that withdrawal's amount alone.
TEST_F(ChanceDialog, FindShowsTheSafeSpendingAndUseChangesOnlyThatWithdrawal) {
    const Plan before = scenario;
    // listed_events turns a place in the view's list into an index into data, and the two need not
    // agree. The assertion on the type guards against the example's events being reordered.
    const int living = listed_events(before)[4];  // "Living expenses", the 5th event listed
    ASSERT_EQ(before.data[static_cast<std::size_t>(living)].type, EVENT_WITHDRAWAL);
    ChanceOptions o;
    o.paths = 200;
    o.seed = 11;
    // find_safe_spending is handed the plan and its options directly, so the run options are
    // filled in here, which simulated() leaves to simulate_open_plan.
    o.run = window_run_options(RateSource::random);
    // Has to ask the same question as the dialog does below: row 1 of the list, and the target of
    // 90 that the dialog opens with and the script leaves alone.
    const SpendingAnswer expected = find_safe_spending(before, SpendingEvents{living, false}, 90, o);
    ASSERT_EQ(expected.search.outcome, SpendingOutcome::found);
    open([&](HeadlessPlatform& p, HWND h) {
        // The 5 is the event's number among all listed events, not among the withdrawals, so the
        // second row can carry it.
        EXPECT_EQ(p.rows(h, CH_WITHDRAWAL),
                  (std::vector<std::string>{"Every withdrawal, in proportion", "5. Living expenses at 62"}));
        EXPECT_EQ(p.selection(h, CH_WITHDRAWAL), 0);
        EXPECT_EQ(p.text(h, CH_TARGET), "90");
        EXPECT_FALSE(p.enabled(h, CH_USE));
        p.type_text(h, CH_PATHS, "200");
        p.type_text(h, CH_SEED, "11");
        p.select_row(h, CH_WITHDRAWAL, 1);
        ASSERT_TRUE(p.press(h, CH_FIND));
        for (int id : {CH_FIND, CH_RUN, CH_SENSITIVITY, CH_USE}) EXPECT_FALSE(p.enabled(h, id)) << id;
        // Run is locked during a search too, so waiting for it to come back also tells when Find
        // is done.
        EXPECT_GE(ticks_until_done(p, h), 1);
        std::string line = spending_summary(expected);
        line.pop_back();
        EXPECT_EQ(p.text(h, CH_SPENDING), line);
        EXPECT_EQ(plan_bytes(scenario), plan_bytes(before)) << "Find changes nothing";

        // No keeps the scenario; Yes puts the amount into the withdrawal.
        p.answers.push_back(IDNO);
        ASSERT_TRUE(p.press(h, CH_USE));
        EXPECT_EQ(plan_bytes(scenario), plan_bytes(before));
        // No answer is queued, which counts as Yes here. The question is then the second message,
        // after the one answered No.
        ASSERT_TRUE(p.press(h, CH_USE));
        ASSERT_EQ(p.messages.size(), 2u);
        EXPECT_EQ(p.messages[1].text, "Put " + whole_amount_text(expected.search.amount) +
                                          " a year into the withdrawal \"Living expenses\"?");
        EXPECT_EQ(p.messages[1].style, MB_YESNO | MB_ICONQUESTION);
        p.press(h, CH_OK);
    });
    Plan back = scenario;
    // The plan stores amounts as float, so the search's answer is narrowed the same way before an
    // exact comparison.
    EXPECT_EQ(back.data[static_cast<std::size_t>(living)].amount, static_cast<float>(expected.search.amount));
    // Putting the old amount back into a copy lets the whole plan be compared byte for byte, which
    // shows that no other field was touched.
    back.data[static_cast<std::size_t>(living)].amount = before.data[static_cast<std::size_t>(living)].amount;
    EXPECT_EQ(plan_bytes(back), plan_bytes(before)) << "only that amount changed";
}

// Cancel closes the dialog with the plan as it was before its "Use this amount", and
// Undo then puts the amount back; OK keeps it.
TEST_F(ChanceDialog, CancelTakesBackTheAmountThatUsePutIntoThePlan) {
    const Plan before = scenario;
    const int living = listed_events(before)[4];
    float used = 0;
    // Cancel goes first, and its branch ends with the plan as it was before, so the pass with OK
    // starts from the same plan.
    for (const int close : {CH_CANCEL, CH_OK}) {
        open([&](HeadlessPlatform& p, HWND h) {
            p.type_text(h, CH_PATHS, "100");
            p.type_text(h, CH_SEED, "3");
            p.select_row(h, CH_WITHDRAWAL, 1);
            ASSERT_TRUE(p.press(h, CH_FIND));
            EXPECT_GE(ticks_until_done(p, h), 1);
            p.answers.push_back(IDYES);
            ASSERT_TRUE(p.press(h, CH_USE));
            used = scenario.data[static_cast<std::size_t>(living)].amount;
            // If the answer happened to equal the old amount, the later checks could not tell
            // taking it back from keeping it.
            EXPECT_NE(used, before.data[static_cast<std::size_t>(living)].amount);
            p.press(h, close);
        });
        if (close == CH_CANCEL) {
            EXPECT_EQ(plan_bytes(scenario), plan_bytes(before)) << "Cancel leaves the plan as it was";
            ASSERT_TRUE(plan_history.can_undo());
            // Cancel's restoring is itself a step in the history. The amounts go old, used (Use),
            // old (Cancel); the first undo returns to used and the second, below, to old.
            undo_plan_change();
            EXPECT_EQ(scenario.data[static_cast<std::size_t>(living)].amount, used) << "Undo puts the amount back";
            undo_plan_change();
            EXPECT_EQ(plan_bytes(scenario), plan_bytes(before));
        } else {
            EXPECT_EQ(scenario.data[static_cast<std::size_t>(living)].amount, used) << "OK keeps it";
        }
    }
}

// An answer found before the plan's withdrawals changed (or another plan was taken up)
// is not put into the plan.
TEST_F(ChanceDialog, UseRefusesAnAnswerOfWithdrawalsThatHaveChangedSinceTheSearch) {
    const int living = listed_events(scenario)[4];
    open([&](HeadlessPlatform& p, HWND h) {
        p.type_text(h, CH_PATHS, "100");
        p.type_text(h, CH_SEED, "2");
        ASSERT_TRUE(p.press(h, CH_FIND));
        EXPECT_GE(ticks_until_done(p, h), 1);
        // The search ran with the default row, every withdrawal in proportion, so changing a
        // single one of them is enough to make its answer out of date.
        scenario.data[static_cast<std::size_t>(living)].amount = 1234;  // edited in the main window meanwhile
        // Copied after the edit, so the comparison below shows that the refused Use left the
        // edited amount alone.
        const Plan edited = scenario;
        ASSERT_TRUE(p.press(h, CH_USE));
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].text, "The scenario's withdrawals have changed since the search: press Find again.");
        EXPECT_EQ(p.messages[0].caption, "Chance of Success");
        EXPECT_EQ(plan_bytes(scenario), plan_bytes(edited));
        p.press(h, CH_OK);
    });
}

// Cancel during a search shows no answer and leaves the scenario; a target out of bounds
// is refused before anything runs.
TEST_F(ChanceDialog, CancelDuringFindAndABadTargetLeaveTheScenarioAsItWas) {
    const Plan before = scenario;
    open([&](HeadlessPlatform& p, HWND h) {
        p.type_text(h, CH_TARGET, "100.5");
        p.press(h, CH_FIND);
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].text, "Target must be a per cent above 0 and at most 100.");
        EXPECT_EQ(p.messages[0].caption, "Target Error!");
        EXPECT_TRUE(p.enabled(h, CH_FIND)) << "nothing started";

        p.type_text(h, CH_TARGET, "90");
        // Enough paths for the search to be still running when under_way looks at the bar.
        p.type_text(h, CH_PATHS, "100000");
        ASSERT_TRUE(p.press(h, CH_FIND));
        ASSERT_TRUE(under_way(p, h));
        p.press(h, CH_CANCEL);
        EXPECT_FALSE(p.ended(h));
        EXPECT_TRUE(p.enabled(h, CH_FIND));
        EXPECT_EQ(p.text(h, CH_SPENDING), "");
        EXPECT_FALSE(p.enabled(h, CH_USE));
        p.press(h, CH_CANCEL);
    });
    EXPECT_EQ(plan_bytes(scenario), plan_bytes(before));
}

// Sensitivity runs on the dialog's thread, then shows the table of the simulation's own.
TEST_F(ChanceDialog, SensitivityShowsTheTableOfTheMovedScenarios) {
    ChanceOptions o;
    o.paths = 100;
    o.seed = 4;
    o.run = window_run_options(RateSource::random);
    const SensitivityTable expected = find_sensitivity(scenario, o);
    const std::string text = sensitivity_text(expected);
    // The text starts with the base line and then the column labels. The first goes here and the
    // second with the erase below, which leaves one row for each line of the table.
    std::vector<std::string> rows = lines_after_the_first(text);
    rows.erase(rows.begin());  // the column labels are the list's header
    std::vector<std::string> shown;
    std::string base;
    // Has to be in place before the run, since the table's dialog opens by itself when the run is
    // done. Its texts are copied out because they are compared after both dialogs have closed.
    ws.on_dialog("sensitivity", [&](HeadlessPlatform& p, HWND h) {
        base = p.text(h, SE_BASE);
        shown = p.rows(h, SE_TABLE);
        EXPECT_TRUE(p.press(h, SE_GRAPH));
        p.press(h, SE_OK);
    });
    open([&](HeadlessPlatform& p, HWND h) {
        p.type_text(h, CH_PATHS, "100");
        p.type_text(h, CH_SEED, "4");
        ASSERT_TRUE(p.press(h, CH_SENSITIVITY));
        EXPECT_GE(ticks_until_done(p, h), 1);
        p.press(h, CH_OK);
    });
    EXPECT_EQ(base, text.substr(0, text.find('\n')));
    EXPECT_EQ(shown, rows);
    EXPECT_EQ(shown.size(), expected.lines.size());

    // Graph: the plotter's sensitivity file holds the table's chances, and the plotter
    // starts on its graph 9.
    SensitivityData data;
    std::string error;
    ASSERT_TRUE(read_sensitivity_file(SENSITIVITY_FILE_NAME, data, error)) << error;
    // The chances come back from a file of rounded numbers, so they are compared within 1e-6;
    // paths, seed and labels must match exactly.
    EXPECT_NEAR(data.base, expected.base, 1e-6);
    EXPECT_EQ(data.paths, 100);
    EXPECT_EQ(data.seed, 4u);
    ASSERT_EQ(data.rows.size(), expected.lines.size());
    for (std::size_t k = 0; k < data.rows.size(); ++k) {
        EXPECT_EQ(data.rows[k].label, expected.lines[k].label);
        EXPECT_NEAR(data.rows[k].minus, expected.lines[k].minus, 1e-6);
        EXPECT_NEAR(data.rows[k].plus, expected.lines[k].plus, 1e-6);
    }
    ASSERT_EQ(ws.programs_started.size(), 1u);
    EXPECT_EQ(ws.programs_started[0].request.command_line, "quillgrf.exe 9 ");
}

}  // namespace
}  // namespace qm::test
