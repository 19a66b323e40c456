// The compare dialog through the scripted window system, on the bundled example as the open
// plan and a variant of it in a file: the table it lists against compare_plans' own, the
// open plan as it stands, Browse, the checks of its fields, Cancel during the chances, and
// what Graph and Save write; the open plan, the recent files and finance.dat stay as they were.
#include "planner/dialogs/compare_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/base/clock.h"
#include "common/winsys/headless_platform.h"
#include "help_request.h"
#include "result_dialog_fixture.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/records_io.h"
#include "planner/model/scenario_files.h"
#include "planner/services/open_plan.h"
#include "planner/services/plotter_start.h"
#include "planner/simulation/compare.h"
#include "plotdata/compare_file.h"
#include "support/example_scenario.h"
#include "support/run_program.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "timer_ticks.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Splits at each '\n' and leaves out the newline itself. Text after the last newline is dropped,
// so "a\nb\n" gives {"a", "b"} but "a\nb" gives only {"a"}; the table text compared through this
// must therefore end its last row with a newline.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    return lines;
}

// Replaces a file that already has this name. Binary mode keeps '\n' as one byte on every
// platform, which the byte count in a message checked below depends on.
void put_text(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs(text.c_str(), f);
    std::fclose(f);
}

// The base class gets the template name and the opener. A test passes open() a script that acts on
// the dialog while it is up, then checks the end code and what is left behind once open() has
// returned.
class CompareDialog : public ResultDialogTest {
protected:
    CompareDialog() : ResultDialogTest("compare", DoCompareDlg) {}

    Plan later;  // the example ending at 80: later.ret

    void SetUp() override {
        ResultDialogTest::SetUp();
        // Taken after the base SetUp, which has the open plan ready by then. It is a copy, so
        // changing its end age leaves `scenario` alone.
        later = scenario;
        later.initial_values.end_age = 80;
        // A true result from save_plan means failure, so false is the good outcome here.
        ASSERT_FALSE(save_plan(later, "later.ret"));
        // One known entry, so that a comparison which added its files to the recent list would
        // show up as a difference.
        planner.recent_files = {"retirement.ret"};
    }

    static void start(HeadlessPlatform& p, HWND h, const std::string& second, const std::string& paths,
                      const std::string& seed, const std::string& ages = "") {
        // Writes the second plan, ages, paths and seed, then presses Compare. Plan 1 and plans 3
        // and 4 keep what they hold, so a test that wants them different types them before calling
        // this. The ages are overwritten on every call, and leaving out the argument empties the
        // field.
        p.type_text(h, CP_PLAN_1 + 1, second);
        p.type_text(h, CP_AGES, ages);
        p.type_text(h, CP_PATHS, paths);
        p.type_text(h, CP_SEED, seed);
        // A failed ASSERT returns from this helper alone; the calling script carries on after it.
        ASSERT_TRUE(p.press(h, CP_COMPARE));
    }
    // The timer's ticks until the chances are in (Compare usable again); -1 when too long.
    static int ticks_until_done(HeadlessPlatform& p, HWND h) { return ticks_until_enabled(p, h, CP_COMPARE); }

    // The example as it stands and later.ret, compared with these paths and seed.
    CompareTable expected(int paths, uint32_t seed, bool chances) const {
        // The names are those the table shows, and the order is that of the dialog's fields. Both
        // must match for the listed rows to compare equal.
        const std::vector<ComparedPlan> plans = {{"retirement.ret", scenario}, {"later.ret", later}};
        CompareOptions o;
        o.paths = paths;
        o.seed = seed;
        // The runs depend on a present time, so the expected table is given the current one, taken
        // when this is called.
        o.run.now = local_now();
        // compare_plans gives the table with the chances, as listed when the paths are done;
        // compare_runs gives the one without them, as listed right after Compare is pressed.
        return chances ? compare_plans(plans, o) : compare_runs(plans, o);
    }
};

TEST_F(CompareDialog, OpensOnTheOpenPlanWithTheOtherFieldsEmptyAndNoTable) {
    const int16_t code = open([](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.title(h), "Compare Scenarios");
        for (int k = 0; k < CP_PLANS; ++k) {
            // The control ids of the plan fields run on from CP_PLAN_1, and those of the Browse
            // buttons from CP_BROWSE_1, so k picks the pair of one plan. The ASSERT guards the
            // pointer used on the next line.
            ASSERT_NE(p.control(h, CP_PLAN_1 + k), nullptr);
            EXPECT_EQ(p.control(h, CP_PLAN_1 + k)->spec.label, "Plan " + std::to_string(k + 1));
            EXPECT_TRUE(p.enabled(h, CP_BROWSE_1 + k));
        }
        EXPECT_EQ(p.text(h, CP_PLAN_1), "retirement.ret");
        for (int k = 1; k < CP_PLANS; ++k) EXPECT_EQ(p.text(h, CP_PLAN_1 + k), "");
        EXPECT_EQ(p.text(h, CP_AGES), "");
        EXPECT_EQ(p.text(h, CP_PATHS), "1000");
        EXPECT_EQ(p.text(h, CP_SEED), "");
        EXPECT_TRUE(p.control(h, CP_TABLE)->spec.style & LBS_FIXEDFONT);
        EXPECT_TRUE(p.rows(h, CP_TABLE).empty());
        // Graph and Save have nothing to write until a comparison has filled the table.
        EXPECT_FALSE(p.enabled(h, CP_GRAPH));
        EXPECT_FALSE(p.enabled(h, CP_SAVE));
        EXPECT_TRUE(p.help_key(h));
        expect_help_topic(p, h, HELP_COMPARE);
        p.press(h, CP_OK);
    });
    EXPECT_EQ(code, 1);
}

// The runs' figures are listed at once, the chances after the paths; the open plan, the
// recent files and the working directory stay as they were.
TEST_F(CompareDialog, CompareListsTheRunsAtOnceThenTheChancesOfTheSimulations) {
    // The open plan's record is kept as bytes, so that one comparison at the end covers every
    // field the record writes.
    const std::vector<uint8_t> before = record_bytes(scenario.initial_values);
    // The settings file that keeps the recent scenarios (tests keep theirs in the build tree).
    const fs::path settings = fs::path(std::getenv("XDG_CONFIG_HOME")) / "quillmoor/quillmoor.ini";
    const std::string settings_before = read_file(settings.string());
    open([&](HeadlessPlatform& p, HWND h) {
        start(p, h, "later.ret", "100", "11");
        // The clock has not moved since Compare was pressed, so these rows were listed by the
        // press itself and cannot hold chances yet.
        EXPECT_EQ(p.rows(h, CP_TABLE), lines_of(compare_text(expected(100, 11, false))));
        // Nothing that could change or use the comparison is available while the paths run. Cancel
        // is not in this list, since it is what stops them.
        for (int id : {CP_PLAN_1, CP_BROWSE_1, CP_AGES, CP_PATHS, CP_SEED, CP_COMPARE, CP_GRAPH, CP_SAVE})
            EXPECT_FALSE(p.enabled(h, id)) << id;
        EXPECT_EQ(p.progress(h, CP_PROGRESS).max, 200) << "100 paths of each plan";
        // At least one tick shows that the chances came by the timer and not inside the press; the
        // -1 of a wait that took too long fails here too.
        EXPECT_GE(ticks_until_done(p, h), 1);
        EXPECT_EQ(p.progress(h, CP_PROGRESS).value, 200);
        EXPECT_EQ(p.rows(h, CP_TABLE), lines_of(compare_text(expected(100, 11, true))));
        EXPECT_TRUE(p.enabled(h, CP_GRAPH));
        EXPECT_TRUE(p.enabled(h, CP_SAVE));
        p.press(h, CP_OK);
    });
    EXPECT_EQ(record_bytes(scenario.initial_values), before);
    EXPECT_EQ(planner.szFName, "retirement.ret");
    EXPECT_EQ(planner.recent_files, std::vector<std::string>{"retirement.ret"});
    EXPECT_EQ(read_file(settings.string()), settings_before);
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(names_in("."), (std::set<std::string>{"later.ret", "retirement.ret"})) << "no finance.dat, nothing";
}

// Plan 1 is the open plan with its changes; another file typed there is read instead.
TEST_F(CompareDialog, TheFirstPlanIsTheOpenPlanAsItStandsUntilItsFieldNamesAnotherFile) {
    // Changed after SetUp has run, so the two files still end at 90 and 80 and the value 70 can
    // come from nowhere but the plan in memory.
    scenario.initial_values.end_age = 70;  // not saved
    open([&](HeadlessPlatform& p, HWND h) {
        start(p, h, "later.ret", "100", "11");
        ASSERT_GE(ticks_until_done(p, h), 1);
        const std::vector<std::string> rows = p.rows(h, CP_TABLE);
        // Rows 0 and 2 are indexed here and below: the first names the plans, the third holds the
        // end ages.
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows[2].substr(0, 7), "End age");
        EXPECT_NE(rows[2].find("70.0"), std::string::npos) << rows[2];
        // The same file as the open plan, but spelled differently from the name the field opened
        // with. That is enough for the dialog to read the file, so the end age goes from 70 back
        // to the saved 90.
        p.type_text(h, CP_PLAN_1, "./retirement.ret");
        start(p, h, "later.ret", "100", "11");
        ASSERT_GE(ticks_until_done(p, h), 1);
        EXPECT_NE(p.rows(h, CP_TABLE)[2].find("90.0"), std::string::npos) << "the file's end age";
        EXPECT_EQ(p.rows(h, CP_TABLE)[0].find("./"), std::string::npos) << "named without the directory";
        p.press(h, CP_OK);
    });
    EXPECT_EQ(scenario.initial_values.end_age, 70) << "the open plan keeps its change";
}

TEST_F(CompareDialog, BrowseFillsThePlansFieldFromTheFileDialog) {
    // The script for the file dialog is registered first, because that dialog opens and ends
    // inside the press of Browse.
    ws.on_dialog("openfile", [](HeadlessPlatform& p, HWND h) {
        p.type_text(h, 16, "later");
        p.press(h, IDOK);
    });
    open([](HeadlessPlatform& p, HWND h) {
        EXPECT_TRUE(p.press(h, CP_BROWSE_1 + 2));
        // The typed "later" comes back with the directory and the extension added, in the field of
        // the third plan, whose button was pressed.
        EXPECT_EQ(p.text(h, CP_PLAN_1 + 2), "./later.ret");
        p.press(h, CP_OK);
    });
    EXPECT_EQ(planner.sztFilePath, "./") << "the Open dialog's defaults are the main window's own";
}

// Each refusal says why, starts nothing and keeps the table shown.
TEST_F(CompareDialog, FieldsAndPlansAreCheckedInOrderAndRefusedWithTheirMessages) {
    put_text("junk.ret", "not a scenario\n");
    struct Case {
        const char* second;
        const char* ages;
        const char* paths;
        std::string text;
        const char* caption;
    };
    // The fifth row has both its ages and its paths wrong and expects the message about the ages,
    // which fixes the order of those two checks. The last row uses 99, one below the smallest
    // number of paths accepted.
    const Case cases[] = {
        {"", "", "100", "Choose 2 to 4 scenario files to compare.", "Compare Scenarios"},
        {"gone.ret", "", "100", "Cannot open gone.ret!", "FILE ERROR"},
        {"junk.ret", "", "100", "junk.ret is not a Quillmoor scenario: 15 bytes, expected at least 4202.", "FILE ERROR"},
        {"later.ret", "70,60", "100", "Ages go in increasing order, each once, not '70,60'.", "Ages Error!"},
        {"later.ret", "60,x", "x",
         "Ages are whole numbers from 0 to 120 separated by commas, such as 60,70,80, not '60,x'.", "Ages Error!"},
        {"later.ret", "60", "99", "Number of paths must be a whole number from 100 to 1000000.", "Paths Error!"},
    };
    open([&](HeadlessPlatform& p, HWND h) {
        // A finished comparison comes first, so that there is a full table which the refusals
        // below could spoil.
        start(p, h, "later.ret", "100", "5");
        ASSERT_GE(ticks_until_done(p, h), 1);
        const std::vector<std::string> shown = p.rows(h, CP_TABLE);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            // Emptied for each case, so that the count of one below means exactly one message for
            // this refusal.
            p.messages.clear();
            start(p, h, c.second, c.paths, "5", c.ages);
            ASSERT_EQ(p.messages.size(), 1u);
            EXPECT_EQ(p.messages[0].text, c.text);
            EXPECT_EQ(p.messages[0].caption, c.caption);
            EXPECT_EQ(p.messages[0].owner, h);
            // Compare is disabled while paths run, so finding it enabled straight after the press
            // shows that no simulation began.
            EXPECT_TRUE(p.enabled(h, CP_COMPARE)) << "nothing started";
            EXPECT_EQ(p.rows(h, CP_TABLE), shown);
        }
        p.press(h, CP_OK);
    });
}

// Cancel while the chances run stops them at once: the runs' figures stay, without the
// chances, and only the Graph of them can be had; a second Cancel closes the dialog.
TEST_F(CompareDialog, CancelDuringTheChancesKeepsTheRunsFiguresWithoutThem) {
    const int16_t code = open([&](HeadlessPlatform& p, HWND h) {
        // 100000 paths of each plan are far more than can be done before the next line, so Cancel
        // arrives while the work is still going on.
        start(p, h, "later.ret", "100000", "3");
        const auto asked = Clock::now();
        EXPECT_TRUE(p.press(h, CP_CANCEL));
        // Measured in real time, not on the platform's clock: Cancel must not wait for the
        // remaining paths.
        EXPECT_LT(Clock::now() - asked, std::chrono::milliseconds(200));
        EXPECT_FALSE(p.ended(h));
        EXPECT_EQ(p.progress(h, CP_PROGRESS).value, 0);
        EXPECT_EQ(p.rows(h, CP_TABLE), lines_of(compare_text(expected(100000, 3, false))));
        EXPECT_TRUE(p.enabled(h, CP_COMPARE));
        EXPECT_TRUE(p.enabled(h, CP_GRAPH));
        EXPECT_FALSE(p.enabled(h, CP_SAVE));
        // Gives a timer left running the chance to fire; the rows are then compared again to show
        // that no late result reaches the table.
        p.advance_clock(100);
        EXPECT_EQ(p.rows(h, CP_TABLE), lines_of(compare_text(expected(100000, 3, false)))) << "nothing comes later";
        // With nothing running any more, the same request now closes the dialog, and with the same
        // end code as OK.
        EXPECT_TRUE(p.cancel_key(h));
        EXPECT_TRUE(p.ended(h));
    });
    EXPECT_EQ(code, 1);
}

TEST_F(CompareDialog, GraphWritesTheCompareFileAndStartsThePlotterOnGraphSeven) {
    open([&](HeadlessPlatform& p, HWND h) {
        start(p, h, "later.ret", "100", "11");
        ASSERT_GE(ticks_until_done(p, h), 1);
        EXPECT_TRUE(p.press(h, CP_GRAPH));
        p.press(h, CP_OK);
    });
    CompareData data;
    std::string error;
    ASSERT_TRUE(read_compare_file(COMPARE_FILE_NAME, data, error)) << error;
    // The graph needs the runs alone, so the expected data is built without chances.
    const CompareData want = compare_graph_data(expected(100, 11, false));
    EXPECT_EQ(data.names, (std::vector<std::string>{"retirement.ret", "later.ret"}));
    ASSERT_EQ(data.rows.size(), want.rows.size());
    // One row for each age from 45 to 90 with both ends counted: 90 - 45 + 1 = 46.
    ASSERT_EQ(data.rows.size(), 46u) << "45 to 90";
    for (std::size_t r = 0; r < data.rows.size(); ++r) {
        EXPECT_EQ(data.rows[r].age, want.rows[r].age);
        for (std::size_t k = 0; k < 2; ++k) {
            // A plan has no worth at ages it does not reach, so whether there is a value is
            // compared before the value is read.
            ASSERT_EQ(data.rows[r].worth[k].has_value(), want.rows[r].worth[k].has_value());
            // The figures have been written to the file and read back, so they are compared within
            // 0.005 and not for exact equality.
            if (want.rows[r].worth[k]) EXPECT_NEAR(*data.rows[r].worth[k], *want.rows[r].worth[k], 0.005);
        }
    }
    EXPECT_FALSE(data.rows.back().worth[1]) << "later.ret ends at 80";
    ASSERT_EQ(ws.programs_started.size(), 1u);
    EXPECT_EQ(ws.programs_started[0].request.command_line, "quillgrf.exe 7 ");
    EXPECT_EQ(ws.programs_started[0].request.arguments, std::vector<std::string>{"7"});
    EXPECT_TRUE(ws.messages.empty());
}

// The bundled example and the two golden variants: Graph writes the golden compare file
// that the plotter's export test draws (tests/golden/compare/three-plans.plotcompare).
TEST_F(CompareDialog, GraphOfTheGoldenPlansWritesTheGoldenCompareFile) {
    const fs::path golden = fs::path(std::getenv("QM_SOURCE_DIR")) / "tests/golden/compare";
    // Copied into the working directory so that the plans can be typed, and appear in the file, by
    // their bare names.
    for (const char* name : {"retire_later.ret", "spend_more.ret"}) fs::copy_file(golden / name, name);
    open([&](HeadlessPlatform& p, HWND h) {
        // Typed before start(), which fills in the second plan and presses Compare at once; a
        // third plan typed later would miss the comparison.
        p.type_text(h, CP_PLAN_1 + 2, "spend_more.ret");
        start(p, h, "retire_later.ret", "100", "11");
        ASSERT_GE(ticks_until_done(p, h), 1);
        EXPECT_TRUE(p.press(h, CP_GRAPH));
        p.press(h, CP_OK);
    });
    EXPECT_EQ(read_file(COMPARE_FILE_NAME), read_file((golden / "three-plans.plotcompare").string()));
}

TEST_F(CompareDialog, SaveWritesTheTableAsCsvAndAsksBeforeReplacing) {
    // Sets up the answer to the next file dialog and is called again before each Save. The inner
    // script copies `typed`, because it runs after this lambda has returned.
    auto answer_file_dialog = [this](const std::string& typed) {
        ws.on_dialog("openfile", [typed](HeadlessPlatform& p, HWND h) {
            p.type_text(h, 16, typed);
            p.press(h, IDOK);
        });
    };
    open([&](HeadlessPlatform& p, HWND h) {
        start(p, h, "later.ret", "100", "11");
        ASSERT_GE(ticks_until_done(p, h), 1);
        answer_file_dialog("plans");
        EXPECT_TRUE(p.press(h, CP_SAVE));
        // The name was typed as "plans", so the extension is added by the dialog. The CSV has the
        // chances in it, unlike the data for the graph.
        EXPECT_EQ(read_file("plans.csv"), compare_csv(expected(100, 11, true)));
        EXPECT_TRUE(p.messages.empty());
        // Other content under the same name, so that a replaced file could be told from a kept
        // one.
        put_text("plans.csv", "mine\n");
        answer_file_dialog("plans.csv");
        // The answer has to be waiting before Save is pressed, as the question is asked and
        // answered inside that press.
        p.answers.push_back(IDNO);
        p.press(h, CP_SAVE);
        ASSERT_EQ(p.messages.size(), 1u);
        // Checks just the bits of the Yes/No buttons, so an icon in the style does not matter.
        EXPECT_EQ(p.messages[0].style & MB_YESNO, MB_YESNO);
        EXPECT_EQ(read_file("plans.csv"), "mine\n");
        p.press(h, CP_OK);
    });
}

}  // namespace
}  // namespace qm::test
