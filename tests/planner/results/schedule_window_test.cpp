/*
 * Opens the schedule window on a headless platform, with scripts that play the user, and checks
 * what the window shows, saves, prints and starts. The fixture first saves the small scenario and
 * reads it back; a test may then queue scripts for the dialogs its buttons will open, and open()
 * runs the window with the script that presses them. DoScheDlg returns only once the window has
 * gone, so checks on the live list stand inside the script, while those on the return code and on
 * what remains afterwards follow it. The scripts, the assertions and the code under test share the
 * global planner, scenario and run state, which lasts from one opening to the next within a test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/text.h"
#include "common/winsys/headless_platform.h"
#include "planner/dialogs/account_information.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/edit_accounts.h"
#include "planner/dialogs/history_year_dialog.h"
#include "planner/dialogs/scenario_view.h"
#include "planner/engine/run_state.h"
#include "planner/engine/schedule_lines.h"
#include "planner/engine/schedule_marks.h"
#include "planner/model/state.h"
#include "planner/results/schedule_window.h"
#include "planner/services/event_descriptions.h"
#include "planner/services/plotter_start.h"
#include "schedule_test_scenario.h"
#include "support/file_size_limit.h"
#include "support/run_program.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

// OK here is the id of the schedule's own button. The file dialog's scripts press IDOK and
// IDCANCEL instead.
constexpr int LIST = SCHEDULE_LIST;
constexpr int OK = SCHEDULE_OK, SAVE = SCHEDULE_SAVE, PRINT = SCHEDULE_PRINT, HELP = SCHEDULE_HELP,
              EDIT_INITIAL = SCHEDULE_EDIT_INITIAL, TOP = SCHEDULE_TOP, EDIT_SCENARIO = SCHEDULE_EDIT_SCENARIO,
              GRAPH = SCHEDULE_GRAPH, RANDOM = SCHEDULE_RANDOM, RUN_AGAIN = SCHEDULE_RUN_AGAIN,
              BOTTOM = SCHEDULE_BOTTOM, EDIT_ACCOUNTS = SCHEDULE_EDIT_ACCOUNTS, DETAILED = SCHEDULE_DETAILED,
              ACCOUNTS = SCHEDULE_ACCOUNTS;

// Matches a whole row, so leading blanks count: "Historical rates of 1966 in effect." would not
// match the row that starts with two spaces.
bool has_row(const Rows& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

class ScheduleWindow : public test::CleanState {
protected:
    // Members are built before SetUp runs, so the scenario file and whatever the tests write land
    // in the temporary directory.
    test::TempWorkingDir dir;
    HeadlessPlatform ws;

    // The helper uses ASSERT_EQ on saving and reading. GoogleTest does not run the test body after
    // a fatal failure in SetUp, so no test goes on with a half-made scenario.
    void SetUp() override { test::write_small_scenario("small.ret"); }

    // Queues the script and then runs the window to its end. The result is the window's own: 1
    // after OK, DIALOG_CANCELLED if the script returns without leaving the window. The script must
    // be queued first, since the call does not come back while the window is up.
    int16_t open(HeadlessPlatform::Script script) {
        ws.on_dialog("schedule", std::move(script));
        return DoScheDlg(0);
    }
    // Counts openings over the whole test, including windows that have closed.
    int schedules_opened() const {
        return static_cast<int>(std::count(ws.dialogs_opened.begin(), ws.dialogs_opened.end(), "schedule"));
    }
    // The saving run's file dialog: the user types a name and presses OK (or CANCEL).
    void answer_file_dialog(const std::string& typed) {
        // The name is captured by value because the script runs long after this function has
        // returned; a reference would dangle. Two scripts queued for the same dialog answer its
        // openings in turn, which the tests with two saves rely on.
        ws.on_dialog("openfile", [typed](HeadlessPlatform& p, HWND h) {
            if (typed.empty()) {
                p.press(h, IDCANCEL);
                return;
            }
            p.type_text(h, 16, typed);
            p.press(h, IDOK);
        });
    }
};

TEST_F(ScheduleWindow, OpeningRunsThePlanAndOkCloses) {
    // Both flags are set before the opening: do_detailed must reach its check box, and run_again
    // must be cleared by the time the script runs.
    planner.do_detailed = 1;
    planner.run_again = 1;
    const int16_t code = open([](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(planner.schedule_is_up, 1);
        EXPECT_EQ(planner.schedule_hDlg, h);
        EXPECT_EQ(planner.run_again, 0);
        EXPECT_EQ(p.title(h), " Financial Schedule");
        const Rows& rows = p.rows(h, LIST);
        // An ASSERT inside a script returns from the script alone. The window then goes without
        // OK, and the checks after open() still run.
        ASSERT_GT(rows.size(), 20u);
        EXPECT_EQ(rows.front(), "Initial Rates:");
        EXPECT_TRUE(has_row(rows, "Summary:"));
        // With updown at 0 the list stands at its last row, the place BOTTOM also keeps.
        EXPECT_EQ(p.selection(h, LIST), static_cast<int>(rows.size()) - 1);
        EXPECT_EQ(p.top_index(h, LIST), static_cast<int>(rows.size()) - 1);
        EXPECT_EQ(p.control(h, LIST)->list.extent, 800);
        EXPECT_EQ(p.checked(h, DETAILED), 1);
        EXPECT_EQ(p.checked(h, ACCOUNTS), 0);
        p.press(h, OK);
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(planner.schedule_is_up, 0);
    EXPECT_EQ(planner.run_again, 0);
}

TEST_F(ScheduleWindow, TheControlsCarryTheirIds) {
    // The vectors are compared element by element, so the order counts as well as the ids. In a
    // Windows dialog the order of the template is also the order the Tab key follows.
    std::vector<int> ids;
    for (const ControlSpec& c : schedule_template().controls) ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<int>{101, 114, 118, 107, 112, 106, 113, 108, 111, 102, 103, 104, 109, 110, 119, 105}));
}

// Each access key (the letter after "&") chooses one control: Alt+H presses HELP.
TEST_F(ScheduleWindow, EveryAccessKeyChoosesOneControl) {
    // Groups the control texts by lower-case access letter, so "&Save" and "&save" would collide
    // as they do for the user. A text without "&", or with it as the last character, has no key
    // and is skipped.
    std::map<char, std::vector<std::string>> by_key;
    for (const ControlSpec& c : schedule_template().controls) {
        const std::size_t amp = c.text.find('&');
        if (amp == std::string::npos || amp + 1 >= c.text.size()) continue;
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, which a plain char may hold.
        by_key[static_cast<char>(std::tolower(static_cast<unsigned char>(c.text[amp + 1])))].push_back(c.text);
    }
    EXPECT_EQ(by_key['h'], std::vector<std::string>{"&HELP"});
    for (const auto& [key, texts] : by_key) EXPECT_EQ(texts.size(), 1u) << key;
}

// The header lines and the rows share one grid: 6 characters for the age, then seven columns of
// 15. The titles are checked against a real row of the opened window, so a change of width on one
// side alone fails here.
TEST_F(ScheduleWindow, HeaderTitlesEndWhereTheRowsAmountsEnd) {
    const auto& controls = schedule_template().controls;
    const auto list = std::find_if(controls.begin(), controls.end(), [](const ControlSpec& c) { return c.id == LIST; });
    ASSERT_NE(list, controls.end());
    ASSERT_EQ(list->header.size(), 3u);
    const std::string& group = list->header[0];
    const std::string& upper = list->header[1];
    const std::string& lower = list->header[2];
    EXPECT_EQ(upper.substr(0, 6), "Age   ");
    const char* titles[] = {"Investment", "Tax Free", "Vazarument", "Asset", "Equity", "Liabilities", "Net Worth"};
    open([&](HeadlessPlatform& p, HWND h) {
        const Rows& rows = p.rows(h, LIST);
        // rfind with position 0 tests only the start of the string, so this finds the first row
        // that begins with the age 60.0.
        const auto row =
            std::find_if(rows.begin(), rows.end(), [](const std::string& r) { return r.rfind("60.0", 0) == 0; });
        ASSERT_NE(row, rows.end());
        for (int k = 0; k < 7; ++k) {
            // One past the last character of column k: 21 for the first column, 111 for the
            // seventh. "Investment" has 10 letters, so it must fill positions 11 to 20 with a
            // blank at 10. The amount below must also end at 20, and position 6 must be blank to
            // keep it apart from the age.
            const std::size_t end = 6 + 15 * static_cast<std::size_t>(k + 1);
            const std::string title = titles[k];
            EXPECT_EQ(upper.substr(end - title.size(), title.size()), title);
            EXPECT_EQ(upper[end - title.size() - 1], ' ') << title;
            EXPECT_NE((*row)[end - 1], ' ') << "amount of column " << title;
            EXPECT_EQ((*row)[end - 15], ' ') << "amount of column " << title;
            // The first four titles continue on the lower line with "Accounts", right-aligned to
            // the same column ends. That line stops after the fourth column, at 6 + 60 = 66
            // characters.
            if (k < 4) {
                EXPECT_EQ(lower.substr(end - 8, 8), "Accounts");
            }
        }
        EXPECT_EQ(lower.size(), 6u + 4 * 15);
        // "Assets" heads the five columns from Investment to Equity.
        const std::size_t assets = group.find("Assets");
        ASSERT_NE(assets, std::string::npos);
        EXPECT_GT(assets, 6u + 15);
        EXPECT_LT(assets + 6, 6u + 4 * 15);
        EXPECT_EQ(group.find_first_not_of(' '), assets);
        EXPECT_EQ(group.size(), assets + 6);
        // The five columns run from 6 to 81, and integer division gives 6 + 37 = 43 as their
        // middle. "Assets" may be off by one, so it may start at 39, 40 or 41. The larger value is
        // put first in the subtraction because these are unsigned and a negative difference would
        // wrap.
        const std::size_t middle = assets + 3, span_middle = 6 + 5 * 15 / 2;
        EXPECT_LE(middle > span_middle ? middle - span_middle : span_middle - middle, 1u) << "centred over the five";
        p.press(h, OK);
    });
}

TEST_F(ScheduleWindow, ASecondRequestOpensNothingAndStartsNoRun) {
    open([&](HeadlessPlatform& p, HWND h) {
        const Rows before = p.rows(h, LIST);
        // Runs write plotinf.tmp. With the file of the opening run removed, its absence afterwards
        // shows that the second request projected nothing.
        std::remove("plotinf.tmp");
        // Called from within the first window's script, while schedule_is_up is still 1; the
        // refused request returns 0, unlike the 1 of a window left with OK.
        EXPECT_EQ(DoScheDlg(0), 0);
        EXPECT_EQ(schedules_opened(), 1);
        EXPECT_FALSE(fs::exists("plotinf.tmp"));
        EXPECT_EQ(p.rows(h, LIST), before);
        EXPECT_EQ(p.windows().front(), h);
        p.press(h, OK);
    });
}

TEST_F(ScheduleWindow, CheckBoxesToggledTwiceGiveTheFirstRowsBack) {
    struct Case {
        int id;
        // Points at the planner's own field, so the script reads the value as the window has left
        // it after a press.
        int16_t* flag;
        const char* shown_line;  // a line the option adds
    };
    // For the accounts option no single line is looked for; the growth of the list alone shows
    // that it took effect.
    const Case cases[] = {{DETAILED, &planner.do_detailed, "Summary:"}, {ACCOUNTS, &planner.show_accounts, nullptr}};
    for (const auto& c : cases) {
        open([&](HeadlessPlatform& p, HWND h) {
            // A copy, because the list is refilled by the runs that follow and the rows have to be
            // compared with it at the end.
            const Rows before = p.rows(h, LIST);
            p.press(h, c.id);
            EXPECT_EQ(*c.flag, 1);
            EXPECT_EQ(p.checked(h, c.id), 1);
            const Rows& with = p.rows(h, LIST);
            EXPECT_GT(with.size(), before.size()) << c.id;
            if (c.shown_line) {
                EXPECT_TRUE(has_row(with, c.shown_line));
            }
            p.press(h, c.id);
            EXPECT_EQ(*c.flag, 0);
            EXPECT_EQ(p.checked(h, c.id), 0);
            EXPECT_EQ(p.rows(h, LIST), before) << c.id;
            p.press(h, OK);
        });
    }
}

TEST_F(ScheduleWindow, TopAndBottomHoldThroughEveryRerun) {
    // The two check boxes appear twice, so a pass through the list switches both on and off again
    // and the second loop starts from the same options as the first. The edit dialogs get no
    // script here, so nothing is confirmed in them.
    const int reruns[] = {DETAILED, ACCOUNTS, RUN_AGAIN, RANDOM, EDIT_INITIAL, EDIT_ACCOUNTS, DETAILED, ACCOUNTS};
    open([&](HeadlessPlatform& p, HWND h) {
        p.press(h, TOP);
        EXPECT_EQ(planner.updown, 1);
        EXPECT_EQ(p.selection(h, LIST), 0);
        EXPECT_EQ(p.top_index(h, LIST), 0);
        for (int id : reruns) {
            p.press(h, id);
            EXPECT_EQ(p.selection(h, LIST), 0) << "after " << id;
        }
        p.press(h, BOTTOM);
        EXPECT_EQ(planner.updown, 0);
        for (int id : reruns) {
            // Worked out anew in each pass because the options change the number of rows. Checking
            // before the press means the first pass tests BOTTOM itself and the later ones test
            // the rerun before them.
            const int last = static_cast<int>(p.rows(h, LIST).size()) - 1;
            EXPECT_EQ(p.selection(h, LIST), last) << "before " << id;
            EXPECT_EQ(p.top_index(h, LIST), last) << "before " << id;
            p.press(h, id);
        }
        p.press(h, OK);
    });
    EXPECT_EQ(planner.updown, 0) << "kept for the next opening";
}

// The scenario gives its accounts a spread: Savings stands at 5 and may vary from 3 to 7. Getting
// exactly the first rows back shows that no drawn rate is carried into the next run.
TEST_F(ScheduleWindow, ARandomRunLeavesTheNextRunAtFixedRates) {
    open([](HeadlessPlatform& p, HWND h) {
        const Rows fixed = p.rows(h, LIST);
        p.press(h, RANDOM);
        EXPECT_TRUE(has_row(p.rows(h, LIST), "Rate Statistics:"));
        p.press(h, RUN_AGAIN);
        EXPECT_FALSE(has_row(p.rows(h, LIST), "Rate Statistics:"));
        EXPECT_EQ(p.rows(h, LIST), fixed);
        p.press(h, OK);
    });
}

// The ten years from 60 to 70 allow start years 1871 to 2013: the prompt refuses others
// and a share beyond 0 to 100, in that order, and stays open; Cancel runs nothing.
TEST_F(ScheduleWindow, AHistoricalRunAsksForItsStartYearAndShowsThatYearsRates) {
    struct Answer {
        std::string year, stocks;
    };
    // Below the range, above it, not a number, then a good year with a share that is too large,
    // and last a pair that is accepted. The fourth answer shows that the share is checked once the
    // year has passed.
    std::vector<Answer> answers = {{"1870", "60"}, {"2014", "60"}, {"19x6", "60"}, {"1966", "101"}, {"1966", "40"}};
    // Captured by reference in the dialog's script; the schedule's script sets it before the
    // second press of the button.
    bool cancel = false;
    ws.on_dialog("history_year", [&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.title(h), "Run with Historical Rates");
        EXPECT_EQ(p.text(h, HY_START_YEAR), "1871");
        EXPECT_EQ(p.text(h, HY_STOCKS), "60");
        if (cancel) {
            p.press(h, HY_CANCEL);
            return;
        }
        for (const Answer& a : answers) {
            p.type_text(h, HY_START_YEAR, a.year);
            p.type_text(h, HY_STOCKS, a.stocks);
            p.press(h, HY_OK);
        }
        EXPECT_TRUE(p.ended(h));
    });
    open([&](HeadlessPlatform& p, HWND h) {
        const Rows fixed = p.rows(h, LIST);
        p.press(h, SCHEDULE_HISTORY);
        const Rows& rows = p.rows(h, LIST);
        // Ten years from 1966 end with 1975, so 1976 is the first that must not appear. In the
        // same way a start in 2013, the latest allowed, ends with 2022.
        for (int year = 1966; year < 1976; ++year)
            EXPECT_TRUE(has_row(rows, cfmt("  Historical rates of %d in effect.", year))) << year;
        EXPECT_FALSE(has_row(rows, "  Historical rates of 1976 in effect."));
        // The statistics also appear after a random run, so the next check makes sure that this
        // run is not announced as one.
        EXPECT_TRUE(has_row(rows, "Rate Statistics:"));
        EXPECT_FALSE(has_row(rows, "  Random interest rates in effect."));
        const Rows historical = rows;
        cancel = true;
        p.press(h, SCHEDULE_HISTORY);
        EXPECT_EQ(p.rows(h, LIST), historical) << "Cancel leaves the list as it was";
        p.press(h, RUN_AGAIN);
        EXPECT_EQ(p.rows(h, LIST), fixed) << "the next run has the plan's rates again";
        p.press(h, OK);
    });
    // Five answers give four messages, in the order of the answers; the accepted one adds none.
    ASSERT_EQ(ws.messages.size(), 4u);
    const std::string years = "The start year must be a whole number from 1871 to 2013.";
    EXPECT_EQ(ws.messages[0].text, years);
    EXPECT_EQ(ws.messages[1].text, years);
    EXPECT_EQ(ws.messages[2].text, years);
    EXPECT_EQ(ws.messages[0].caption, "Start Year Error!");
    EXPECT_EQ(ws.messages[3].text, "Stocks share must be a number from 0 to 100.");
    EXPECT_EQ(ws.messages[3].caption, "Stocks Error!");
}

TEST_F(ScheduleWindow, GraphStartsThePlotterAndRunAgainResetsTheGraphKind) {
    // A value other than 1, so the reset by RUN_AGAIN can be seen. The kind of graph reaches the
    // plotter as its argument, which is why the two starts below differ in 3 and 1.
    planner.plot_type = 3;  // as the main window's "Incoming" graph leaves it
    open([](HeadlessPlatform& p, HWND h) {
        p.press(h, GRAPH);
        p.press(h, RUN_AGAIN);
        EXPECT_EQ(planner.plot_type, 1);
        p.press(h, GRAPH);
        p.press(h, HELP);
        EXPECT_FALSE(p.ended(h));
        p.press(h, OK);
    });
    ASSERT_EQ(ws.programs_started.size(), 2u);
    EXPECT_EQ(ws.programs_started[0].request.command_line, "quillgrf.exe 3 ");
    EXPECT_EQ(ws.programs_started[1].request.command_line, "quillgrf.exe 1 ");
    EXPECT_EQ(ws.programs_started[1].request.arguments, (std::vector<std::string>{"1"}));
    EXPECT_EQ(ws.programs_started[1].show, 5);
    ASSERT_EQ(ws.help_requests.size(), 1u);
    EXPECT_EQ(ws.help_requests[0].file, "./finance.hlp");
    EXPECT_EQ(ws.help_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(ws.help_requests[0].data, 515u);
    EXPECT_TRUE(ws.messages.empty());
}

TEST_F(ScheduleWindow, GraphWithoutAPlotterBesideThePlannerSaysSo) {
    // With this result the start of the plotter counts as failed, and the window must tell the
    // user and stay open.
    ws.start_result = 2;
    open([](HeadlessPlatform& p, HWND h) {
        p.press(h, GRAPH);
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].owner, h);
        EXPECT_EQ(p.messages[0].caption, "Graphs");
        EXPECT_EQ(p.messages[0].text, plotter_missing_text());
        EXPECT_FALSE(p.ended(h));
        p.press(h, OK);
    });
}

// The command line serves as the reference: its standard output and the saved file must agree byte
// for byte, with the options off and with both on.
TEST_F(ScheduleWindow, SaveWritesWhatTheCommandLineWrites) {
    const std::string program = test::built_program("quillmor");
    struct Case {
        std::vector<int> toggles;
        std::vector<std::string> options;
    };
    const Case cases[] = {{{}, {}}, {{DETAILED, ACCOUNTS}, {"--detailed", "--accounts"}}};
    for (const auto& c : cases) {
        std::vector<std::string> args{"--schedule", "small.ret"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const test::ProgramResult cli = test::run_program(program, args);
        ASSERT_EQ(cli.exit_status, 0) << cli.err;

        // The planner's flags outlast a window, and pressing a check box toggles them. Both must
        // start at 0 for the presses to give the same options as the command line.
        planner.do_detailed = planner.show_accounts = 0;
        answer_file_dialog("out");
        open([&](HeadlessPlatform& p, HWND h) {
            for (int id : c.toggles) p.press(h, id);
            const Rows shown = p.rows(h, LIST);
            p.press(h, SAVE);
            EXPECT_EQ(p.rows(h, LIST), shown) << "the list stays as it was";
            p.press(h, OK);
        });
        EXPECT_TRUE(ws.messages.empty());
        EXPECT_EQ(test::read_file("out.sch"), cli.out) << c.options.size();
        // The next case saves under the same name, and a file left here would bring up the
        // overwrite question.
        std::remove("out.sch");
    }
}

// A name ending in ".csv" gets the rows as CSV, as the command line's --csv writes them.
TEST_F(ScheduleWindow, SaveToACsvNameWritesWhatTheCommandLinesCsvWrites) {
    const std::string program = test::built_program("quillmor");
    const test::ProgramResult cli =
        test::run_program(program, {"--schedule", "small.ret", "--accounts", "--csv", "cli.csv"});
    ASSERT_EQ(cli.exit_status, 0) << cli.err;
    const std::string expected = test::read_file("cli.csv");
    // Makes sure the reference is a real CSV with its heading line, so the comparison below cannot
    // pass on two empty files.
    ASSERT_EQ(expected.rfind("Age,Investment Accounts,", 0), 0u) << expected;

    // The first name shows that the case of the ending does not matter and that no ".sch" is
    // added. The second has ".csv" only in the middle and must get the text form.
    answer_file_dialog("Rows.CSV");
    answer_file_dialog("rows.csv.sch");
    open([](HeadlessPlatform& p, HWND h) {
        p.press(h, ACCOUNTS);
        p.press(h, SAVE);
        p.press(h, SAVE);
        p.press(h, OK);
    });
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(test::read_file("Rows.CSV"), expected);
    EXPECT_NE(test::read_file("rows.csv.sch").find("Financial Events:"), std::string::npos)
        << "any other name: the text";
}

TEST_F(ScheduleWindow, TheNextSaveStartsWhereTheLastOneWent) {
    fs::create_directory("Saved");
    // Entering the name of a directory moves the dialog into it and leaves it open, so the same
    // script can go on to type the file name.
    ws.on_dialog("openfile", [](HeadlessPlatform& p, HWND h) {
        p.type_text(h, 16, "Saved");
        p.press(h, IDOK);
        p.type_text(h, 16, "first");
        p.press(h, IDOK);
    });
    // Kept outside the script because the dialog and its controls are gone by the time the value
    // is checked.
    std::string second_dir;
    ws.on_dialog("openfile", [&second_dir](HeadlessPlatform& p, HWND h) {
        second_dir = p.text(h, 17);
        EXPECT_EQ(p.text(h, 16), "*.sch");
        p.type_text(h, 16, "second");
        p.press(h, IDOK);
    });
    open([](HeadlessPlatform& p, HWND h) {
        p.press(h, SAVE);
        p.press(h, SAVE);
        p.press(h, OK);
    });
    EXPECT_EQ(second_dir, fs::current_path().string() + "/Saved");
    EXPECT_TRUE(fs::exists("Saved/first.sch"));
    EXPECT_TRUE(fs::exists("Saved/second.sch"));
    // Remembered relative to the working directory and with a closing slash, whereas the dialog
    // shows the full path.
    EXPECT_EQ(planner.sch_dir, "./Saved/");
}

TEST_F(ScheduleWindow, SaveCancelledOrUnopenableWritesNothing) {
    // The link leads into a directory that does not exist, so opening it for writing fails for any
    // user, even one whom file permissions would not stop.
    fs::create_symlink("missing/dir/x", "dangling.sch");
    answer_file_dialog("");
    answer_file_dialog("dangling.sch");
    open([](HeadlessPlatform& p, HWND h) {
        const Rows shown = p.rows(h, LIST);
        // Removed after the opening run so that the check below sees only what the two saves do.
        // The target has to be opened before anything is projected.
        std::remove("plotinf.tmp");
        p.press(h, SAVE);
        EXPECT_TRUE(p.messages.empty());
        p.press(h, SAVE);
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].text, "Cannot open ./dangling.sch");
        EXPECT_EQ(p.messages[0].caption, "FILE ERROR");
        EXPECT_EQ(p.messages[0].style, MB_OK | MB_ICONSTOP);
        EXPECT_EQ(p.messages[0].owner, h);
        EXPECT_FALSE(fs::exists("plotinf.tmp")) << "nothing was projected";
        EXPECT_EQ(p.rows(h, LIST), shown);
        EXPECT_FALSE(p.ended(h));
        p.press(h, OK);
    });
    // The link itself is the only entry with this ending that may be left.
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_TRUE(entry.is_symlink() || entry.path().extension() != ".sch") << entry.path();
    EXPECT_FALSE(fs::exists("missing"));
}

// SAVE never writes over the planner's own files, however they are named, and replaces
// any other file only after the overwrite question is answered Yes.
TEST_F(ScheduleWindow, SaveRefusesThePlannersFilesAndAsksBeforeReplacingAnother) {
    const std::string scenario_bytes = test::read_file("small.ret");
    const std::string cwd = fs::current_path().string();
    struct Case {
        const char* typed;
        std::string current_file;  // the open scenario as the planner named it
        int answer;                // to the overwrite question, if asked
        std::vector<std::string> messages;
        bool written;  // the schedule replaced the file
    };
    const std::string again = ": choose another name for the schedule.";
    // The first four cases reach the open scenario by its plain name, a full path, a hard link and
    // a symbolic link, so comparing names as text would not catch them all. An answer of 0 means
    // that no question is expected.
    const Case cases[] = {
        {"small.ret", "small.ret", 0, {"small.ret is the open scenario" + again}, false},
        {"small.ret", cwd + "/small.ret", 0, {"small.ret is the open scenario" + again}, false},
        {"twin.sch", "./small.ret", 0, {"twin.sch is the open scenario" + again}, false},    // a hard link
        {"alias.sch", "./small.ret", 0, {"alias.sch is the open scenario" + again}, false},  // a symbolic link
        {"accounts.dat", "small.ret", 0, {"accounts.dat holds the accounts" + again}, false},
        {"finance.dat", "small.ret", 0, {"finance.dat holds the planner's settings" + again}, false},
        {"other.ret", "small.ret", 0, {"other.ret is a scenario file" + again}, false},
        {"old.sch", "small.ret", IDNO, {"./old.sch exits - Overwrite anyway?"}, false},
        {"old", "small.ret", IDYES, {"./old.sch exits - Overwrite anyway?"}, true},
        {"new", "small.ret", 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The files are written afresh for each case, since an earlier one may have replaced
        // old.sch.
        for (const char* name : {"accounts.dat", "finance.dat", "other.ret", "old.sch"})
            std::ofstream(name) << name << " as it was\n";
        // Creating a link throws if the name is already taken, so the removal at the end of each
        // pass is needed before the next can start.
        fs::create_hard_link("small.ret", "twin.sch");
        fs::create_symlink("small.ret", "alias.sch");
        // The name the file dialog makes of the typed one: "old" becomes "old.sch", while a name
        // with an ending is kept.
        const std::string target = fs::path(c.typed).has_extension() ? c.typed : std::string(c.typed) + ".sch";
        const std::string before = test::read_file(target);
        planner.current_file = c.current_file;
        // Queued only where the question is expected. The queue must be empty after the window
        // closes, which shows that the question was really asked.
        if (c.answer) ws.answers.push_back(c.answer);
        // Messages pile up over the openings of a test; without this the texts of earlier cases
        // would be compared again.
        ws.messages.clear();
        answer_file_dialog(c.typed);
        open([&](HeadlessPlatform& p, HWND h) {
            std::remove("plotinf.tmp");
            p.press(h, SAVE);
            std::vector<std::string> texts;
            for (const ShownMessage& m : p.messages) {
                texts.push_back(m.text);
                EXPECT_EQ(m.owner, h);
                EXPECT_EQ(m.caption, c.answer ? "FILE WARNING" : "FILE ERROR");
                EXPECT_EQ(m.style, c.answer ? MB_YESNO | MB_ICONHAND : MB_OK | MB_ICONSTOP);
            }
            EXPECT_EQ(texts, c.messages);
            // The file was removed before the press, so it exists now only if the save made a run.
            // A refusal, or a No to the question, must come before that run.
            EXPECT_EQ(fs::exists("plotinf.tmp"), c.written) << "a refused name projects nothing";
            p.press(h, OK);
        });
        EXPECT_TRUE(ws.answers.empty());
        EXPECT_EQ(test::read_file("small.ret"), scenario_bytes);
        if (c.written)
            EXPECT_EQ(test::read_file(target).rfind(std::string(BOLD_ON) + "\nList Of Events\n", 0), 0u);
        else
            EXPECT_EQ(test::read_file(target), before);
        for (const auto& entry : fs::directory_iterator(".")) {
            EXPECT_EQ(entry.path().filename().string().rfind(".quillmoor-", 0), std::string::npos) << entry.path();
            // Clears the links and the new schedule away for the next case. old.sch may stay,
            // because it is overwritten there.
            if (entry.path().extension() == ".sch" && entry.path().filename() != "old.sch") fs::remove(entry.path());
        }
    }
}

// A schedule that cannot all be written (here the file size limit stops it, as a full
// disk would) says so, and the file it was to replace stays as it was.
TEST_F(ScheduleWindow, ASaveThatCannotBeWrittenSaysSoAndLeavesTheOldFile) {
    // The first save goes through and only serves to measure the schedule; the second is the one
    // that must fail.
    answer_file_dialog("whole");
    answer_file_dialog("old");
    std::ofstream("old.sch") << "old schedule\n";
    open([](HeadlessPlatform& p, HWND h) {
        p.press(h, SAVE);
        const auto schedule = fs::file_size("whole.sch");
        const auto plot_data = fs::file_size("plotinf.tmp");
        // The limit below is the mean of the two sizes, so it separates them only if the plot data
        // is the smaller. With 4000 and 10000 bytes it would be 7000: the run completes its plot
        // data and the schedule is cut off.
        ASSERT_LT(plot_data, schedule);
        {
            const test::FileSizeLimit nearly_full((plot_data + schedule) / 2);  // the plot data fits, the schedule not
            // No answer is queued for the overwrite question. The platform then answers Yes, and
            // the save goes on to the write error.
            p.press(h, SAVE);
        }
        ASSERT_EQ(p.messages.size(), 2u);
        EXPECT_EQ(p.messages[0].text, "./old.sch exits - Overwrite anyway?");
        EXPECT_EQ(p.messages[1].text, "Cannot write ./old.sch");
        EXPECT_EQ(p.messages[1].caption, "FILE ERROR");
        EXPECT_EQ(p.messages[1].style, MB_OK | MB_ICONSTOP);
        EXPECT_EQ(p.messages[1].owner, h);
        EXPECT_FALSE(p.ended(h));
        p.press(h, OK);
    });
    EXPECT_EQ(test::read_file("old.sch"), "old schedule\n");
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().rfind(".quillmoor-", 0), std::string::npos) << entry.path();
}

// The file appears whole or not at all: a run that ends at its start-up leaves the old
// file; a complete one replaces the file a link names and keeps the link.
TEST_F(ScheduleWindow, SaveReplacesTheFileOnlyAfterACompleteRun) {
    std::ofstream("kept.sch") << "old schedule\n";
    fs::create_symlink("kept.sch", "link.sch");
    answer_file_dialog("link.sch");
    answer_file_dialog("link.sch");
    open([](HeadlessPlatform& p, HWND h) {
        fs::remove("plotinf.tmp");
        // A directory under this name makes the opening of the plot file fail whatever the user's
        // rights are. The regular file has to be removed first, or the directory could not be
        // created.
        fs::create_directory("plotinf.tmp");                                  // the run cannot write its plot data file
        const std::string question = "./link.sch exits - Overwrite anyway?";  // answered Yes
        p.press(h, SAVE);
        ASSERT_EQ(p.messages.size(), 2u);
        EXPECT_EQ(p.messages[0].text, question);
        EXPECT_EQ(p.messages[1].text, "Cannot open plot file plotinf.tmp: Is a directory");
        EXPECT_EQ(test::read_file("kept.sch"), "old schedule\n");
        fs::remove("plotinf.tmp");
        p.press(h, SAVE);
        ASSERT_EQ(p.messages.size(), 3u);
        EXPECT_EQ(p.messages[2].text, question);
        p.press(h, OK);
    });
    // Renaming a finished file onto link.sch would replace the link itself, so the save has to
    // follow the link and replace kept.sch.
    EXPECT_TRUE(fs::is_symlink("link.sch"));
    EXPECT_EQ(test::read_file("kept.sch").rfind(std::string(BOLD_ON) + "\nList Of Events\n", 0), 0u);
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().rfind(".quillmoor-", 0), std::string::npos) << entry.path();
}

// Until a dialog is built its button is greyed and does nothing; once built, the button
// opens it owned by the schedule window and runs again, whether the user confirmed or not.
TEST_F(ScheduleWindow, EditButtonsOpenTheirDialogsThenRunAgain) {
    struct Case {
        int id;
        const char* templ;
        // 0 means that the script changes nothing, so that case shows a dialog left without any
        // change still leads to a run.
        float end_age;  // what the user sets in the dialog
    };
    // The accounts come first because the new end age stays in the scenario after its pass. The
    // second pass can then still compare a plan to 70 with one to 65.
    const Case cases[] = {{EDIT_ACCOUNTS, "editaccounts", 0.0f}, {EDIT_INITIAL, "initial", 65.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        std::vector<HWND> owners;
        ws.on_dialog(c.templ, [&](HeadlessPlatform& p, HWND dlg) {
            owners.push_back(p.window(dlg)->owner);
            // Sets the scenario directly instead of typing into the dialog, since only the run
            // afterwards is of interest here.
            if (c.end_age > 0.0f) scenario.initial_values.end_age = c.end_age;
        });
        open([&](HeadlessPlatform& p, HWND h) {
            const Rows before = p.rows(h, LIST);
            std::remove("plotinf.tmp");
            EXPECT_TRUE(p.enabled(h, c.id));
            EXPECT_TRUE(p.press(h, c.id));
            EXPECT_EQ(owners, std::vector<HWND>{h});
            EXPECT_TRUE(fs::exists("plotinf.tmp")) << "every run writes the plot data file";
            if (c.end_age > 0.0f) {
                EXPECT_LT(p.rows(h, LIST).size(), before.size()) << "the run after the dialog sees its change";
            }
            p.press(h, OK);
        });
    }
}

// The run after the accounts editor is made with the accounts as the user left them.
TEST_F(ScheduleWindow, EditAccountsAndRunAgainRunsWithTheAccountAdded) {
    // The accounts must be shown, because the new one is recognised by its own line, "  Fresh=".
    planner.show_accounts = 1;
    auto lists_fresh = [](const Rows& rows) {
        return std::any_of(rows.begin(), rows.end(), [](const std::string& r) { return begins_with(r, "  Fresh="); });
    };
    // Adding an account leaves the editor and opens it again afterwards, so it needs two scripts:
    // this one presses the add button and the one queued last presses OK.
    ws.on_dialog("editaccounts", [](HeadlessPlatform& p, HWND h) { p.press(h, EA_ADD); });
    ws.on_dialog("accountinfo", [](HeadlessPlatform& p, HWND h) {
        p.type_text(h, AI_NAME, "Fresh");
        p.type_text(h, AI_AMOUNT, "1000");
        // The account type constant is used as the row number, so the rows of the type list must
        // keep the order of the constants.
        p.select_row(h, AI_TYPES, ACC_INVESTMENT);
        p.press(h, AI_OK);
    });
    ws.on_dialog("editaccounts", [](HeadlessPlatform& p, HWND h) { p.press(h, EA_OK); });
    open([&](HeadlessPlatform& p, HWND h) {
        EXPECT_FALSE(lists_fresh(p.rows(h, LIST)));
        p.press(h, EDIT_ACCOUNTS);
        EXPECT_TRUE(lists_fresh(p.rows(h, LIST)));
        p.press(h, OK);
    });
    EXPECT_EQ(ws.dialogs_opened, (std::vector<std::string>{"schedule", "editaccounts", "accountinfo", "editaccounts"}));
}

TEST_F(ScheduleWindow, EditScenarioLeavesForTheViewAndReopeningClearsTheRequest) {
    // The window returns 1 here just as it does for OK; run_again is what tells the caller that
    // the user asked for the scenario view. The three values are set to something other than 0 so
    // that their clearing can be seen.
    EXPECT_EQ(open([](HeadlessPlatform& p, HWND h) {
                  run.nextr = 12.5f;
                  run.nexttime = 3;
                  scenario.initial_values.current_savings = 123.0f;
                  p.press(h, EDIT_SCENARIO);
              }),
              1);
    EXPECT_EQ(planner.run_again, 1);
    EXPECT_EQ(run.nextr, 0.0f);
    EXPECT_EQ(run.nexttime, 0);
    EXPECT_EQ(planner.schedule_is_up, 0);
    // The initial values are derived from the accounts again, which clears the savings
    // that belong to no account type.
    EXPECT_EQ(scenario.initial_values.current_savings, 0.0f);
    // The request must not outlive the next opening, or leaving that window with OK would look
    // like another wish to edit.
    open([](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(planner.run_again, 0);
        p.press(h, OK);
    });
}

// OK, Escape and the title bar's close box leave the window alike.
TEST_F(ScheduleWindow, OkEscapeAndTheCloseBoxCloseItAndRefillAnOpenScenarioView) {
    struct Way {
        const char* name;
        std::function<bool(HeadlessPlatform&, HWND)> leave;
    };
    const Way ways[] = {
        {"OK", [](HeadlessPlatform& p, HWND h) { return p.press(h, OK); }},
        {"Escape", [](HeadlessPlatform& p, HWND h) { return p.cancel_key(h); }},
        {"close box", [](HeadlessPlatform& p, HWND h) { return p.close_window(h); }},
    };
    for (const Way& way : ways) {
        // An open scenario view with one outdated line: if leaving the schedule did not refill it,
        // that line would still be there.
        const HWND view = ws.make_dialog({VIEW_LIST}, "event_list");
        ws.ListAddString(view, VIEW_LIST, "an old line");
        planner.view_is_up = 1;
        planner.view_hDlg = view;
        HWND shown = 0;
        const int16_t code = open([&](HeadlessPlatform& p, HWND h) {
            shown = h;
            EXPECT_TRUE(way.leave(p, h)) << way.name;
        });
        EXPECT_EQ(code, 1) << way.name;
        EXPECT_TRUE(ws.ended(shown)) << way.name;
        EXPECT_EQ(planner.schedule_is_up, 0) << way.name;
        EXPECT_EQ(planner.run_again, 0) << way.name;
        // The expected rows come from fill_list on a second list, so the test follows changes in
        // the wording of the view. The check that they are not empty keeps two blank lists from
        // passing as equal.
        const HWND expected = ws.make_dialog({VIEW_LIST});
        fill_list(scenario, expected, nullptr);
        ASSERT_FALSE(ws.rows(expected, VIEW_LIST).empty());
        EXPECT_EQ(ws.rows(view, VIEW_LIST), ws.rows(expected, VIEW_LIST)) << way.name;
    }
}

TEST_F(ScheduleWindow, PrintMakesAPrintingRunAndTheWindowStays) {
    open([](HeadlessPlatform& p, HWND h) {
        const Rows shown = p.rows(h, LIST);
        p.press(h, PRINT);
        // The printing run leaves its output in this file, apart from the list on the screen,
        // which must not change.
        EXPECT_TRUE(fs::exists("ptmpsch.dat"));
        EXPECT_EQ(p.rows(h, LIST), shown);
        EXPECT_FALSE(p.ended(h));
        p.press(h, OK);
    });
}

TEST_F(ScheduleWindow, UnknownCommandsAreIgnored) {
    const int16_t code = open([](HeadlessPlatform& p, HWND h) {
        const Rows shown = p.rows(h, LIST);
        // 999 is not among the ids of the template, so there is no control to press and the
        // command is sent directly.
        p.SendMessage(h, WM_COMMAND, 999, 0);
        EXPECT_FALSE(p.ended(h));
        EXPECT_EQ(p.rows(h, LIST), shown);
        p.press(h, OK);
    });
    EXPECT_EQ(code, 1);
}

TEST_F(ScheduleWindow, AWindowThatWentWithoutOkCanBeOpenedAgain) {
    // Nobody answers the first window: it goes without OK, as when its owner is destroyed.
    EXPECT_EQ(open([](HeadlessPlatform&, HWND) {}), DIALOG_CANCELLED);
    EXPECT_EQ(planner.schedule_is_up, 0);
    EXPECT_EQ(open([](HeadlessPlatform& p, HWND h) { p.press(h, OK); }), 1);
    EXPECT_EQ(schedules_opened(), 2);
}

}  // namespace
}  // namespace qm
