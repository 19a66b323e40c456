// The main window's shortcuts, its list of recent scenarios and the question before a
// changed scenario goes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "main_window_fixture.h"
#include "planner/dialogs/chance_dialog.h"
#include "planner/dialogs/initial_values_dialog.h"
#include "planner/engine/utils.h"
#include "planner/results/schedule_window.h"
#include "planner/services/open_plan.h"
#include "planner/services/plan_history.h"
#include "planner/services/window_run.h"
#include "planner/shell/event_bar.h"
#include "planner/shell/main_menu.h"
#include "planner/shell/recent_files.h"
#include "planner/shell/recent_menu.h"
#include "support/fake_printer.h"
#include "support/plan_bytes.h"
#include "support/run_program.h"
#include "support/scenario_builder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// The File menu as it is shown now, separators as "-".
std::vector<std::string> file_menu(const HeadlessPlatform& ws, HWND main) {
    // Reads the menu from the window at the time of the call, so a list of recent files rebuilt
    // since the last call is seen. Entry 0 of the menu bar is the File menu.
    std::vector<std::string> out;
    for (const MenuItem& item : ws.window(main)->menu->items().at(0).items)
        out.push_back(item.separator ? "-" : item.text);
    return out;
}

// Builds the File menu expected for the given recent entries. Without entries their closing
// separator is left out as well, so two separators never stand together.
std::vector<std::string> with_recent(const std::vector<std::string>& recent) {
    std::vector<std::string> menu = {"&New",           "&Open...",       "-", "&Save", "S&ave as..", "-",
                                     "Save A&ccounts", "&Read Accounts", "-", "Co&mpare Scenarios...", "-"};
    menu.insert(menu.end(), recent.begin(), recent.end());
    if (!recent.empty()) menu.push_back("-");
    menu.insert(menu.end(), {"E&xit", "-", "A&bout.."});
    return menu;
}

// The text after the scenario name in finance.dat, which has to come through a run unchanged when
// the name is not remembered.
const char* const DEFAULT_BOUNDS = "  0.00  10.00 -10.00  20.00   0.00  10.00 -10.00  10.00";

// Starts the program from files in the working directory and drives it through its menus. The
// helpers work on the global planner and scenario, so a second start in one test needs
// reset_program_state() first, or it would find the old plan still in memory.
class MainWindowFiles : public MainWindow {
protected:
    // The example as the last scenario; the start-up's view closed again.
    void start_with_plan() {
        start_with_plan_keeping_messages();
        ws.messages.clear();
    }
    // The end age changed in the initial values dialog, opened from the menu.
    void change_end_age(const char* age) {
        ws.on_dialog("initial", [age](HeadlessPlatform& p, HWND dlg) {
            p.type_text(dlg, INIT_END_AGE, age);
            p.press(dlg, INIT_OK);
        });
        // Choosing the command runs the dialog, so the script above has to be registered by then.
        // A failed ASSERT leaves this helper and not the calling test.
        ASSERT_TRUE(ws.choose_menu(main, CM_INITIAL_VALUES));
        ASSERT_EQ(scenario.initial_values.end_age, std::stof(age));
    }
    void start_with_plan_keeping_messages() {
        // Both files have to be there before start(), which takes the last scenario from
        // finance.dat.
        put_example("plan.ret");
        put_text("finance.dat", "plan.ret\n");
        start();
        close_scenario_view();
    }
    // The plan built so far saved as the last scenario, and the program started on it.
    void start_with_saved_plan() {
        // Saving and then resetting makes start() read the plan from its file, so the test begins
        // with what a user would have after opening it. The ASSERTs end just this helper, which is
        // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        planner.szFName = "plan.ret";
        ASSERT_EQ(saveas_vazaru(), 1);
        reset_program_state();
        put_text("finance.dat", "plan.ret\n");
        start();
        ASSERT_EQ(planner.read_file, 1);
    }
    // New and Open bring up the event bar before they finish. This is called ahead of such a
    // command, so that the bar is answered with OK.
    void close_event_bar_when_it_opens() {
        ws.on_dialog("events", [](HeadlessPlatform& p, HWND dlg) { p.press(dlg, EB_OK); });
    }
    // Files stay and memory is cleared, so what is seen afterwards was read from disk. The window
    // may already be gone when the test has closed it.
    void restart() {
        if (ws.IsWindow(main)) ws.DestroyWindow(main);
        reset_program_state();
        start();
    }
};

TEST_F(MainWindowFiles, EveryShortcutRunsItsCommand) {
    // The print shortcut needs a printer device from the settings, so the file is written before
    // the program starts.
    put_text(settings_path(), "[windows]\ndevice=Office,fake,lpt1\n");
    test::FakePrintSystem printers;
    start_with_plan();
    put_example("other.ret");
    // Each row has the keys, the command they must belong to, a preparation and a test of the
    // effect. The rows run in order on one window, so Ctrl+Q, which closes it, has to stay last.
    const struct {
        const char* keys;
        int command;
        std::function<void()> before;
        std::function<bool()> ran;
    } shortcuts[] = {
        {"F5", CM_RUN_PLAN,
         [&] { ws.on_dialog("schedule", [](HeadlessPlatform& p, HWND dlg) { p.press(dlg, SCHEDULE_OK); }); },
         [&] { return opened("schedule") == 1; }},
        {"Ctrl+P", CM_PRINT_SCHEDULE, [] {}, [&] { return !printers.docs.empty(); }},
        {"Ctrl+S", CM_SAVE, [] { fs::remove("plan.ret"); }, [] { return fs::exists("plan.ret"); }},
        {"Ctrl+Shift+S", CM_SAVE_AS, [&] { choose_in_file_dialog(ws, "copy.ret"); },
         [] { return fs::exists("copy.ret"); }},
        {"Ctrl+O", CM_OPEN,
         [&] {
             choose_in_file_dialog(ws, "other.ret");
             close_event_bar_when_it_opens();
         },
         [] { return planner.szFName == "./other.ret"; }},
        {"Ctrl+N", CM_NEW, [&] { close_event_bar_when_it_opens(); },
         [&] { return ws.title(main) == "Quillmoor - ./temp1.ret"; }},
        {"Ctrl+Q", CM_EXIT, [] {}, [&] { return ws.MessageLoop() == 0 && !ws.IsWindow(main); }},
    };
    for (const auto& s : shortcuts) {
        SCOPED_TRACE(s.keys);
        // First the menu has to tie the keys to the command, then pressing them has to have the
        // effect. The preparation runs in between because it registers the answers to the dialogs.
        // The file for Ctrl+S is removed there, so finding it again proves the save.
        EXPECT_EQ(ws.window(main)->menu->find_shortcut(s.keys)->id, s.command);
        s.before();
        ASSERT_TRUE(ws.press_shortcut(main, s.keys));
        EXPECT_TRUE(s.ran());
    }
    // No command here should bring up a message; one that did is reported with its text.
    for (auto& m : ws.messages) ADD_FAILURE() << m.caption << ": " << m.text;
}

TEST_F(MainWindowFiles, TheFileMenuListsTheLastFourScenariosOpenedAcrossAStart) {
    start();
    EXPECT_EQ(file_menu(ws, main), with_recent({}));
    // Five files for a list of four: after all have been opened, newest first, a.ret has dropped
    // off the end.
    for (const char* name : {"a.ret", "b.ret", "c.ret", "d.ret", "e.ret"}) put_example(name);
    for (const char* name : {"a.ret", "b.ret", "c.ret"}) {
        choose_in_file_dialog(ws, name);
        close_event_bar_when_it_opens();
        ASSERT_TRUE(ws.choose_menu(main, CM_OPEN));
    }
    EXPECT_EQ(file_menu(ws, main), with_recent({"&1 c.ret", "&2 b.ret", "&3 a.ret"}));
    for (const char* name : {"d.ret", "e.ret"}) {
        choose_in_file_dialog(ws, name);
        close_event_bar_when_it_opens();
        ASSERT_TRUE(ws.choose_menu(main, CM_OPEN));
    }
    const std::vector<std::string> four = {"&1 e.ret", "&2 d.ret", "&3 c.ret", "&4 b.ret"};
    EXPECT_EQ(file_menu(ws, main), with_recent(four));

    // Kept in the settings file: the next start shows them, and one of them opens as Open
    // opens a file, moving to the head of the list.
    restart();
    EXPECT_EQ(file_menu(ws, main), with_recent(four));
    // The count of opened dialogs runs on from the earlier opens, so the check below looks for one
    // more.
    const int bars = opened("events");
    close_event_bar_when_it_opens();
    // Entries count from 0, so + 2 is the third one, c.ret. It moves to the front and the list
    // becomes c, e, d, b, which makes + 2 stand for d.ret further down.
    ASSERT_TRUE(ws.choose_menu(main, CM_RECENT_FILE + 2));
    EXPECT_EQ(planner.szFName, "./c.ret");
    EXPECT_EQ(ws.title(main), "Quillmoor - ./c.ret");
    EXPECT_EQ(opened("events"), bars + 1);
    EXPECT_FALSE(greyed(CM_SAVE));
    EXPECT_EQ(file_menu(ws, main), with_recent({"&1 c.ret", "&2 e.ret", "&3 d.ret", "&4 b.ret"}));
    EXPECT_TRUE(ws.messages.empty());

    // One that is gone since says so; the scenario in memory stays.
    fs::remove("d.ret");
    ASSERT_TRUE(ws.choose_menu(main, CM_RECENT_FILE + 2));
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, "Cannot open ./d.ret!");
    EXPECT_EQ(ws.messages[0].caption, "FILE ERROR");
    EXPECT_EQ(planner.szFName, "./c.ret");
}

TEST_F(MainWindowFiles, ASettingsFileOfBeforeWithoutTheListShowsNone) {
    put_text(settings_path(), "[windows]\ndevice=Office,cups,Office\n");
    start_with_plan();
    // The start has opened plan.ret from finance.dat, and that alone does not put it on the list.
    EXPECT_EQ(file_menu(ws, main), with_recent({}));
    EXPECT_FALSE(ws.choose_menu(main, CM_RECENT_FILE));
    EXPECT_TRUE(ws.messages.empty());
}

// New, Open, Exit and the close box, each answered Yes, No and Cancel.
TEST_F(MainWindowFiles, AChangedScenarioIsSavedOrLeftOrKeptAsTheUserAnswers) {
    enum class Way { New, Open, Exit, CloseBox };
    // went tells whether the scenario was really left: a new title or file name for New and Open,
    // a closed window for the other two.
    const struct {
        Way way;
        const char* name;
        std::function<bool()> went;  // the scenario was left
    } ways[] = {
        {Way::New, "New", [this] { return ws.title(main) == "Quillmoor - ./temp1.ret"; }},
        {Way::Open, "Open", [] { return planner.szFName == "./other.ret"; }},
        {Way::Exit, "Exit", [this] { return !ws.IsWindow(main); }},
        {Way::CloseBox, "close box", [this] { return !ws.IsWindow(main); }},
    };
    // The bytes of the unchanged example, to compare plan.ret with. A plan.ret that still equals
    // them was not saved.
    const std::string example = [] {
        put_example("example.ret");
        return test::read_file("example.ret");
    }();
    for (const auto& w : ways) {
        for (const int answer : {IDYES, IDNO, IDCANCEL}) {
            SCOPED_TRACE(std::string(w.name) + " " + std::to_string(answer));
            // Each of the 4 x 3 = 12 runs begins with a new start and a fresh plan.ret, since a
            // Yes in the run before has overwritten that file. After a completed exit there is no
            // window left to destroy.
            if (ws.IsWindow(main)) ws.DestroyWindow(main);
            reset_program_state();
            start_with_plan();
            put_example("other.ret");
            change_end_age("87");
            ws.answers = {answer};
            switch (w.way) {
                case Way::New:
                    // The scripts for the bar and the file dialog are registered for Cancel too,
                    // although the command then stops before either comes up.
                    close_event_bar_when_it_opens();
                    ASSERT_TRUE(ws.choose_menu(main, CM_NEW));
                    break;
                case Way::Open:
                    choose_in_file_dialog(ws, "other.ret");
                    close_event_bar_when_it_opens();
                    ASSERT_TRUE(ws.choose_menu(main, CM_OPEN));
                    break;
                case Way::Exit:
                    ASSERT_TRUE(ws.choose_menu(main, CM_EXIT));
                    // Exit takes effect when the waiting messages are handled, so they are handled
                    // before the window is checked.
                    ws.pump();
                    break;
                case Way::CloseBox: ASSERT_TRUE(ws.close_window(main)); break;
            }
            ASSERT_EQ(ws.messages.size(), 1u);
            EXPECT_EQ(ws.messages[0].text, "Save changes to plan.ret?");
            EXPECT_EQ(ws.messages[0].caption, "Quillmoor");
            EXPECT_EQ(ws.messages[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
            EXPECT_EQ(ws.messages[0].owner, main);
            EXPECT_EQ(w.went(), answer != IDCANCEL);
            // Yes writes the end age of 87 and the file differs from the example; No and Cancel
            // leave it as it was.
            EXPECT_EQ(test::read_file("plan.ret") == example, answer != IDYES) << "saved for Yes only";
            if (answer == IDCANCEL) {
                EXPECT_EQ(planner.szFName, "plan.ret");
                EXPECT_EQ(scenario.initial_values.end_age, 87.0f);
                EXPECT_FALSE(ws.dialogs_opened.back() == "openfile") << "Open asks before its dialog";
            }
        }
    }
}

// "Use this amount" of the Chance of Success dialog changes the scenario: one step that
// Undo takes back, and a change that New asks to save.
TEST_F(MainWindowFiles, UseThisAmountIsAChangeThatNewAsksToSaveAndUndoTakesBack) {
    start_with_plan();
    // The whole plan as bytes, so that the check after Undo covers more than the amount.
    const std::vector<uint8_t> opened = test::plan_bytes(scenario);
    ws.on_dialog("chance", [](HeadlessPlatform& p, HWND h) {
        // A small number of paths and a fixed seed keep the search short and repeatable.
        p.type_text(h, CH_PATHS, "100");
        p.type_text(h, CH_SEED, "1");
        ASSERT_TRUE(p.press(h, CH_FIND));
        // The search goes on after the press, and Find is enabled again when it is done. The loop
        // moves the platform's clock and lets real time pass as well; the tick limit ends it if
        // the search never finishes.
        for (int tick = 0; tick < 60000 && !p.enabled(h, CH_FIND); ++tick) {
            p.advance_clock(100);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(p.press(h, CH_USE));  // Yes: the answer without one
        p.press(h, CH_OK);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_CHANCE));
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].caption, "Safe spending");
    EXPECT_NE(test::plan_bytes(scenario), opened);
    // Drops the dialog's own message, so the next count covers just the question from New.
    ws.messages.clear();
    // Cancel keeps the changed plan in memory, which Undo needs.
    ws.answers = {IDCANCEL};
    ASSERT_TRUE(ws.choose_menu(main, CM_NEW));
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, "Save changes to plan.ret?");

    ASSERT_TRUE(ws.choose_menu(main, CM_UNDO));
    EXPECT_EQ(test::plan_bytes(scenario), opened) << "one step back to the plan as opened";
    // Nothing further to undo shows that the amount was entered as a single step.
    EXPECT_FALSE(plan_history.can_undo());
}

// Saved, a scenario gives no question until it changes again; one never named is saved
// under a name chosen then, and a name not chosen keeps it.
TEST_F(MainWindowFiles, SavingEndsTheQuestionAndTheUnnamedScenarioAsksForAName) {
    start_with_plan();
    change_end_age("90");
    ASSERT_TRUE(ws.choose_menu(main, CM_SAVE));
    close_event_bar_when_it_opens();
    ASSERT_TRUE(ws.choose_menu(main, CM_NEW));
    // The changed end age was saved just before, so New went ahead without a question.
    EXPECT_TRUE(ws.messages.empty());

    change_end_age("85");
    // Yes on an unnamed scenario leads to the file dialog, and cancelling that has to cancel the
    // close as well; otherwise the change would be lost.
    ws.answers = {IDYES};
    ws.on_dialog("openfile", [](HeadlessPlatform& p, HWND dlg) { p.press(dlg, IDCANCEL); });
    ASSERT_TRUE(ws.close_window(main));
    EXPECT_TRUE(ws.IsWindow(main)) << "no name chosen: the scenario stays";
    EXPECT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, "Save changes to ./temp1.ret?");

    ws.answers = {IDYES};
    choose_in_file_dialog(ws, "named.ret");
    ASSERT_TRUE(ws.close_window(main));
    EXPECT_FALSE(ws.IsWindow(main));
    // The new scenario has no events, so the file has the size for a count of 0.
    EXPECT_EQ(fs::file_size("named.ret"), scenario_file_size(0));
    // Closing has recorded the chosen name as the last scenario, so the next start opens named.ret
    // with the end age of 85.
    restart();
    EXPECT_EQ(ws.title(main), "Quillmoor - ./named.ret");
    EXPECT_EQ(scenario.initial_values.end_age, 85.0f);
}

// The runs sort the accounts into access order, work in the events' and accounts' fields
// and move the start age to the birthday: none of it asks.
TEST_F(MainWindowFiles, RunsAloneChangeNothingToSave) {
    scenario.initial_values.age_now = 50.0f;
    scenario.initial_values.end_age = 70.0f;
    // Entered against their access order, "2" before "1", so the run at the start has something to
    // sort.
    test::add_account("Second", ACC_INVESTMENT, 20000.0f, 5.0f, "2");
    test::add_account("First", ACC_INVESTMENT, 10000.0f, 4.0f, "1");
    DATA& loan = test::add_event(EVENT_LOAN, "Car", 52.0f, 56.0f);
    loan.amount = 9000.0f;
    loan.rate = 6.0f;
    loan.no_years = 4;
    loan.to = 0;
    DATA& living = test::add_event(EVENT_WITHDRAWAL, "Living", 51.0f, 70.0f);
    living.amount = 3000.0f;
    ASSERT_NO_FATAL_FAILURE(start_with_saved_plan());
    // These two make sure the run did alter the plan in memory. Without that, the missing question
    // at the end would prove nothing.
    ASSERT_STREQ(scenario.AccountData.accinfo[0].accountname, "First") << "the start's run sorted the accounts";
    ASSERT_NE(scenario.data[1].done, 0) << "and worked in the events";

    ws.on_dialog("schedule", [](HeadlessPlatform& p, HWND dlg) {
        // Runs the plan again through several buttons of the results window, which may all work in
        // the same records.
        for (int button : {SCHEDULE_RUN_AGAIN, SCHEDULE_RANDOM, SCHEDULE_DETAILED, SCHEDULE_ACCOUNTS})
            p.press(dlg, button);
        p.press(dlg, SCHEDULE_OK);
    });
    ASSERT_TRUE(ws.press_shortcut(main, "F5"));
    ASSERT_EQ(do_vazaru(0), 1);
    close_event_bar_when_it_opens();
    ASSERT_TRUE(ws.choose_menu(main, CM_NEW));
    // The message text is read only when the check fails, so messages[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(ws.messages.empty()) << ws.messages[0].text;
    EXPECT_EQ(ws.title(main), "Quillmoor - ./temp1.ret");
}

// Looking at the accounts or the initial values changes nothing, though both work the
// class balances and rates out again from the accounts (in the order the table stands
// then): no question before the next plan is opened.
TEST_F(MainWindowFiles, LookingAtTheAccountsChangesNothingToSave) {
    // The access order 3, 1, 2 makes a run turn the table into Beta, Gamma, Alpha. Float sums of
    // such fractions can differ in the last digits with the order of adding, and that must not
    // count as a change either.
    test::add_account("Alpha", ACC_INVESTMENT, 10000.1f, 4.1f, "3");
    test::add_account("Beta", ACC_INVESTMENT, 20000.2f, 5.3f, "1");
    test::add_account("Gamma", ACC_INVESTMENT, 30000.3f, 6.7f, "2");
    ASSERT_NO_FATAL_FAILURE(start_with_saved_plan());
    // The accounts dialog opens from inside the event bar, so its script is registered by the
    // bar's script before the button is pressed.
    ws.on_dialog("events", [](HeadlessPlatform& p, HWND bar) {
        p.on_dialog("editaccounts", [](HeadlessPlatform& q, HWND dlg) { q.cancel_key(dlg); });
        p.press(bar, EB_ACCOUNTS);
        p.press(bar, EB_OK);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_TOOLBAR));
    ASSERT_EQ(opened("editaccounts"), 1);
    // Shows that the balances were worked out again; only then does the absence of a question mean
    // anything.
    ASSERT_NE(scenario.initial_values.current_i_savings, 0.0f) << "worked out from the accounts";
    ws.on_dialog("editaccounts", [](HeadlessPlatform& p, HWND dlg) { p.cancel_key(dlg); });
    ASSERT_TRUE(ws.choose_menu(main, CM_ACCOUNTS));
    ws.on_dialog("initial", [](HeadlessPlatform& p, HWND dlg) { p.cancel_key(dlg); });
    ASSERT_TRUE(ws.choose_menu(main, CM_INITIAL_VALUES));
    // Cancelling keeps the plan, so the later part of the test still works on plan.ret.
    ws.on_dialog("openfile", [](HeadlessPlatform& p, HWND dlg) { p.press(dlg, IDCANCEL); });
    ASSERT_TRUE(ws.press_shortcut(main, "Ctrl+O"));
    EXPECT_TRUE(ws.messages.empty()) << ws.messages[0].text;

    // A real change still asks.
    change_end_age("90");
    // Cancel again, so the command stops at the question and no file dialog needs a script.
    ws.answers = {IDCANCEL};
    ASSERT_TRUE(ws.press_shortcut(main, "Ctrl+O"));
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, "Save changes to plan.ret?");
}

// A name with a line feed in it would write lines of its own into finance.dat and the
// settings file (here a [windows] entry that sends the next print elsewhere).
TEST_F(MainWindowFiles, AScenarioWhoseNameBreaksALineOpensButIsNotRemembered) {
    // A valid file name on Linux, as it has no slash. Written into the settings as it stands, it
    // would form a [windows] section with a device entry of its own.
    const std::string name = "x\n[windows]\ndevice=PDF,pdf,..\ny.ret";
    put_example(name);
    put_example("plan.ret");
    put_text("finance.dat", std::string("plan.ret\n") + DEFAULT_BOUNDS);
    // Puts a settings file in place, so that the comparison at the end has contents that could
    // have been changed.
    ASSERT_TRUE(remember_recent_file("plan.ret"));
    const std::string settings_before = test::read_file(settings_path());
    // The start uses this name ahead of the one in finance.dat, which still says plan.ret.
    planner.start_scenario = name;
    start();
    EXPECT_EQ(planner.szFName, name) << "the plan is open";
    EXPECT_EQ(scenario.current_event, 6);
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, UNREMEMBERED_NAME);
    EXPECT_EQ(ws.messages[0].caption, "FILE WARNING");
    // Leaving the program is part of the check: finance.dat has to keep plan.ret through the exit
    // too.
    ASSERT_TRUE(ws.choose_menu(main, CM_EXIT));
    EXPECT_EQ(ws.MessageLoop(), 0);
    EXPECT_EQ(test::read_file("finance.dat"), std::string("plan.ret\n") + DEFAULT_BOUNDS) << "the old entry stays";
    EXPECT_EQ(test::read_file(settings_path()), settings_before);
    // Getting the default back shows that no device entry came into being.
    EXPECT_EQ(GetProfileString("windows", "device", "none"), "none");
}

// A FIFO in place of the settings file held the start up for ever.
TEST_F(MainWindowFiles, ASettingsFileThatIsNoRegularFileIsSaidAndReadAsMissing) {
    // Opening a FIFO for reading waits until something opens it for writing, so a start that
    // simply opened this path would never return.
    ASSERT_EQ(mkfifo(settings_path().c_str(), 0600), 0);
    // The variant that keeps messages, because the one given during the start is what is checked
    // here.
    start_with_plan_keeping_messages();
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, settings_path() + " is not a regular file");
    EXPECT_EQ(ws.messages[0].caption, "FILE ERROR");
    // The plan still opens: the settings count as missing, and finance.dat is read all the same.
    EXPECT_EQ(ws.title(main), "Quillmoor - plan.ret");
    EXPECT_TRUE(read_recent_files().empty());
    EXPECT_FALSE(remember_recent_file("plan.ret")) << "a FIFO is not replaced by a file of one entry";
}

}  // namespace
}  // namespace qm
