// Edit's Undo and Redo on the headless window system: every change of the open plan is a
// step back to the whole plan from before it; runs make none; New and Open forget them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "planner/dialogs/account_information.h"
#include "planner/dialogs/edit_accounts.h"
#include "planner/dialogs/initial_values_dialog.h"
#include "planner/dialogs/withdrawal_dialog.h"
#include "planner/model/records_io.h"
#include "planner/model/scenario_files.h"
#include "planner/model/scenario_ops.h"
#include "planner/results/schedule_window.h"
#include "planner/services/plan_fingerprint.h"
#include "planner/services/plan_history.h"
#include "planner/shell/event_bar.h"
#include "planner/shell/main_menu.h"
#include "planner/shell/scenario_view.h"

namespace qm {
namespace {

// Every byte of a plan, the records in their places: what "exactly as it was" means.
std::vector<uint8_t> plan_bytes(const Plan& p) {
    // The parts go in a fixed order: initial values, the event table, the accounts, then the
    // count. Two plans give equal bytes only when every slot matches in place, so two swapped
    // events already make them differ.
    std::vector<uint8_t> out = record_bytes(p.initial_values);
    // Goes over the whole table and not just the first current_event slots, so leftovers in unused
    // slots count as a difference too.
    for (const DATA& d : p.data) {
        const std::vector<uint8_t> b = record_bytes(d);
        out.insert(out.end(), b.begin(), b.end());
    }
    const std::vector<uint8_t> a = record_bytes(p.AccountData);
    out.insert(out.end(), a.begin(), a.end());
    out.push_back(static_cast<uint8_t>(p.current_event));
    return out;
}

// A plan with two events and an account, apart from any window.
Plan small_plan() {
    Plan p;
    // Must come first: the lines below set only a few fields and leave the rest as init_all made
    // them.
    init_all(p);
    p.current_event = 2;
    p.data[0].type = EVENT_WITHDRAWAL;
    p.data[0].start_age = 70;
    p.data[0].amount = 1000;
    p.data[1].type = EVENT_DEPOSIT;
    p.data[1].start_age = 60;
    p.data[1].amount = 500;
    p.AccountData.no_of_accounts = 1;
    // Both amounts start equal, so a test can change currentamt alone, as a run does, and leave
    // accountamt as entered.
    p.AccountData.accinfo[0].accountamt = p.AccountData.accinfo[0].currentamt = 100;
    return p;
}

TEST(PlanHistory, WhatARunDoesMakesNoStep) {
    const Plan before = small_plan();
    Plan run = before;
    // The two events differ in type, age and amount, so the swap really changes the bytes; record
    // must still see the same plan.
    std::swap(run.data[0], run.data[1]);     // the tables' order
    run.data[0].index = 7;                    // the view's line
    run.AccountData.accinfo[0].currentamt = 3; // a working field
    run.initial_values.age_now += 0.5f;       // the start age's fraction
    PlanHistory h;
    // record takes the plan before and after and tells whether it made a step. With none made,
    // undo and redo both hand back an empty optional.
    EXPECT_FALSE(h.record(before, run));
    EXPECT_FALSE(h.can_undo());
    EXPECT_FALSE(h.undo(run).has_value());
    EXPECT_FALSE(h.redo(run).has_value());
}

TEST(PlanHistory, UndoGivesBackTheWholePlanAndRedoTheOneItLeft) {
    const Plan first = small_plan();
    Plan second = first;
    second.data[0].amount = 2000;
    Plan third = second;
    third.current_event = 1;
    PlanHistory h;
    ASSERT_TRUE(h.record(first, second));
    ASSERT_TRUE(h.record(second, third));
    // undo is given the plan now in place, so that redo can lead back to it. The steps here run
    // first, second, third: undo from third gives second, undo from second gives first, and redo
    // from first gives second again with third still ahead.
    std::optional<Plan> back = h.undo(third);
    ASSERT_TRUE(back);
    EXPECT_EQ(plan_bytes(*back), plan_bytes(second));
    back = h.undo(*back);
    ASSERT_TRUE(back);
    EXPECT_EQ(plan_bytes(*back), plan_bytes(first));
    EXPECT_FALSE(h.can_undo());
    std::optional<Plan> again = h.redo(*back);
    ASSERT_TRUE(again);
    EXPECT_EQ(plan_bytes(*again), plan_bytes(second));
    EXPECT_TRUE(h.can_redo());

    // A new change forgets what was undone.
    Plan other = *again;
    other.initial_values.tax_rate = 33;
    ASSERT_TRUE(h.record(*again, other));
    EXPECT_FALSE(h.can_redo());
    // The change was made from second, so one undo from other lands there; third, which had been
    // ahead, is gone.
    EXPECT_EQ(plan_bytes(*h.undo(other)), plan_bytes(second));
}

TEST(PlanHistory, KeepsTheLatestStepsUpToItsMost) {
    PlanHistory h;
    Plan p = small_plan();
    // Step k turns amount k-1 into k. With five steps too many, steps 1 to 5 drop out and the
    // oldest one kept is step 6, whose earlier plan holds amount 5. That is where the undoing
    // below must end.
    const std::size_t changes = PlanHistory::MOST_STEPS + 5;
    for (std::size_t k = 1; k <= changes; ++k) {
        Plan next = p;
        next.data[0].amount = static_cast<float>(k);
        ASSERT_TRUE(h.record(p, next));
        p = next;
    }
    std::size_t undone = 0;
    // Each plan given back becomes the current one for the next call; the loop ends when undo
    // returns an empty optional.
    while (std::optional<Plan> back = h.undo(p)) {
        p = *back;
        ++undone;
    }
    EXPECT_EQ(undone, PlanHistory::MOST_STEPS);
    EXPECT_EQ(p.data[0].amount, 5.0f) << "the five oldest steps went";
}

// The example plan open in the main window.
class UndoRedo : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        start_with_example_without_view();
    }
    // Reads the menu item's state, not the history, so these tests also cover the greying.
    bool undo_shown() { return !greyed(CM_UNDO); }
    bool redo_shown() { return !greyed(CM_REDO); }
    // The scenario view opened from the menu, sorted by age.
    HWND view() {
        // EXPECT and not ASSERT, since a fatal gtest assertion can only stand in a function
        // returning void. The handle is read after the command, which is what opens the window.
        EXPECT_TRUE(ws.choose_menu(main, CM_VIEW_SCENARIO));
        return planner.view_hDlg;
    }
    // Deletes the event of the view's line, answering Yes.
    void delete_line(HWND v, int line) {
        // The answer has to be waiting before the button is pressed, because the question comes up
        // during the press. This replaces any answers set earlier, so a test needing others sets
        // them after this call. A failed ASSERT leaves only this helper, not the test that called
        // it.
        ws.answers = {IDYES};
        ASSERT_TRUE(ws.select_row(v, VIEW_LIST, line));
        ASSERT_TRUE(ws.press(v, VIEW_DELETE));
    }
    bool asked(const std::string& text) const {
        for (const ShownMessage& m : ws.messages)
            if (m.text == text) return true;
        return false;
    }
};

TEST_F(UndoRedo, GreyUntilThereIsAChangeAndNothingWithoutOne) {
    EXPECT_FALSE(undo_shown());
    EXPECT_FALSE(redo_shown());
    const std::vector<uint8_t> opened = plan_bytes(scenario);
    // With no step to take, the shortcut reports that it did nothing, and the plan must stay the
    // same to the byte.
    EXPECT_FALSE(ws.press_shortcut(main, "Ctrl+Z"));
    EXPECT_FALSE(ws.press_shortcut(main, "Ctrl+Shift+Z"));
    EXPECT_EQ(plan_bytes(scenario), opened);
}

TEST_F(UndoRedo, AnEventAddedFromTheMenuIsUndoneAndRedoneWithTheViewShowingIt) {
    const HWND v = view();
    const std::vector<std::string> lines = ws.rows(v, VIEW_LIST);
    const Plan before = scenario;
    // Set up before the menu command, because the handler runs while choose_menu is still going;
    // the event is already stored when that call returns.
    ws.on_dialog("withdrawal", [](HeadlessPlatform& p, HWND dlg) {
        p.type_text(dlg, WITH_NAME, "Boat");
        p.type_text(dlg, WITH_START_AGE, "66");
        p.type_text(dlg, WITH_END_AGE, "70");
        p.type_text(dlg, WITH_AMOUNT, "5000");
        p.press(dlg, WITH_OK);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_WITHDRAWAL));
    // The example has six events, so the added one makes seven.
    ASSERT_EQ(scenario.current_event, 7);
    const Plan added = scenario;
    const HWND v2 = planner.view_hDlg;
    ASSERT_GT(ws.rows(v2, VIEW_LIST).size(), lines.size());
    EXPECT_TRUE(undo_shown());
    EXPECT_FALSE(redo_shown());

    ASSERT_TRUE(ws.press_shortcut(main, "Ctrl+Z"));
    EXPECT_EQ(plan_bytes(scenario), plan_bytes(before));
    EXPECT_EQ(ws.rows(planner.view_hDlg, VIEW_LIST), lines) << "the open view shows the plan undone";
    EXPECT_FALSE(undo_shown());
    EXPECT_TRUE(redo_shown());

    ASSERT_TRUE(ws.press_shortcut(main, "Ctrl+Shift+Z"));
    // same_plan is looser than comparing bytes: it lets differences pass that are not changes of
    // the plan, such as those a run leaves.
    EXPECT_TRUE(same_plan(scenario, added));
    EXPECT_EQ(scenario.current_event, 7);
    EXPECT_GT(ws.rows(planner.view_hDlg, VIEW_LIST).size(), lines.size());
    EXPECT_TRUE(undo_shown());
    EXPECT_FALSE(redo_shown());
}

// The view and the event bar work beside the main window: its keys work in them too, not
// in a dialog of its own.
TEST_F(UndoRedo, TheKeysWorkInTheScenarioViewAndTheEventBar) {
    const HWND v = view();
    const std::vector<std::string> lines = ws.rows(v, VIEW_LIST);
    const Plan before = scenario;
    delete_line(v, 1);
    ASSERT_TRUE(ws.press_shortcut(v, "Ctrl+Z"));
    EXPECT_EQ(plan_bytes(scenario), plan_bytes(before));
    EXPECT_EQ(ws.rows(v, VIEW_LIST), lines);
    ASSERT_TRUE(ws.press_shortcut(v, "Ctrl+Shift+Z"));
    EXPECT_EQ(scenario.current_event, 5);

    // Starts true so that the check at the end also fails if the inner handler is not reached.
    bool in_dialog = true;
    ws.on_dialog("events", [&](HeadlessPlatform& p, HWND bar) {
        // Takes back the delete redone just above, so the count goes from 5 to 6 and a redo is
        // waiting when the withdrawal dialog opens.
        EXPECT_TRUE(p.press_shortcut(bar, "Ctrl+Z"));
        EXPECT_EQ(scenario.current_event, 6);
        ws.on_dialog("withdrawal", [&](HeadlessPlatform& q, HWND dlg) {
            // There is a step to redo at this point, so a false result comes from the dialog and
            // not from an empty history.
            in_dialog = q.press_shortcut(dlg, "Ctrl+Shift+Z");
            q.cancel_key(dlg);
        });
        p.press(bar, EB_WITHDRAWAL);
        p.press(bar, EB_OK);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_TOOLBAR));
    EXPECT_FALSE(in_dialog);
    EXPECT_EQ(scenario.current_event, 6);
}

TEST_F(UndoRedo, ADeleteInTheViewIsUndoneEvenPastARunWhichMakesNoStep) {
    const HWND v = view();
    const std::vector<std::string> lines = ws.rows(v, VIEW_LIST);
    const Plan before = scenario;
    delete_line(v, 1);
    ASSERT_EQ(scenario.current_event, 5);
    const Plan deleted = scenario;

    // Run Plan closes the view; the run reorders the tables and works in their fields.
    ws.on_dialog("schedule", [](HeadlessPlatform& p, HWND dlg) { p.press(dlg, SCHEDULE_OK); });
    ASSERT_TRUE(ws.choose_menu(main, CM_RUN_PLAN));
    // Without a difference in bytes the next check would prove nothing about runs.
    ASSERT_NE(plan_bytes(scenario), plan_bytes(deleted)) << "the run left its marks";
    EXPECT_TRUE(same_plan(scenario, deleted));

    // One Undo has to pass over the run and reach the plan from before the delete; had the run
    // made a step, this would only take back the run.
    ASSERT_TRUE(ws.choose_menu(main, CM_UNDO));
    EXPECT_EQ(plan_bytes(scenario), plan_bytes(before)) << "the plan exactly as before the delete";
    EXPECT_FALSE(undo_shown()) << "the run made no step";
    // The run closed the view, so it is opened again before its lines are compared.
    EXPECT_EQ(ws.rows(view(), VIEW_LIST), lines);
    ASSERT_TRUE(ws.choose_menu(main, CM_REDO));
    EXPECT_EQ(scenario.current_event, 5);
    EXPECT_LT(ws.rows(planner.view_hDlg, VIEW_LIST).size(), lines.size());
    EXPECT_TRUE(same_plan(scenario, deleted));
}

TEST_F(UndoRedo, TheAccountsEditorsAddAndDeleteAreUndoneWhileItIsOpen) {
    const Plan before = scenario;
    const int accounts = scenario.AccountData.no_of_accounts;
    std::vector<std::string> rows_seen;
    // The handlers are nested because the editor comes up twice: the first handler presses Add,
    // and the second, set in its place beforehand, takes the editor that follows once the new
    // account is entered.
    ws.on_dialog("editaccounts", [&](HeadlessPlatform& p, HWND ed) {
        ws.on_dialog("accountinfo", [](HeadlessPlatform& q, HWND info) {
            q.type_text(info, AI_NAME, "Zz savings");
            q.type_text(info, AI_AMOUNT, "1000");
            q.press(info, AI_OK);
        });
        ws.on_dialog("editaccounts", [&](HeadlessPlatform& q, HWND ed2) {
            const std::vector<std::string> with_new = q.rows(ed2, EA_LIST);
            ASSERT_EQ(static_cast<int>(with_new.size()), accounts + 1);
            ASSERT_EQ(with_new.back().substr(0, 10), "Zz savings");
            q.answers = {IDYES};
            // Rows count from zero, so with accounts + 1 rows the new account is at index
            // accounts.
            ASSERT_TRUE(q.select_row(ed2, EA_LIST, accounts));
            ASSERT_TRUE(q.press(ed2, EA_DELETE));
            ASSERT_EQ(scenario.AccountData.no_of_accounts, accounts);
            // The main window stays usable beside the editor, whose list follows.
            ASSERT_TRUE(q.choose_menu(main, CM_UNDO));
            EXPECT_EQ(q.rows(ed2, EA_LIST), with_new);
            // The add and the delete are separate steps: the first Undo brought the new account
            // back, this one removes it again.
            ASSERT_TRUE(q.choose_menu(main, CM_UNDO));
            EXPECT_EQ(static_cast<int>(q.rows(ed2, EA_LIST).size()), accounts);
            EXPECT_TRUE(same_plan(scenario, before));
            ASSERT_TRUE(q.choose_menu(main, CM_REDO));
            EXPECT_EQ(q.rows(ed2, EA_LIST), with_new);
            q.press(ed2, EA_OK);
        });
        p.press(ed, EA_ADD);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_ACCOUNTS));
    EXPECT_EQ(scenario.AccountData.no_of_accounts, accounts + 1);
    // The editor was left after two undos and one redo, so the add can still be undone and the
    // delete still redone.
    EXPECT_TRUE(undo_shown());
    EXPECT_TRUE(redo_shown());
}

TEST_F(UndoRedo, ReadAccountsAndTheInitialValuesAreSteps) {
    const Plan opened = scenario;
    ACCOUNTS other = scenario.AccountData;
    other.accinfo[0].accountamt = other.accinfo[0].currentamt = 1.0f;
    // Puts the changed accounts where Read Accounts will find them; the open plan is not touched
    // until the command runs.
    ASSERT_TRUE(write_accounts_file(other));
    ASSERT_TRUE(ws.choose_menu(main, CM_READ_ACCOUNTS));
    ASSERT_EQ(scenario.AccountData.accinfo[0].accountamt, 1.0f);

    ws.on_dialog("initial", [](HeadlessPlatform& p, HWND dlg) {
        p.type_text(dlg, INIT_TAX_RATE, "25");
        p.press(dlg, INIT_OK);
    });
    ASSERT_TRUE(ws.choose_menu(main, CM_INITIAL_VALUES));
    ASSERT_EQ(scenario.initial_values.tax_rate, 25.0f);

    ASSERT_TRUE(ws.choose_menu(main, CM_UNDO));
    // Only the latest step goes back: the tax rate returns while the accounts that were read stay
    // at 1.
    EXPECT_EQ(scenario.initial_values.tax_rate, opened.initial_values.tax_rate);
    EXPECT_EQ(scenario.AccountData.accinfo[0].accountamt, 1.0f);
    ASSERT_TRUE(ws.choose_menu(main, CM_UNDO));
    EXPECT_EQ(plan_bytes(scenario), plan_bytes(opened));
    EXPECT_FALSE(undo_shown());
}

TEST_F(UndoRedo, UndoBackToTheSavedPlanAsksNothingAndAwayFromItAsks) {
    ws.on_dialog("events", [](HeadlessPlatform& p, HWND bar) { p.press(bar, EB_OK); });
    delete_line(view(), 1);
    ASSERT_TRUE(ws.choose_menu(main, CM_UNDO));
    // Drops the delete's own question, so that an empty list means New asked nothing.
    ws.messages.clear();
    ASSERT_TRUE(ws.choose_menu(main, CM_NEW));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ws.messages.empty()) << ws.messages.front().text;
    EXPECT_FALSE(undo_shown()) << "New forgets the steps";
    EXPECT_FALSE(redo_shown());
}

TEST_F(UndoRedo, UndoAfterASaveIsAChangeToSave) {
    delete_line(view(), 1);
    ASSERT_TRUE(ws.press_shortcut(main, "Ctrl+S"));
    // The save was made with the event deleted, so undoing the delete moves the plan away from
    // what is on file.
    ASSERT_TRUE(ws.choose_menu(main, CM_UNDO));
    ws.messages.clear();
    // Answers No to saving, so that Open goes on to its file dialog, which is then cancelled.
    ws.answers = {IDNO};
    ws.on_dialog("openfile", [](HeadlessPlatform& p, HWND dlg) { p.cancel_key(dlg); });
    ASSERT_TRUE(ws.choose_menu(main, CM_OPEN));
    EXPECT_TRUE(asked("Save changes to plan.ret?"));
    EXPECT_TRUE(redo_shown()) << "a cancelled Open keeps the steps";
}

TEST_F(UndoRedo, OpenForgetsTheSteps) {
    delete_line(view(), 1);
    // Set after delete_line, which puts its own Yes in answers; this No is for the question about
    // saving.
    ws.answers = {IDNO};
    put_example("other.ret");
    ws.on_dialog("events", [](HeadlessPlatform& p, HWND bar) { p.press(bar, EB_OK); });
    choose_in_file_dialog(ws, "other.ret");
    ASSERT_TRUE(ws.choose_menu(main, CM_OPEN));
    // Six events again, where the plan left behind had five: the other file really was opened.
    ASSERT_EQ(scenario.current_event, 6);
    EXPECT_FALSE(undo_shown());
    EXPECT_FALSE(ws.choose_menu(main, CM_UNDO));
}

// An event dialog works on a copy; Undo while it is open puts another plan in place, over
// which the copy of the old one must not go.
TEST_F(UndoRedo, ADialogOpenAcrossAnUndoStoresNothingOverTheUndonePlanAndSaysSo) {
    const HWND v = view();
    const Plan before = scenario;
    delete_line(v, 1);
    ws.on_dialog("withdrawal", [&](HeadlessPlatform& p, HWND dlg) {
        p.type_text(dlg, WITH_AMOUNT, "12345");
        ASSERT_TRUE(p.choose_menu(main, CM_UNDO));
        // Cleared between the Undo and OK, so the single message counted below is the one OK
        // brings up.
        ws.messages.clear();
        p.press(dlg, WITH_OK);
        EXPECT_TRUE(p.ended(dlg));
    });
    // The withdrawal "Living expenses": edit it from its line.
    int line = -1;
    const std::vector<std::string>& rows = ws.rows(v, VIEW_LIST);
    for (int k = 0; k < static_cast<int>(rows.size()); ++k)
        if (rows[k].find("Living expenses") != std::string::npos) line = k;
    ASSERT_GE(line, 0);
    ASSERT_TRUE(ws.double_click_row(v, VIEW_LIST, line));
    // Holds only if the deleted event is back and the 12345 typed in the dialog went nowhere.
    EXPECT_TRUE(same_plan(scenario, before)) << "the undone plan, untouched";
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].caption, "Scenario Changed");
    EXPECT_EQ(ws.messages[0].text,
              "The scenario was changed by Undo or Redo while this dialog was open. "
              "Nothing was stored: open the dialog again to make the change.");
    // The refused OK made no step: the delete is still the one step, undone and ready to be
    // redone.
    EXPECT_FALSE(undo_shown());
    EXPECT_TRUE(redo_shown());
}

}  // namespace
}  // namespace qm
