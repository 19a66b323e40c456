/*
 * Drives the planner's main window on the headless window system and checks what menu commands,
 * event bar buttons, start-up and the ways out do to windows, messages, the planner and scenario
 * globals and the files in the working directory. A dialog is answered by a handler registered
 * with on_dialog before the command that opens it; the handler runs inside choose_menu or press,
 * so checks after that call see what it recorded. start() depends on finance.dat and the scenario
 * it names, so both are written first. The globals outlive a window, so tests that start several
 * times call reset_program_state between rounds. Several tests walk the table of dialog_commands()
 * to check the menu and the bar.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "common/winsys/program_start.h"
#include "main_window_fixture.h"
#include "planner/dialogs/account_information.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/edit_accounts.h"
#include "planner/dialogs/inflation_dialog.h"
#include "planner/dialogs/initial_values_dialog.h"
#include "planner/dialogs/mortgage_calculator.h"
#include "planner/dialogs/refinance_dialog.h"
#include "planner/dialogs/scenario_view.h"
#include "planner/dialogs/withdrawal_dialog.h"
#include "planner/engine/schedule_lines.h"
#include "planner/model/records_io.h"
#include "planner/model/scenario_files.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/results/schedule_window.h"
#include "planner/services/event_descriptions.h"
#include "planner/services/help_topics.h"
#include "planner/shell/about_box.h"
#include "planner/shell/event_bar.h"
#include "planner/shell/finance.h"
#include "planner/shell/main_menu.h"
#include "planner/shell/open_windows.h"
#include "support/file_size_limit.h"
#include "support/run_program.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// The second line of finance.dat: eight numbers, each six characters wide with two decimals and
// one blank between them, and no newline at the end. Tests compare the whole file with this text,
// so the blanks count.
const char* const DEFAULT_BOUNDS = "  0.00  10.00 -10.00  20.00   0.00  10.00 -10.00  10.00";
// The items usable without a scenario: New, Open, Exit, About, the two Help items and the
// calculators, which work on figures of their own.
const std::set<int> WITHOUT_SCENARIO = {
    CM_NEW,       CM_OPEN,     CM_EXIT, CM_ABOUT, CM_HELP_CONTENTS, CM_HELP_ON_HELP, CM_MORTGAGE_CALCULATOR,
    CM_REFINANCE, CM_INFLATION};

// Walks the menu tree depth first and appends the ids in menu order. An item with items of its own
// passes on only theirs, never its own id, and separators are skipped, so what remains is what a
// user can choose.
void collect_ids(const std::vector<MenuItemSpec>& items, std::vector<int>& ids) {
    for (const MenuItemSpec& m : items) {
        if (!m.items.empty())
            collect_ids(m.items, ids);
        else if (!(m.flags & MF_SEPARATOR))
            ids.push_back(m.id);
    }
}

// Keeps duplicates and menu order, which HoldsEveryItemOnceWithItsText needs for both of its
// checks.
std::vector<int> menu_ids() {
    std::vector<int> ids;
    collect_ids(vazaru_menu(), ids);
    return ids;
}

// Undo and Redo: grey until the open plan has a change to undo or redo.
bool history_item(int id) { return id == CM_UNDO || id == CM_REDO; }

// The commands that open a dialog of planner/dialogs: the menu item, the event bar's
// button (0: none), the dialog's template, and whether an open scenario view is
// refreshed after it.
struct DialogCommand {
    int item;
    int button;
    const char* templ;
    bool refreshes_view;
};

// The rows with refreshes_view set are the commands that add an event, except the mortgage
// calculator, and the test of the full event table picks its commands by that rule. The chance row
// therefore says false although its dialog refreshes an open view as well;
// TheChanceDialogRefreshesAnOpenViewAfterIt covers that.
std::vector<DialogCommand> dialog_commands() {
    return {{CM_ACCOUNTS, EB_ACCOUNTS, "editaccounts", false},
            {CM_INITIAL_VALUES, EB_INITIAL_VALUES, "initial", false},
            {CM_WITHDRAWAL, EB_WITHDRAWAL, "withdrawal", true},
            {CM_DEPOSIT, EB_DEPOSIT, "income", true},
            {CM_LOAN, EB_LOAN, "loan", true},
            {CM_MORTGAGE, EB_MORTGAGE, "mortgage", true},
            {CM_TRANSFER, EB_TRANSFER, "transfer", true},
            {CM_FUNDAMENTALS, EB_FUNDAMENTALS, "fundamentals", true},
            {CM_VIEW_SCENARIO, EB_VIEW, "event_list", false},
            {CM_MORTGAGE_CALCULATOR, 0, "mortgagec", true},
            {CM_REFINANCE, 0, "refinance", false},
            {CM_INFLATION, 0, "inflate", false},
            {CM_CHANCE, 0, "chance", false},
            {CM_COMPARE, 0, "compare", false}};
}

TEST_F(MainWindow, FirstStartWithoutALastScenarioOffersOnlyNewOpenExitAboutHelpAndTheCalculators) {
    // Three ways to have no last scenario: no finance.dat, one that names a file that is not
    // there, and one whose name line is blank.
    for (const char* settings : {"", "gone.ret\n", "\n"}) {
        SCOPED_TRACE(settings);
        reset_program_state();
        // A round before may have left a finance.dat behind, and the first case needs there to be
        // none.
        fs::remove("finance.dat");
        if (*settings) put_text("finance.dat", settings);
        start();
        EXPECT_EQ(ws.title(main), "Quillmoor");
        EXPECT_EQ(ws.window(main)->template_name, "Vazaru");
        EXPECT_TRUE(ws.window(main)->visible);
        // The set lists what stays usable, so an item is expected to be grey exactly when it is
        // not in the set.
        for (int id : menu_ids()) EXPECT_EQ(greyed(id), WITHOUT_SCENARIO.count(id) == 0) << id;
        // Choosing a grey item returns false and runs nothing, which is why no plotinf.tmp may
        // exist afterwards.
        EXPECT_FALSE(ws.choose_menu(main, CM_RUN_PLAN));
        EXPECT_EQ(planner.read_file, 0);
        EXPECT_FALSE(fs::exists("plotinf.tmp")) << "no run without a scenario";
        EXPECT_TRUE(view_owners().empty());
        EXPECT_TRUE(ws.messages.empty());
        EXPECT_EQ(planner.sztFilePath, "./");
        EXPECT_EQ(planner.sztFileName, "*");
        EXPECT_EQ(planner.sztFileExt, ".ret");
        // The next round creates a main window of its own, so this one has to go first.
        ws.DestroyWindow(main);
    }
}

// Without a scenario the calculators work; only "Use this mortgage in plan", which needs a
// plan to put the mortgage in, is grey, until New makes one.
TEST_F(MainWindow, TheCalculatorsWorkWithoutAScenario) {
    start();
    // Starts as the opposite of what is expected, so that the check below also fails if the
    // handler never ran.
    bool use_enabled = true;
    ws.on_dialog("mortgagec", [&](HeadlessPlatform& p, HWND dlg) {
        use_enabled = p.enabled(dlg, MC_USE_IN_PLAN);
        // A press on a disabled button is refused with false; the dialog stays open for the typing
        // that follows.
        EXPECT_FALSE(p.press(dlg, MC_USE_IN_PLAN));
        p.type_text(dlg, MC_AMOUNT, "200000");
        p.type_text(dlg, MC_DOWN_PAYMENT, "20000");
        p.type_text(dlg, MC_RATE, "6");
        p.type_text(dlg, MC_YEARS, "30");
        p.press(dlg, MC_OK);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_MORTGAGE_CALCULATOR));
    EXPECT_FALSE(use_enabled);
    // 200000 less 20000 down leaves 180000; at 6 percent a year, 0.5 percent a month, over 360
    // payments that is 1079.19 a month. The two trailing blanks belong to the text.
    EXPECT_EQ(planner.smp, "1079.19  ");
    // opened() compares whole template names, so the calculator's "mortgagec" does not count as
    // "mortgage".
    EXPECT_EQ(opened("mortgage"), 0);
    ws.on_dialog("inflate", [](HeadlessPlatform& p, HWND dlg) { p.press(dlg, INF_OK); });
    ASSERT_TRUE(ws.choose_menu(main, CM_INFLATION));
    ws.on_dialog("refinance", [](HeadlessPlatform& p, HWND dlg) { p.press(dlg, REF_CANCEL); });
    ASSERT_TRUE(ws.choose_menu(main, CM_REFINANCE));
    EXPECT_EQ(opened("inflate"), 1);
    EXPECT_EQ(opened("refinance"), 1);

    // New opens the event bar, so its handler has to be in place before the command; it only
    // closes the bar again.
    ws.on_dialog("events", [](HeadlessPlatform& p, HWND dlg) { p.press(dlg, EB_OK); });
    ASSERT_TRUE(ws.choose_menu(main, CM_NEW));
    ws.on_dialog("mortgagec", [&](HeadlessPlatform& p, HWND dlg) {
        use_enabled = p.enabled(dlg, MC_USE_IN_PLAN);
        p.press(dlg, MC_CANCEL);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_MORTGAGE_CALCULATOR));
    // The flag was still false from the first calculator, so true also proves that the second
    // handler ran.
    EXPECT_TRUE(use_enabled);
}

// New, then Save As: the plan has a file, so Save (Ctrl+S) writes to it and Save As stays.
TEST_F(MainWindow, AfterNewAndSaveAsCtrlSSavesToTheFile) {
    start();
    ws.on_dialog("events", [](HeadlessPlatform& p, HWND dlg) { p.press(dlg, EB_OK); });
    ASSERT_TRUE(ws.choose_menu(main, CM_NEW));
    // New gives the plan only a temporary file, so there is nothing yet that Save could write to.
    EXPECT_TRUE(greyed(CM_SAVE));
    // The name is typed without an extension; the plan is expected in mine.ret.
    choose_in_file_dialog(ws, "mine");
    ASSERT_TRUE(ws.press_shortcut(main, "Ctrl+Shift+S"));
    EXPECT_FALSE(greyed(CM_SAVE));
    EXPECT_FALSE(greyed(CM_SAVE_AS));
    // Changed in memory after Save As wrote the file, so that only the Ctrl+S that follows can
    // bring 77 into it.
    scenario.initial_values.end_age = 77.0f;
    ASSERT_TRUE(ws.press_shortcut(main, "Ctrl+S"));
    const std::string saved = test::read_file("mine.ret");
    ASSERT_EQ(saved.size(), scenario_file_size(0));
    float end_age = 0;
    // Two bytes of count and seven floats of four bytes make 2 + 28 = 30. That offset is not a
    // multiple of four, so the float is copied out rather than read through a pointer.
    std::memcpy(&end_age, saved.data() + 30, sizeof end_age);  // after the count and seven floats
    EXPECT_EQ(end_age, 77.0f) << "Ctrl+S wrote the plan to its file";
    EXPECT_TRUE(ws.messages.empty());
}

// A scenario named on the command line (planner.start_scenario) is taken up as Open takes
// one up, in place of the last one; one that cannot be is refused with a message, and the
// start goes on with the last scenario.
TEST_F(MainWindow, AScenarioNamedAtStartIsOpenedInsteadOfTheLastOneOrRefusedWithAMessage) {
    struct Case {
        const char* named;
        const char* opened;   // the scenario the start took up
        const char* message;  // the beginning of the one message shown, or "" for none
    };
    const Case cases[] = {
        {"named.ret", "named.ret", ""},
        {"junk.ret", "plan.ret", "junk.ret is not a Quillmoor scenario"},  // the Open's own
        {"gone.ret", "plan.ret", "Cannot open gone.ret!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        reset_program_state();
        // Every case has plan.ret as the last scenario, so a refused name has something to fall
        // back on and an accepted one has something to win against.
        put_example("plan.ret");
        // put_empty_scenario saves through saveas_vazaru; with the file of the round before
        // removed, that save has nothing to overwrite.
        fs::remove("named.ret");
        put_empty_scenario("named.ret");
        put_text("junk.ret", "not a scenario\n");
        put_text("finance.dat", std::string("plan.ret\n") + DEFAULT_BOUNDS);
        // Without an old plot file, the file name found in it below can only come from the run of
        // this start.
        fs::remove("plotinf.tmp");
        ws.messages.clear();
        // Set only after put_empty_scenario, which ends by resetting the program state.
        planner.start_scenario = c.named;
        start();
        EXPECT_EQ(ws.title(main), std::string("Quillmoor - ") + c.opened);
        EXPECT_EQ(planner.szFName, c.opened);
        EXPECT_EQ(planner.read_file, 1);
        EXPECT_NE(test::read_file("plotinf.tmp").find(std::string("File: ") + c.opened), std::string::npos)
            << "the start's run";
        if (*c.message) {
            // Exactly one message: falling back to the last scenario must not add another. ASSERT
            // stops here on an empty list, before messages[0] is read.
            ASSERT_EQ(ws.messages.size(), 1u);
            // rfind with position 0 yields 0 only if the text begins with the given words, so
            // whatever follows them is left open.
            EXPECT_EQ(ws.messages[0].text.rfind(c.message, 0), 0u) << ws.messages[0].text;
            EXPECT_EQ(ws.messages[0].caption, "FILE ERROR");
        } else {
            EXPECT_TRUE(ws.messages.empty());
        }
        ws.DestroyWindow(main);
        // Destroying the window writes finance.dat. Its first line now names the scenario the
        // start took up, so after named.ret it no longer says plan.ret, while the bounds come back
        // as they were read.
        EXPECT_EQ(test::read_file("finance.dat"), std::string(c.opened) + "\n" + DEFAULT_BOUNDS);
    }
}

// One case has six events and one has none. Both must be run at start-up without a schedule being
// shown, but only the one with events opens a view.
TEST_F(MainWindow, StartWithTheLastScenarioRunsItUnseenAndOpensTheViewWhenItHasEvents) {
    struct Case {
        const char* file;
        bool with_events;
    };
    for (const Case c : {Case{"plan.ret", true}, Case{"empty.ret", false}}) {
        SCOPED_TRACE(c.file);
        reset_program_state();
        // The list of owners belongs to the fixture and not to the program state, so the reset
        // above does not empty it.
        view_owners().clear();
        if (c.with_events)
            put_example(c.file);
        else
            put_empty_scenario(c.file);
        put_text("finance.dat", std::string(c.file) + "\n" + DEFAULT_BOUNDS);
        // Old content that the start-up run has to replace; if it did not run, neither text looked
        // for below would be found.
        put_text("plotinf.tmp", "stale\n");
        start();
        EXPECT_EQ(ws.title(main), std::string("Quillmoor - ") + c.file);
        EXPECT_EQ(planner.read_file, 1);
        // With a scenario loaded, everything is usable but Undo and Redo, which wait for a first
        // change.
        for (int id : menu_ids()) EXPECT_EQ(greyed(id), history_item(id)) << id;
        const std::string plot = test::read_file("plotinf.tmp");
        EXPECT_NE(plot.find(std::string("File: ") + c.file), std::string::npos) << plot.substr(0, 80);
        EXPECT_NE(plot.find("Done\n"), std::string::npos) << "a whole run";
        // One opening with owner 0 for the example, none for the empty scenario. Comparing the
        // whole list also catches a view that opens twice.
        EXPECT_EQ(view_owners(), (c.with_events ? std::vector<HWND>{0} : std::vector<HWND>{}));
        EXPECT_EQ(planner.view_is_up, c.with_events ? 1 : 0);
        if (c.with_events) {
            // The example's six events in words, by age.
            const HWND view = planner.view_hDlg;
            EXPECT_EQ(ws.title(view), "Scenario - plan.ret");
            const std::vector<std::string>& lines = ws.rows(view, VIEW_LIST);
            // Six events fill 18 rows because an event may take several; row 16 is such a
            // continuation, indented where an event's first row has the age. The count is asserted
            // so that the rows can be indexed below.
            ASSERT_EQ(lines.size(), 18u);
            EXPECT_EQ(lines[0], " 45.0 Initial Rates  Tax=15.00% Inflation=3.00%");
            EXPECT_EQ(lines[1], " 45.0 Salary saving - Deposit $15,000.00/yr. to 401k. until age 59.00.");
            EXPECT_EQ(lines[16], "        This withdrawal will be adjusted each year by the current inflation rate.");
            EXPECT_EQ(lines[17], " 65.0 Retired - Rate Change:  Tax=12.00%  Brokerage=5.00%");
        }
        EXPECT_TRUE(ws.messages.empty());
        ws.DestroyWindow(main);
    }
}

// Most of the checks sit in the bar's handler and so run while New is still under way and the bar
// is open; what New leaves behind is checked after choose_menu returns.
TEST_F(MainWindow, NewAfterAFirstStartNamesTheTemporaryFileAndOpensTheEventBar) {
    start();
    // Below the title bar and the menu bar.
    ws.moved_to(main, {120, 80, 764, 584}, 640, 480, Point{122, 102});
    // Windows of the scenario before: New closes them.
    planner.schedule_is_up = 1;
    // The windows are made by hand and entered in the planner's fields with their flags, which is
    // how New finds what it has to close.
    planner.schedule_hDlg = ws.make_dialog({SCHEDULE_LIST}, "schedule");
    planner.view_is_up = 1;
    planner.view_hDlg = ws.make_dialog({VIEW_LIST}, OLD_VIEW);
    // The handles are kept because New clears what the planner knows of these windows.
    const HWND old_schedule = planner.schedule_hDlg;
    const HWND old_view = planner.view_hDlg;

    HWND bar = 0;
    ws.on_dialog("events", [&](HeadlessPlatform& p, HWND dlg) {
        bar = dlg;
        EXPECT_EQ(p.title(main), "Quillmoor - ./temp1.ret");
        EXPECT_EQ(planner.event_is_up, 1);
        EXPECT_EQ(planner.event_hDlg, dlg);
        EXPECT_EQ(p.window(dlg)->owner, 0) << "the main window stays usable";
        EXPECT_EQ(p.window(dlg)->tool_of, main) << "a tool window of the main window";
        // Beside the main window, level with its client area: the menu bar stays clear.
        EXPECT_EQ(p.GetWindowRect(dlg).left, 764);
        // The window spans 120 to 764 across and 80 to 584 down, and its client area begins at
        // 102. The bar therefore has its left edge at 764, the window's right edge, and its top at
        // 102 rather than 80.
        EXPECT_EQ(p.GetWindowRect(dlg).top, 102);
        EXPECT_TRUE(greyed(CM_SAVE));
        // Save is the one difference from a scenario opened from a file: apart from it, only Undo
        // and Redo are grey.
        for (int id : menu_ids()) EXPECT_EQ(greyed(id), id == CM_SAVE || history_item(id)) << id;

        // A second request brings the open bar to the front instead of opening another.
        p.BringWindowToTop(main);
        // The main window was put in front just before, so finding the bar in front afterwards
        // shows that this command raised it.
        EXPECT_TRUE(p.choose_menu(main, CM_TOOLBAR));
        EXPECT_EQ(p.windows().front(), dlg);
        EXPECT_EQ(opened("events"), 1);

        EXPECT_TRUE(p.press(dlg, EB_OK));
        // The bar is gone as soon as the press returns, and event_is_up is cleared with it;
        // otherwise a later Toolbar command would take the bar for open.
        EXPECT_FALSE(p.IsWindow(dlg));
        EXPECT_EQ(planner.event_is_up, 0);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_NEW));
    // Shows that the handler ran; without the bar, none of the checks inside it would have been
    // made.
    EXPECT_NE(bar, 0);
    EXPECT_FALSE(ws.IsWindow(old_schedule));
    EXPECT_FALSE(ws.IsWindow(old_view));
    EXPECT_EQ(planner.schedule_is_up, 0);
    EXPECT_EQ(planner.view_is_up, 0);
    // New writes the temporary file itself, with a count of no events.
    EXPECT_EQ(fs::file_size("temp1.ret"), scenario_file_size(0));
    EXPECT_EQ(planner.current_file, "./temp1.ret");
}

// The initial values and Account Information dialogs have no owner, so the main menu
// stays usable while they are open: New closes them, and nothing typed there reaches the
// new scenario.
// Two event dialogs adding at once would both write the one free record.
// Escape closes the bar as its OK does; a second request opens it again.
TEST_F(MainWindow, EscapeClosesTheEventBar) {
    start_with_example_without_view();
    // The second round shows that Escape left no trace of an open bar; if it had, the command
    // would raise a window that is gone instead of opening a new one.
    for (int round = 0; round < 2; ++round) {
        bool closed = false;
        ws.on_dialog("events", [&](HeadlessPlatform& p, HWND dlg) {
            EXPECT_TRUE(p.cancel_key(dlg));
            closed = !p.IsWindow(dlg);
        });
        ASSERT_TRUE(ws.choose_menu(main, CM_TOOLBAR));
        EXPECT_TRUE(closed);
        EXPECT_EQ(planner.event_is_up, 0);
    }
    EXPECT_EQ(opened("events"), 2);
}

// The second command is given from inside the first dialog's handler, the only point at which that
// dialog is still open.
TEST_F(MainWindow, WhileAnEventIsAddedAnotherAddBringsTheOpenDialogToTheFront) {
    start_with_example_without_view();
    const int16_t events = scenario.current_event;
    bool seen = false;
    ws.on_dialog("withdrawal", [&](HeadlessPlatform& p, HWND dlg) {
        seen = true;
        // Puts the dialog behind the main window, so that the check for the front below means
        // something.
        p.BringWindowToTop(main);
        ASSERT_TRUE(p.choose_menu(main, CM_DEPOSIT));
        // The deposit command is accepted but opens nothing, because the withdrawal dialog already
        // holds the free record.
        EXPECT_EQ(opened("income"), 0);
        EXPECT_EQ(p.windows().front(), dlg);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_WITHDRAWAL));
    EXPECT_TRUE(seen);
    // Neither dialog was confirmed with OK, so the count of events must not have moved.
    EXPECT_EQ(scenario.current_event, events);
}

// Runs three times through the same pattern: type into an open dialog, choose New from its
// handler, copy the fresh record, and compare again once the outer command has returned. The
// second comparison catches a dialog that writes its fields on the way out.
TEST_F(MainWindow, NewClosesTheDialogsThatWouldWriteTheOldScenarioIntoTheNewOne) {
    start_with_example_without_view();
    std::vector<uint8_t> after_new;
    ws.on_dialog("initial", [&](HeadlessPlatform& p, HWND dlg) {
        p.set_text(dlg, INIT_END_AGE, "99");
        ASSERT_TRUE(p.choose_menu(main, CM_NEW));
        after_new = record_bytes(scenario.initial_values);
        EXPECT_FALSE(p.IsWindow(dlg));
        EXPECT_EQ(planner.init_is_up, 0);
        // The dialog no longer exists, so the press is refused and cannot carry the typed 99 into
        // the new scenario.
        EXPECT_FALSE(p.press(dlg, INIT_CANCEL));
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_INITIAL_VALUES));
    // An empty copy would mean that the handler stopped early, and the comparison that follows
    // would prove nothing.
    ASSERT_FALSE(after_new.empty());
    EXPECT_EQ(record_bytes(scenario.initial_values), after_new);

    after_new.clear();
    // Account Information is opened from the accounts dialog, so that dialog's handler presses Add
    // and the handler below runs nested inside it.
    ws.on_dialog("editaccounts", [](HeadlessPlatform& p, HWND dlg) { p.press(dlg, EA_ADD); });
    ws.on_dialog("accountinfo", [&](HeadlessPlatform& p, HWND dlg) {
        p.set_text(dlg, AI_NAME, "Typed before New");
        ASSERT_TRUE(p.choose_menu(main, CM_NEW));
        after_new = record_bytes(scenario.AccountData);
        EXPECT_FALSE(p.IsWindow(dlg));
        EXPECT_FALSE(p.press(dlg, AI_OK));
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_ACCOUNTS));
    ASSERT_FALSE(after_new.empty());
    EXPECT_EQ(record_bytes(scenario.AccountData), after_new);
    EXPECT_EQ(planner.accinfo_hDlg, 0);

    // An event dialog: its OK would count the old scenario's event into the new one.
    std::vector<uint8_t> events_after_new;
    ws.on_dialog("withdrawal", [&](HeadlessPlatform& p, HWND dlg) {
        p.set_text(dlg, WITH_NAME, "Typed before New");
        ASSERT_TRUE(p.choose_menu(main, CM_NEW));
        // The first record of the table is where the new scenario's first event would go, so a
        // late write from the old dialog would show up here.
        events_after_new = record_bytes(scenario.data[0]);
        EXPECT_FALSE(p.IsWindow(dlg));
        EXPECT_EQ(planner.with_is_up, 0);
        EXPECT_FALSE(p.press(dlg, WITH_OK));
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_WITHDRAWAL));
    ASSERT_FALSE(events_after_new.empty());
    EXPECT_EQ(record_bytes(scenario.data[0]), events_after_new);
    EXPECT_EQ(scenario.current_event, 0);
}

// Exit, the close box and the end of the session take different paths through the window, but must
// leave the same finance.dat.
TEST_F(MainWindow, EveryWayOutWritesFinanceDatWithTheCurrentScenario) {
    enum class Way { Exit, CloseBox, SessionEnds };
    for (Way way : {Way::Exit, Way::CloseBox, Way::SessionEnds}) {
        SCOPED_TRACE(static_cast<int>(way));
        reset_program_state();
        put_example("plan.ret");
        // These bounds are not the defaults, so finding them in the file later shows that they
        // were carried from start to exit and not filled in anew.
        put_text("finance.dat", "plan.ret\n  1.00   2.00   3.00   4.00   5.00   6.00   7.00   8.00");
        start();
        ws.on_dialog("events", [](HeadlessPlatform& p, HWND dlg) { p.press(dlg, EB_OK); });
        ASSERT_TRUE(ws.choose_menu(main, CM_NEW));
        // With the file of the setup gone, whatever is read below was written by the way out
        // itself.
        fs::remove("finance.dat");
        switch (way) {
            case Way::Exit:
                ASSERT_TRUE(ws.choose_menu(main, CM_EXIT));
                EXPECT_TRUE(fs::exists("finance.dat")) << "written before the window closes";
                // The exit command writes the file at once, whereas the window is checked only
                // after the message loop has ended. The close box differs: there the window is
                // gone before the loop is entered.
                EXPECT_EQ(ws.MessageLoop(), 0);
                EXPECT_FALSE(ws.IsWindow(main));
                break;
            case Way::CloseBox:
                ASSERT_TRUE(ws.close_window(main));
                EXPECT_FALSE(ws.IsWindow(main));
                EXPECT_EQ(ws.MessageLoop(), 0);
                break;
            case Way::SessionEnds:
                ws.end_session();
                // The end of a session saves but does not destroy the window, so the test destroys
                // it below.
                EXPECT_TRUE(ws.IsWindow(main));
                break;
        }
        EXPECT_EQ(test::read_file("finance.dat"),
                  "./temp1.ret\n  1.00   2.00   3.00   4.00   5.00   6.00   7.00   8.00");
        if (ws.IsWindow(main)) ws.DestroyWindow(main);
    }
    // The next start reopens the scenario that was current.
    reset_program_state();
    // Uses the finance.dat left by the last round, whose name line is ./temp1.ret.
    start();
    EXPECT_EQ(ws.title(main), "Quillmoor - ./temp1.ret");
    EXPECT_EQ(planner.read_file, 1);
}

TEST_F(MainWindow, GraphCommandsStartThePlotterWithTheirKind) {
    put_example("plan.ret");
    put_text("finance.dat", "plan.ret\n");
    start();
    // The kind is the distance of the menu id from CM_GRAPHS_BASE and is passed on to the plotter
    // as its argument.
    for (int kind = 1; kind <= 4; ++kind) {
        // Put back each time, so that every command has to set it to 1 itself.
        planner.detailed = 0;
        ASSERT_TRUE(ws.choose_menu(main, CM_GRAPHS_BASE + kind));
        EXPECT_EQ(planner.plot_type, kind);
        EXPECT_EQ(planner.detailed, 1);
        // The list of started programs is never cleared here, so its length equals the kind just
        // chosen.
        ASSERT_EQ(ws.programs_started.size(), static_cast<std::size_t>(kind));
        const StartedProgram& started = ws.programs_started.back();
        // The recorded command line names quillgrf.exe and ends in a blank, while the program
        // actually asked for is quillgrf without an extension.
        EXPECT_EQ(started.request.command_line, "quillgrf.exe " + std::to_string(kind) + " ");
        EXPECT_EQ(fs::path(started.request.program).filename(), "quillgrf");
        EXPECT_EQ(started.request.arguments, std::vector<std::string>{std::to_string(kind)});
        EXPECT_EQ(started.show, SW_SHOWNORMAL);
    }
    EXPECT_TRUE(ws.messages.empty());
    // A plotter that cannot be started is reported, naming where it was looked for.
    ws.start_result = 2;
    // The refused start must produce one message, naming the full path that was tried and owned by
    // the main window.
    ASSERT_TRUE(ws.choose_menu(main, CM_GRAPH_INCOMING));
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].caption, "Graphs");
    EXPECT_EQ(ws.messages[0].text, "quillgrf was not found beside quillmor (" + running_program_dir() + "/quillgrf).");
    EXPECT_EQ(ws.messages[0].owner, main);
}

// The bar's button differs from the menu command in that it runs the plan first and hands the
// plotter the name of the data file as well as the kind.
TEST_F(MainWindow, TheBarsGraphButtonRunsThePlanThenStartsThePlotterOnItsData) {
    put_example("plan.ret");
    put_text("finance.dat", "plan.ret\n");
    start();
    // The menu command starts the first program, which makes the one started by the bar's button
    // the second.
    ASSERT_TRUE(ws.choose_menu(main, CM_GRAPH_INCOMING));
    // The button has to replace this, so the scenario's name found afterwards comes from its own
    // run.
    put_text("plotinf.tmp", "stale\n");
    ws.on_dialog("events", [&](HeadlessPlatform& p, HWND dlg) {
        EXPECT_TRUE(p.press(dlg, EB_GRAPH));
        EXPECT_NE(test::read_file("plotinf.tmp").find("File: plan.ret"), std::string::npos);
        ASSERT_EQ(p.programs_started.size(), 2u);
        EXPECT_EQ(p.programs_started.back().request.command_line, "quillgrf.exe plotinf.tmp 3 ");
        EXPECT_TRUE(p.messages.empty());
        p.start_result = 2;  // no plotter beside the planner
        EXPECT_TRUE(p.press(dlg, EB_GRAPH));
        ASSERT_EQ(p.messages.size(), 1u);
        // The failure is reported over the bar, the window the button belongs to, and not over the
        // main window.
        EXPECT_EQ(p.messages[0].owner, dlg);
        EXPECT_EQ(p.messages[0].caption, "Graphs");
        // The bar goes with its OK button only; other ids are ignored.
        EXPECT_EQ(DO_THE_SWITCH(dlg, 999), 1);
        close_scenario_view();  // the one of the start-up
        // DO_THE_SWITCH returns 0 for an id it acts on and 1 for one it ignores, such as 999
        // above.
        EXPECT_EQ(DO_THE_SWITCH(dlg, EB_VIEW), 0);
        // The leading 0 is the view opened at start-up, whose owner was recorded before the bar
        // existed.
        EXPECT_EQ(view_owners(), (std::vector<HWND>{0, dlg})) << "the bar owns the view it opens";
        p.press(dlg, EB_OK);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_TOOLBAR));
    EXPECT_EQ(planner.event_is_up, 0);
}

TEST_F(MainWindow, ADialogItemOpensItsDialogWithoutOwnerThenRefreshesAnOpenView) {
    put_example("plan.ret");
    put_text("finance.dat", "plan.ret\n");
    start();
    for (const DialogCommand& c : dialog_commands()) {
        SCOPED_TRACE(c.templ);
        // Closes whatever view is open, the one of the start-up in the first round or the one left
        // by the round before, so that each command begins without a view.
        close_scenario_view();
        HWND old_view = 0;
        if (c.refreshes_view) {
            // The old view has a template name of its own, so the openings recorded under
            // event_list are only those made by the command.
            old_view = ws.make_dialog({VIEW_LIST}, OLD_VIEW);
            planner.view_is_up = 1;
            planner.view_hDlg = old_view;
        }
        view_owners().clear();
        EXPECT_FALSE(greyed(c.item));
        // event_list is already watched from SetUp on.
        if (c.item != CM_VIEW_SCENARIO) watch(c.templ);
        ASSERT_TRUE(ws.choose_menu(main, c.item));
        EXPECT_EQ(owners[c.templ], std::vector<HWND>{0}) << "the main window stays usable";
        // The rest applies to commands that refresh. A view left open by View Scenario is closed
        // at the top of the next round.
        if (!c.refreshes_view) continue;
        EXPECT_FALSE(ws.IsWindow(old_view)) << "the view is opened again, sorted and filled anew";
        EXPECT_EQ(view_owners(), std::vector<HWND>{0});
        // Without an open view nothing is reopened.
        close_scenario_view();
        ASSERT_TRUE(ws.choose_menu(main, c.item));
        // The list was not cleared in between, so it still holds just the one reopening from
        // before.
        EXPECT_EQ(view_owners(), std::vector<HWND>{0});
    }
}

// The Chance of Success dialog adds no event, but its "Use this amount" may change a
// withdrawal: an open view is filled anew after it.
TEST_F(MainWindow, TheChanceDialogRefreshesAnOpenViewAfterIt) {
    put_example("plan.ret");
    put_text("finance.dat", "plan.ret\n");
    start();
    close_scenario_view();
    const HWND old_view = ws.make_dialog({VIEW_LIST}, OLD_VIEW);
    planner.view_is_up = 1;
    planner.view_hDlg = old_view;
    view_owners().clear();
    // Only records the owner and presses nothing, so the view is refreshed here although no amount
    // was taken over.
    watch("chance");
    ASSERT_TRUE(ws.choose_menu(main, CM_CHANCE));
    EXPECT_FALSE(ws.IsWindow(old_view));
    EXPECT_EQ(view_owners(), std::vector<HWND>{0});
}

TEST_F(MainWindow, TheBarsDialogButtonsOpenTheirDialogsOwnedByTheBar) {
    start_with_example_without_view();
    // Every button is pressed inside this handler, because the bar has to stay open while its
    // dialogs are checked.
    ws.on_dialog("events", [&](HeadlessPlatform& p, HWND bar) {
        for (const DialogCommand& c : dialog_commands()) {
            // The calculators, the chance dialog and the comparison have no button on the bar.
            if (!c.button) continue;
            SCOPED_TRACE(c.templ);
            EXPECT_TRUE(p.enabled(bar, c.button));
            if (c.button != EB_VIEW) watch(c.templ);
            EXPECT_TRUE(p.press(bar, c.button));
            // Exactly one opening, owned by the bar, where the menu opens the same dialog with
            // owner 0.
            EXPECT_EQ(owners[c.templ], std::vector<HWND>{bar});
        }
        p.press(bar, EB_OK);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_TOOLBAR));
    EXPECT_EQ(planner.event_is_up, 0);
}

// With 90 events every command that adds one refuses before its dialog opens, with the
// one message, owned by the window of the command; nothing is written past the table.
TEST_F(MainWindow, EveryCommandThatAddsAnEventRefusesTheNinetyFirstBeforeItsDialogOpens) {
    start_with_example_without_view();
    while (scenario.current_event < MAX_EVENTS) test::add_event(EVENT_DEPOSIT, "Gift", 40, 41);
    // The record just past the last usable one. A command that did not refuse in time could write
    // there, so its bytes are compared at the end.
    const std::vector<uint8_t> spare = record_bytes(scenario.data[MAX_EVENTS]);
    std::vector<DialogCommand> adding;
    for (const DialogCommand& c : dialog_commands()) {
        // Picks the commands that add an event. The mortgage calculator is left out because it
        // works on figures of its own and must still open with a full table.
        if (c.refreshes_view && c.item != CM_MORTGAGE_CALCULATOR) adding.push_back(c);
    }
    ASSERT_FALSE(adding.empty());
    // True only for exactly one message with the right text and owner. It empties the list either
    // way, so one failure does not spill over into the next command.
    const auto refused_once = [&](HWND owner) {
        const bool refused =
            ws.messages.size() == 1 && ws.messages[0].text == EVENT_TABLE_FULL_TEXT && ws.messages[0].owner == owner;
        ws.messages.clear();
        return refused;
    };
    const std::size_t opened_before = ws.dialogs_opened.size();
    for (const DialogCommand& c : adding) {
        SCOPED_TRACE(c.templ);
        ASSERT_TRUE(ws.choose_menu(main, c.item));
        // Commands from the menu report without an owner, just as they open their dialogs; those
        // from the bar name the bar.
        EXPECT_TRUE(refused_once(0));
    }
    ws.on_dialog("events", [&](HeadlessPlatform& p, HWND bar) {
        for (const DialogCommand& c : adding) {
            SCOPED_TRACE(c.templ);
            ASSERT_TRUE(p.press(bar, c.button));
            EXPECT_TRUE(refused_once(bar));
        }
        p.press(bar, EB_OK);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_TOOLBAR));
    // Counts dialogs of any template, so this also rules out one that opened and closed again
    // without a trace elsewhere.
    EXPECT_EQ(ws.dialogs_opened.size(), opened_before + 1) << "only the bar";
    EXPECT_EQ(scenario.current_event, MAX_EVENTS);
    EXPECT_EQ(record_bytes(scenario.data[MAX_EVENTS]), spare);
}

// After the initial values the open view keeps its window; its list is filled anew.
TEST_F(MainWindow, TheBarsInitialValuesButtonRefillsAnOpenViewInPlace) {
    start_with_example_without_view();
    ws.on_dialog("events", [&](HeadlessPlatform& p, HWND bar) {
        const HWND view = p.make_dialog({VIEW_LIST}, OLD_VIEW);
        // A row that cannot come from the scenario; it must disappear when the list is filled
        // anew.
        p.ListAddString(view, VIEW_LIST, "an old line");
        planner.view_is_up = 1;
        planner.view_hDlg = view;
        // Registered from within the bar's handler, before the press that opens the dialog.
        p.on_dialog("initial", [](HeadlessPlatform& q, HWND dlg) {
            q.type_text(dlg, INIT_INFLATION_RATE, "2.5");
            q.press(dlg, INIT_OK);
        });
        EXPECT_TRUE(p.press(bar, EB_INITIAL_VALUES));
        // 2.5 has an exact float representation, so an exact comparison is fine.
        EXPECT_EQ(scenario.initial_values.inflation_rate, 2.5f);
        EXPECT_TRUE(p.IsWindow(view));
        // A second list, filled directly from the changed scenario, gives the expected rows
        // without spelling them out.
        const HWND expected = p.make_dialog({VIEW_LIST});
        fill_list(scenario, expected, nullptr);
        // Two empty lists would be equal as well, so the expected one must hold something.
        ASSERT_FALSE(p.rows(expected, VIEW_LIST).empty());
        EXPECT_EQ(p.rows(view, VIEW_LIST), p.rows(expected, VIEW_LIST));
        p.press(bar, EB_OK);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_TOOLBAR));
    EXPECT_EQ(opened("initial"), 1);
}

// The schedule's handler leaves by a different button in each round; only the one for editing the
// scenario may open a view afterwards.
TEST_F(MainWindow, RunPlanShowsTheScheduleAndOpensTheViewWhenTheUserAsksToEditTheScenario) {
    put_example("plan.ret");
    put_text("finance.dat", "plan.ret\n");
    start();
    struct Case {
        int leave_by;  // schedule window button: OK, or "Edit financial scenario and run again"
        bool view_after;
    };
    for (const Case c : {Case{SCHEDULE_OK, false}, Case{SCHEDULE_EDIT_SCENARIO, true}}) {
        SCOPED_TRACE(c.leave_by);
        // A fresh old view for each round, since the run closes it before the schedule appears.
        const HWND old_view = ws.make_dialog({VIEW_LIST}, OLD_VIEW);
        planner.view_is_up = 1;
        planner.view_hDlg = old_view;
        view_owners().clear();
        ws.on_dialog("schedule", [&](HeadlessPlatform& p, HWND dlg) {
            EXPECT_FALSE(p.IsWindow(old_view)) << "the view closes before the run";
            EXPECT_EQ(planner.view_is_up, 0);
            EXPECT_EQ(p.window(dlg)->owner, 0);
            EXPECT_GT(p.rows(dlg, SCHEDULE_LIST).size(), 10u) << "the plan was run";
            p.press(dlg, c.leave_by);
        });
        ASSERT_TRUE(ws.choose_menu(main, CM_RUN_PLAN));
        // The count of openings runs on over both rounds, hence 1 and then 2.
        EXPECT_EQ(opened("schedule"), c.leave_by == SCHEDULE_OK ? 1 : 2);
        EXPECT_EQ(view_owners(), (c.view_after ? std::vector<HWND>{0} : std::vector<HWND>{}));
    }
}

// The schedule handler is nested in the bar's handler. The owner is handed on: the bar owns the
// schedule and also the view opened on leaving it.
TEST_F(MainWindow, TheBarsRunButtonOpensTheScheduleOwnedByTheBar) {
    start_with_example_without_view();
    ws.on_dialog("events", [&](HeadlessPlatform& p, HWND bar) {
        ws.on_dialog("schedule", [bar](HeadlessPlatform& q, HWND dlg) {
            EXPECT_EQ(q.window(dlg)->owner, bar);
            q.press(dlg, SCHEDULE_EDIT_SCENARIO);
        });
        EXPECT_TRUE(p.press(bar, EB_RUN));
        EXPECT_EQ(view_owners(), std::vector<HWND>{bar});
        p.press(bar, EB_OK);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_TOOLBAR));
    EXPECT_EQ(opened("schedule"), 1);
}

// Starts without a last scenario, so the six events and the usable menu can only come from Open.
TEST_F(MainWindow, OpenReadsTheChosenScenarioAndOpensTheEventBar) {
    start();
    put_example("plan.ret");
    choose_in_file_dialog(ws, "plan.ret");
    ws.on_dialog("events", [&](HeadlessPlatform& p, HWND dlg) {
        // Checked when the bar opens: by then the scenario must have been read and the menu
        // updated.
        EXPECT_EQ(scenario.current_event, 6);
        for (int id : menu_ids()) EXPECT_EQ(greyed(id), history_item(id)) << id;
        p.press(dlg, EB_OK);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_OPEN));
    EXPECT_EQ(opened("events"), 1);
    const std::string path = planner.szFName;
    // "/plan.ret" has 9 characters. For a shorter path the unsigned subtraction below would wrap
    // around and substr would throw.
    ASSERT_GE(path.size(), 9u);
    EXPECT_EQ(path.substr(path.size() - 9), "/plan.ret");
    EXPECT_EQ(ws.title(main), "Quillmoor - " + path);
    EXPECT_EQ(planner.sztFilePath + planner.sztFileName, path) << "the defaults for next time";
    EXPECT_EQ(planner.sztFileSpec, "./*.ret");
}

// The plan in memory stays, and so does its name in the title.
TEST_F(MainWindow, AnOpenThatFailsKeepsThePlanAndItsTitle) {
    put_example("plan.ret");
    put_text("finance.dat", "plan.ret\n");
    start();
    // Eleven characters, which is the size quoted in the refusal.
    put_text("broken.ret", "no scenario");
    std::string with_nan = test::read_file("plan.ret");
    // Four bytes with all bits set are a float that is not a number. Replacing four by four keeps
    // the file's size, so it gets past the size check and is refused for its content.
    with_nan.replace(36, 4, "\xff\xff\xff\xff");  // the inflation rate
    put_text("nan.ret", with_nan);
    const struct {
        const char* name;
        const char* refusal;
    } files[] = {{"broken.ret", "broken.ret is not a Quillmoor scenario: 11 bytes, expected at least 4202."},
                 {"nan.ret", "nan.ret is damaged: the initial value inflation_rate is not a number."}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        ws.messages.clear();
        choose_in_file_dialog(ws, f.name);
        // The command itself counts as carried out even when the file is refused; the failure
        // shows only in the message and in what stays unchanged.
        ASSERT_TRUE(ws.choose_menu(main, CM_OPEN));
        EXPECT_EQ(ws.title(main), "Quillmoor - plan.ret");
        EXPECT_EQ(planner.szFName, "plan.ret") << "Exit still records the scenario in memory";
        EXPECT_EQ(scenario.current_event, 6);
        EXPECT_EQ(opened("events"), 0);
        ASSERT_EQ(ws.messages.size(), 1u) << "the refusal of the damaged file";
        EXPECT_EQ(ws.messages[0].text, std::string("./") + f.refusal);
        EXPECT_EQ(ws.messages[0].caption, "FILE ERROR");
    }
}

TEST_F(MainWindow, SaveAsWritesTheScenarioUnderTheChosenName) {
    put_example("plan.ret");
    put_text("finance.dat", "plan.ret\n");
    start();
    // Typed without an extension; the path that results must end in /copy.ret.
    choose_in_file_dialog(ws, "copy");
    ASSERT_TRUE(ws.choose_menu(main, CM_SAVE_AS));
    const std::string path = planner.szFName;
    EXPECT_EQ(path.substr(path.size() - 9), "/copy.ret");
    EXPECT_EQ(ws.title(main), "Quillmoor - " + path);
    EXPECT_EQ(planner.current_file, path);
    EXPECT_EQ(fs::file_size("copy.ret"), scenario_file_size(6));
    EXPECT_EQ(ws.title(planner.view_hDlg), "Scenario - copy.ret") << "the view of the start-up follows";

    // Refusing to overwrite an existing file keeps the old name everywhere.
    put_text("other.ret", "keep me");
    choose_in_file_dialog(ws, "other.ret");
    // The answer is queued before the command because the question is asked and answered while
    // choose_menu runs.
    ws.answers.push_back(IDNO);
    ASSERT_TRUE(ws.choose_menu(main, CM_SAVE_AS));
    EXPECT_EQ(planner.szFName, path);
    EXPECT_EQ(ws.title(main), "Quillmoor - " + path);
    EXPECT_EQ(ws.title(planner.view_hDlg), "Scenario - copy.ret");
    EXPECT_EQ(test::read_file("other.ret"), "keep me");
}

// The message count is never reset here, so each step checks both that its own message came and
// that the steps before added no more.
TEST_F(MainWindow, AccountsFileCommandsReportWhatCannotBeDone) {
    put_example("plan.ret");
    put_text("finance.dat", "plan.ret\n");
    start();
    ASSERT_TRUE(ws.choose_menu(main, CM_READ_ACCOUNTS));
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, "Cannot read accounts.dat file!");
    EXPECT_EQ(ws.messages[0].caption, "Read Error");
    EXPECT_EQ(ws.messages[0].style, MB_ICONSTOP);
    EXPECT_EQ(ws.messages[0].owner, main);

    // With a file written by the planner itself, reading works: the count of messages stays at 1
    // over both commands.
    ASSERT_TRUE(ws.choose_menu(main, CM_SAVE_ACCOUNTS));
    ASSERT_TRUE(ws.choose_menu(main, CM_READ_ACCOUNTS));
    EXPECT_EQ(ws.messages.size(), 1u) << "written and read back";
    EXPECT_EQ(fs::file_size("accounts.dat"), ACCOUNTS_SIZE);

    // A damaged file is refused by the reader with its own message, not a second one.
    put_text("accounts.dat", "short");
    ASSERT_TRUE(ws.choose_menu(main, CM_READ_ACCOUNTS));
    ASSERT_EQ(ws.messages.size(), 2u);
    EXPECT_NE(ws.messages[1].text, "Cannot read accounts.dat file!");

    // A directory under that name cannot be opened for writing. The damaged file has to go first,
    // as the name can belong to only one of them.
    fs::remove("accounts.dat");
    fs::create_directory("accounts.dat");
    ASSERT_TRUE(ws.choose_menu(main, CM_SAVE_ACCOUNTS));
    ASSERT_EQ(ws.messages.size(), 3u);
    EXPECT_EQ(ws.messages[2].text, "Cannot write accounts.dat file!");
    EXPECT_EQ(ws.messages[2].caption, "Write Error");
    EXPECT_EQ(ws.messages[2].style, MB_ICONSTOP);
}

// Each of the window's saves on a full disk: its own message, the old file as it was
// and no temporary beside it.
TEST_F(MainWindow, EverySaveThatCannotBeWrittenSaysSoAndLeavesTheOldFile) {
    put_example("plan.ret");
    put_text("finance.dat", "plan.ret\n");
    start();
    put_text("accounts.dat", "old accounts");
    put_text("other.ret", "old scenario");
    struct Case {
        int item;
        const char* file;
        std::vector<std::string> texts;
        const char* caption;  // of the last message
    };
    // Exit comes last because it ends the program, while the other commands still need the window.
    // No answer is queued for the overwrite question of Save As; its second text shows that the
    // save went ahead.
    const Case cases[] = {
        {CM_SAVE, "plan.ret", {"Cannot write plan.ret! File too large; the old file is kept as it was."}, "FILE ERROR"},
        {CM_SAVE_AS,
         "other.ret",
         {"./other.ret exits - Overwrite anyway?",
          "Cannot write ./other.ret! File too large; the old file is kept as it was."},
         "FILE ERROR"},
        {CM_SAVE_ACCOUNTS, "accounts.dat", {"Cannot write accounts.dat file!"}, "Write Error"},
        {CM_EXIT, "finance.dat", {"Cannot write finance.dat!"}, "FILE ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Read in each round just before the command, so the comparison below is with what the
        // failed save found.
        const std::string before = test::read_file(c.file);
        if (c.item == CM_SAVE_AS) choose_in_file_dialog(ws, c.file);
        ws.messages.clear();
        {
            // The limit ends with this block, before the test goes on to read files and to the
            // next case.
            const test::FileSizeLimit full(8);
            ASSERT_TRUE(ws.choose_menu(main, c.item));
        }
        std::vector<std::string> texts;
        for (const ShownMessage& m : ws.messages) texts.push_back(m.text);
        EXPECT_EQ(texts, c.texts);
        // EXPECT does not stop the test, so back() must be guarded against an empty list.
        if (!ws.messages.empty()) {
            EXPECT_EQ(ws.messages.back().caption, c.caption);
        }
        EXPECT_EQ(test::read_file(c.file), before);
        // Here npos means that the name does not begin with .quillmoor-, the prefix of the
        // temporary files.
        for (const auto& entry : fs::directory_iterator("."))
            EXPECT_EQ(entry.path().filename().string().rfind(".quillmoor-", 0), std::string::npos) << entry.path();
    }
}

TEST_F(MainWindow, HelpCommandsAskForTheContentsAndHelpOnHelp) {
    start();
    ASSERT_TRUE(ws.choose_menu(main, CM_HELP_CONTENTS));
    ASSERT_TRUE(ws.choose_menu(main, CM_HELP_ON_HELP));
    // Both requests are recorded in the order of the commands, which the two indexed checks at the
    // end rely on.
    ASSERT_EQ(ws.help_requests.size(), 2u);
    for (const HelpRequest& r : ws.help_requests) {
        EXPECT_EQ(r.owner, main);
        EXPECT_EQ(r.file, "./finance.hlp");
        EXPECT_EQ(r.data, 0u);
    }
    EXPECT_EQ(ws.help_requests[0].command, HELP_INDEX);
    EXPECT_EQ(ws.help_requests[1].command, HELP_HELPONHELP);
}

TEST_F(MainWindow, AboutBoxClosesOnEitherMouseButtonAKeyOrTheCloseBox) {
    start();
    using Act = bool (*)(HeadlessPlatform&, HWND);
    // Each entry acts on the open box and returns whether the input was accepted. None of the
    // lambdas captures anything, so they convert to plain function pointers.
    const Act acts[] = {
        [](HeadlessPlatform& p, HWND d) { return p.mouse(d, WM_LBUTTONDOWN, 3, 4); },
        [](HeadlessPlatform& p, HWND d) { return p.mouse(d, WM_RBUTTONDOWN, 3, 4); },
        [](HeadlessPlatform& p, HWND d) { return p.key(d, 'A'); },
        [](HeadlessPlatform& p, HWND d) { return p.close_window(d); },
        [](HeadlessPlatform& p, HWND d) { return p.cancel_key(d); },
    };
    for (Act act : acts) {
        bool closed = false;
        // The box is opened once for each way of closing it, and the handler is registered anew
        // each time.
        ws.on_dialog("WOW", [&](HeadlessPlatform& p, HWND dlg) {
            std::vector<std::string> texts;
            for (const Control& c : p.window(dlg)->controls) texts.push_back(c.text);
            EXPECT_NE(std::find(texts.begin(), texts.end(), "Quillmoor"), texts.end());
            EXPECT_NE(std::find(texts.begin(), texts.end(), "Version 1.0"), texts.end());
            EXPECT_EQ(p.window(dlg)->controls.front().spec.kind, ControlKind::Icon);
            ASSERT_TRUE(act(p, dlg));
            // Read inside the handler, directly after the input, so that nothing else can have
            // closed the box in between.
            closed = p.ended(dlg);
        });
        ASSERT_TRUE(ws.choose_menu(main, CM_ABOUT));
        EXPECT_TRUE(closed);
    }
}

// Works on the menu's specification alone, without a main window.
TEST(MainMenu, HoldsEveryItemOnceWithItsText) {
    const std::vector<int> ids = menu_ids();
    // The set drops duplicates, so equal sizes mean that no id is used twice; with a shared id,
    // two items would give the same command.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
    // This is menu order, not numeric order, so moving an item changes the list even if its id
    // stays.
    EXPECT_EQ(ids, (std::vector<int>{1,   2,   3,   4,   8,   9,   11,  5,   6,   201, 202, 884, 7,   101, 106, 107, 108,
                                     109, 110, 102, 881, 882, 177, 883, 885, 10,  103, 401, 402, 501, 502, 503, 504, 104,
                                     105}));
    const std::vector<MenuItemSpec>& m = vazaru_menu();
    std::vector<std::string> tops;
    for (const MenuItemSpec& p : m) tops.push_back(p.text);
    EXPECT_EQ(tops, (std::vector<std::string>{"&File", "&Edit", "&Tools/Aids", "&Print", "&Graphs", "&Help"}));
    std::vector<std::string> file;
    // Separators are shown as "-", so their places are checked together with the texts.
    for (const MenuItemSpec& i : m[0].items) file.push_back(i.flags & MF_SEPARATOR ? "-" : i.text);
    EXPECT_EQ(file, (std::vector<std::string>{"&New", "&Open...", "-", "&Save", "S&ave as..", "-", "Save A&ccounts",
                                              "&Read Accounts", "-", "Co&mpare Scenarios...", "-", "E&xit", "-",
                                              "A&bout.."}));
    std::vector<std::string> edit;
    for (const MenuItemSpec& i : m[1].items) edit.push_back(i.flags & MF_SEPARATOR ? "-" : i.text + " " + i.shortcut);
    // Text and shortcut are joined by a blank, so an entry without a shortcut ends in one, as
    // "A&ccounts " does.
    EXPECT_EQ(edit, (std::vector<std::string>{"&Undo Ctrl+Z", "&Redo Ctrl+Shift+Z", "-", "A&ccounts ",
                                              "&Initial Values ", "&Add Event To Scenario ",
                                              "&View / Edit Scenario "}));
    std::vector<std::string> tools;
    for (const MenuItemSpec& i : m[2].items) tools.push_back(i.flags & MF_SEPARATOR ? "-" : i.text);
    // The three blanks after "Run &Plan" are part of the item's text.
    EXPECT_EQ(tools, (std::vector<std::string>{"&Mortgage Calculator", "&Refinance Analysis", "&Inflation Calculator",
                                               "&Chance of Success...", "&Historical Test...", "-", "&Toolbar", "-",
                                               "Run &Plan   "}));
}

}  // namespace
}  // namespace qm
