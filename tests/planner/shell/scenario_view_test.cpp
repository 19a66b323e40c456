// The scenario view on the headless window system: its lines, the mapping from a line back
// to its event, its commands and how it goes with its owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../results/schedule_test_scenario.h"
#include "common/base/cfmt.h"
#include "common/winsys/headless_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/dialogs/fundamentals.h"
#include "planner/dialogs/withdrawal_dialog.h"
#include "planner/engine/run_startup.h"
#include "planner/engine/schedule_lines.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/results/schedule_window.h"
#include "planner/services/event_descriptions.h"
#include "planner/services/help_topics.h"
#include "planner/shell/event_bar.h"
#include "planner/shell/open_windows.h"
#include "planner/shell/scenario_view.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"
#include "planner/services/plan_fingerprint.h"
#include "planner/services/window_run.h"

namespace qm {
namespace {

using Rows = std::vector<std::string>;

// The small scenario's lines once its withdrawal is adjusted by a rate each year.
constexpr int INITIAL_RATES_LINE = 0;
// Rows and records are numbered apart. The initial rates take row 0 and the withdrawal takes rows
// 1 to 3, so the gift, record 1, stands in row 4 and the rate change, record 2, in row 5.
constexpr int WITHDRAWAL_LINE = 1;
constexpr int WITHDRAWAL_ADJUST_LINE = 2;
constexpr int WITHDRAWAL_INFLATION_LINE = 3;
constexpr int GIFT_LINE = 4;
constexpr int RATE_CHANGE_LINE = 5;
// These indices hold while the records are sorted by age; after sort_by_type() or a deletion a
// record has to be found by its name or type.
constexpr int WITHDRAWAL = 0, GIFT = 1, RATE_CHANGE = 2;  // the events, by age

bool same_events(const Plan& a, const Plan& b) {
    return a.current_event == b.current_event && std::memcmp(a.data.data(), b.data.data(), sizeof a.data) == 0;
}

class ScenarioView : public test::CleanState {
protected:
    test::TempWorkingDir dir;
    HeadlessPlatform ws;

    // Ages 60 to 70, saved as small.ret: a withdrawal, a gift and a change of rates.
    void SetUp() override {
        test::write_small_scenario("small.ret");
        // Set in memory after the scenario is written. The rate gives the withdrawal its adjust
        // line and makes six rows in the list; without it the same scenario shows five, with the
        // gift in row 3.
        growth_rate(scenario.data[WITHDRAWAL]) = 3;
    }

    HWND open(HWND owner = 0) {
        const HWND view = DoViewDlg(owner);
        EXPECT_NE(view, 0);
        EXPECT_EQ(planner.view_is_up, 1);
        EXPECT_EQ(planner.view_hDlg, view);
        return view;
    }
    const Rows& rows(HWND view) const { return ws.rows(view, VIEW_LIST); }
    int opened(const std::string& templ) const {
        return static_cast<int>(std::count(ws.dialogs_opened.begin(), ws.dialogs_opened.end(), templ));
    }
    // What a dialog opened from the view finds: the plan's event count, the name its
    // field name_id shows (that of the record it edits) and its owner. A dialog not built
    // yet opens nothing and leaves it empty.
    struct Seen {
        int16_t current_event = -1;
        std::string name;
        HWND owner = -1;
    };
    void watch_dialog(const std::string& templ, Seen& seen, int name_id = -1) {
        ws.on_dialog(templ, [&seen, name_id](HeadlessPlatform& p, HWND dlg) {
            seen = {scenario.current_event, name_id >= 0 ? p.text(dlg, name_id) : "", p.window(dlg)->owner};
        });
    }
};

TEST_F(ScenarioView, OpensWithTheScenarioInWordsUnderAHeaderThatNamesItsColumns) {
    const HWND view = open();
    EXPECT_EQ(ws.window(view)->template_name, "event_list");
    EXPECT_EQ(ws.title(view), "Scenario - small.ret");
    EXPECT_FALSE(ws.window(view)->close_box);
    const Control* list = ws.control(view, VIEW_LIST);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->notifies());
    EXPECT_TRUE(list->fixed_font);
    EXPECT_EQ(list->list.extent, 800);

    const Rows& lines = rows(view);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[INITIAL_RATES_LINE], " 61.0 Initial Rates  Tax=20.00% Inflation=3.00%");
    EXPECT_EQ(lines[WITHDRAWAL_ADJUST_LINE], "        This withdrawal will be adjusted each year by 3.00%");
    // The loop below uses index as the row of an event's first line, so it must have been set by
    // the filling of the list.
    for (int i : {WITHDRAWAL, GIFT, RATE_CHANGE}) EXPECT_NE(scenario.data[i].index, 1000);

    // The header is the shape of an event's first line: the age in five columns, a blank,
    // the description (the event's name), " - " and the event.
    ASSERT_EQ(list->spec.header.size(), 1u);
    // The header is cut at fixed places: 6 characters for the age, 11 for "Description", the rest
    // from 17. In a row the " - " follows the name instead: "Living costs" has 12 letters, so
    // there it starts at 6 + 12 = 18, and for "Gift" at 6 + 4 = 10.
    const std::string& header = list->spec.header[0];
    for (int i : {WITHDRAWAL, GIFT, RATE_CHANGE}) {
        const DATA& e = scenario.data[i];
        // The row comes from the event's own index, which skips the further lines of the
        // withdrawal: the gift is record 1 but its index is 4.
        const std::string& line = lines[static_cast<std::size_t>(e.index)];
        const std::string name = event_name(e);
        SCOPED_TRACE(line);
        EXPECT_EQ(header.substr(0, 6), "  Age ");
        EXPECT_EQ(line.substr(0, 6), cfmt("%5.1f ", e.start_age));
        EXPECT_EQ(header.substr(6, 11), "Description");
        EXPECT_EQ(line.substr(6, name.size()), name);
        EXPECT_EQ(header.substr(17), " - Event");
        EXPECT_EQ(line.substr(6 + name.size(), 3), " - ");
    }
}

TEST_F(ScenarioView, ShowsTheButtonsAndTheHintAndHasNoCloseBox) {
    // The template is checked as data, before a window is made from it, and in order: the position
    // of a control in the template counts as well as its id.
    const DialogTemplate& t = event_list_template();
    struct Expected {
        int id;
        ControlKind kind;
        const char* text;
    };
    const Expected expected[] = {
        {VIEW_LIST, ControlKind::ListBox, ""},         {-1, ControlKind::Static, "Double click an event to edit."},
        {VIEW_OK, ControlKind::DefButton, "&OK"},      {VIEW_EDIT, ControlKind::Button, "&EDIT"},
        {VIEW_DELETE, ControlKind::Button, "&DELETE"}, {VIEW_RUN, ControlKind::Button, "&RUN"},
        {VIEW_HELP, ControlKind::Button, "&HELP"}};
    // This must stop the test when the sizes differ, as the loop uses one index for both arrays.
    ASSERT_EQ(t.controls.size(), std::size(expected));
    for (std::size_t k = 0; k < t.controls.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(t.controls[k].id, expected[k].id);
        EXPECT_EQ(t.controls[k].kind, expected[k].kind);
        EXPECT_EQ(t.controls[k].text, expected[k].text);
    }

    // The close box and Escape do nothing: OK is the way out.
    const HWND view = open();
    EXPECT_FALSE(ws.close_window(view));
    // True here means that the key was handled and not that the view closed; the two checks after
    // it show that it is still up.
    EXPECT_TRUE(ws.cancel_key(view));
    EXPECT_TRUE(ws.IsWindow(view));
    EXPECT_EQ(planner.view_is_up, 1);
    EXPECT_TRUE(ws.press(view, VIEW_OK));
    EXPECT_FALSE(ws.IsWindow(view));
    EXPECT_EQ(planner.view_is_up, 0);
    // The handle goes back to 0 together with the flag, so that nothing is sent to a window that
    // is gone.
    EXPECT_EQ(planner.view_hDlg, 0);
}

TEST_F(ScenarioView, TheCaptionNamesTheScenarioFileWithoutItsDirectory) {
    struct Case {
        const char* szFName;
        const char* caption;
    };
    // Both kinds of slash end a directory, whatever system the test runs on, and an empty name
    // drops the " - " along with the name.
    for (const Case c : {Case{"small.ret", "Scenario - small.ret"}, Case{"./temp1.ret", "Scenario - temp1.ret"},
                         Case{"/home/pat/plans/retirement.ret", "Scenario - retirement.ret"},
                         Case{"E:\\RET\\OLD.RET", "Scenario - OLD.RET"}, Case{"", "Scenario"}}) {
        SCOPED_TRACE(c.szFName);
        planner.szFName = c.szFName;
        const HWND view = open();
        EXPECT_EQ(ws.title(view), c.caption);
        // The view has to be closed before the next case, since a request while it is open makes
        // no new window and would leave the old caption.
        ws.press(view, VIEW_OK);
    }
}

TEST_F(ScenarioView, WithoutEventsTheListIsEmptyAndEditAndDeleteDoNothing) {
    reset_program_state();
    const HWND view = open();
    EXPECT_TRUE(rows(view).empty()) << "not even the initial-rates line";
    const Plan before = scenario;
    const std::size_t dialogs_before = ws.dialogs_opened.size();
    EXPECT_TRUE(ws.press(view, VIEW_EDIT));
    EXPECT_TRUE(ws.press(view, VIEW_DELETE));
    EXPECT_TRUE(same_events(before, scenario));
    EXPECT_EQ(ws.dialogs_opened.size(), dialogs_before);
    EXPECT_TRUE(rows(view).empty());
    EXPECT_TRUE(ws.IsWindow(view));
}

TEST_F(ScenarioView, TheInitialRatesLineDeletesNothingAndOpensTheInitialValues) {
    const HWND view = open();
    const Rows lines = rows(view);
    const Plan before = scenario;
    ASSERT_TRUE(ws.select_row(view, VIEW_LIST, INITIAL_RATES_LINE));
    EXPECT_TRUE(ws.press(view, VIEW_DELETE));
    EXPECT_TRUE(same_events(before, scenario));
    EXPECT_EQ(rows(view), lines);

    // No selection deletes nothing either.
    ws.ListSetCurSel(view, VIEW_LIST, -1);
    EXPECT_TRUE(ws.press(view, VIEW_DELETE));
    EXPECT_TRUE(same_events(before, scenario));

    Seen seen;
    watch_dialog("initial", seen);
    ASSERT_TRUE(ws.double_click_row(view, VIEW_LIST, INITIAL_RATES_LINE));
    EXPECT_EQ(opened("initial"), 1);
    EXPECT_EQ(seen.owner, view);
    EXPECT_EQ(seen.current_event, 3);
    EXPECT_EQ(scenario.current_event, 3);
    EXPECT_EQ(rows(view), lines);
}

TEST_F(ScenarioView, EveryLineOfAnEventLeadsBackToThatEvent) {
    const HWND view = open();
    struct Case {
        int line;
        int event;
    };
    const Case cases[] = {{-1, -1},
                          {INITIAL_RATES_LINE, -1},
                          {WITHDRAWAL_LINE, WITHDRAWAL},
                          {WITHDRAWAL_ADJUST_LINE, WITHDRAWAL},
                          {WITHDRAWAL_INFLATION_LINE, WITHDRAWAL},
                          {GIFT_LINE, GIFT},
                          {RATE_CHANGE_LINE, RATE_CHANGE}};
    std::vector<std::string> shown;  // the name of the event each line belongs to
    for (const Case c : cases) {
        EXPECT_EQ(event_of_line(c.line), c.event) << c.line;
        shown.push_back(c.event >= 0 ? event_name(scenario.data[c.event]) : "");
    }

    // A run puts the events in the order of their kinds while the view stays open (the
    // bar's Run); each line still leads to the event it shows.
    sort_by_type(scenario);
    ASSERT_EQ(scenario.data[0].type, EVENT_RATE_CHANGE);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const int i = event_of_line(cases[k].line);
        EXPECT_EQ(i >= 0 ? event_name(scenario.data[i]) : "", shown[k]) << cases[k].line;
    }
    ASSERT_TRUE(ws.select_row(view, VIEW_LIST, GIFT_LINE));
    ASSERT_TRUE(ws.press(view, VIEW_DELETE));
    ASSERT_EQ(scenario.current_event, 2);
    for (int i = 0; i < 2; ++i) EXPECT_NE(event_name(scenario.data[i]), "Gift");

    // An event of a kind this planner does not describe has no line and takes none.
    scenario = Plan{};
    init_all(scenario);
    test::add_event(EVENT_DEPOSIT, "First", 40, 40).once = 1;
    test::add_event(9, "Unknown", 45, 45);
    test::add_event(EVENT_DEPOSIT, "Last", 50, 50).once = 1;
    refill_view();
    ASSERT_EQ(rows(view).size(), 3u);
    EXPECT_EQ(event_of_line(1), 0);
    EXPECT_EQ(event_of_line(2), 2);
}

// DELETE asks first, naming the event; No keeps it, Yes deletes it.
TEST_F(ScenarioView, DeleteAsksFirstNamingTheEvent) {
    const HWND view = open();
    const Rows lines = rows(view);
    ws.answers = {IDNO, IDYES};
    ASSERT_TRUE(ws.select_row(view, VIEW_LIST, GIFT_LINE));
    ASSERT_TRUE(ws.press(view, VIEW_DELETE));
    EXPECT_EQ(scenario.current_event, 3) << "No keeps it";
    EXPECT_EQ(rows(view), lines);
    ASSERT_TRUE(ws.select_row(view, VIEW_LIST, GIFT_LINE));
    ASSERT_TRUE(ws.press(view, VIEW_DELETE));
    EXPECT_EQ(scenario.current_event, 2) << "Yes deletes it";
    ASSERT_EQ(ws.messages.size(), 2u);
    for (const ShownMessage& m : ws.messages) {
        EXPECT_EQ(m.text, "Delete the event \"Gift\" at age 63.0?");
        EXPECT_EQ(m.caption, "Delete Event");
        EXPECT_EQ(m.style, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(m.owner, view);
    }

    // One without a name is named by its age.
    scenario = Plan{};
    init_all();
    test::add_event(EVENT_DEPOSIT, "", 40, 40).once = 1;
    refill_view();
    ws.messages.clear();
    ws.answers = {IDNO};
    ASSERT_TRUE(ws.select_row(view, VIEW_LIST, 1));
    ASSERT_TRUE(ws.press(view, VIEW_DELETE));
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, "Delete the event at age 40.0?");
    EXPECT_EQ(scenario.current_event, 1);
}

TEST_F(ScenarioView, AfterARunDescribedTheScenarioIntoAFileALineStillLeadsToItsEvent) {
    const HWND view = open();
    const Rows lines = rows(view);
    // What a printing run (Print Schedule of the menu) does while the view stays open.
    sort_by_type(scenario);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    fill_list(scenario, 0, file);
    std::fclose(file);
    ASSERT_EQ(scenario.data[0].index, 0);

    ASSERT_TRUE(ws.select_row(view, VIEW_LIST, GIFT_LINE));
    ASSERT_TRUE(ws.press(view, VIEW_DELETE));
    ASSERT_EQ(scenario.current_event, 2);
    for (int i = 0; i < 2; ++i) EXPECT_NE(event_name(scenario.data[i]), "Gift") << i;
    Rows without_gift = lines;
    without_gift.erase(without_gift.begin() + GIFT_LINE);
    EXPECT_EQ(rows(view), without_gift);
}

TEST_F(ScenarioView, EditingTheAdjustLineOfAWithdrawalOpensThatWithdrawal) {
    const HWND view = open();
    const Rows lines = rows(view);
    Seen seen;
    watch_dialog("withdrawal", seen, WITH_NAME);
    ws.BringWindowToTop(ws.make_dialog({}));
    for (int press_edit : {0, 1}) {
        SCOPED_TRACE(press_edit);
        if (press_edit) {
            ASSERT_TRUE(ws.select_row(view, VIEW_LIST, WITHDRAWAL_ADJUST_LINE));
            ASSERT_TRUE(ws.press(view, VIEW_EDIT));
        } else {
            ASSERT_TRUE(ws.double_click_row(view, VIEW_LIST, WITHDRAWAL_ADJUST_LINE));
        }
        // The withdrawal dialog edits a copy of record WITHDRAWAL; the count stays.
        EXPECT_EQ(seen.name, event_name(scenario.data[WITHDRAWAL]));
        EXPECT_EQ(seen.current_event, 3);
        EXPECT_EQ(seen.owner, view);
        watch_dialog("withdrawal", seen, WITH_NAME);
        EXPECT_EQ(scenario.current_event, 3);
        EXPECT_EQ(rows(view), lines);
        EXPECT_EQ(ws.windows().front(), view) << "the view comes to the top";
    }
    // A single click selects and edits nothing.
    const std::size_t dialogs_before = ws.dialogs_opened.size();
    ASSERT_TRUE(ws.select_row(view, VIEW_LIST, GIFT_LINE));
    EXPECT_EQ(ws.dialogs_opened.size(), dialogs_before);
}

// The withdrawal dialog edits a copy of the event, which OK puts back in its place; the
// other events and the count stay as they were, and the view shows the change.
TEST_F(ScenarioView, EditingAWithdrawalChangesThatEventOnly) {
    const HWND view = open();
    const Rows lines = rows(view);
    const Plan before = scenario;
    bool a_copy = false;
    ws.on_dialog("withdrawal", [&](HeadlessPlatform& p, HWND dlg) {
        a_copy = open_event_record() != &scenario.data[WITHDRAWAL] &&
                 std::memcmp(open_event_record(), &scenario.data[WITHDRAWAL], sizeof(DATA)) == 0;
        p.type_text(dlg, WITH_AMOUNT, "12345");
        p.press(dlg, WITH_OK);
    });
    ASSERT_TRUE(ws.double_click_row(view, VIEW_LIST, WITHDRAWAL_ADJUST_LINE));
    EXPECT_TRUE(a_copy);
    EXPECT_EQ(scenario.current_event, 3);
    EXPECT_EQ(scenario.data[WITHDRAWAL].amount, 12345.0f);
    DATA expected = before.data[WITHDRAWAL];
    expected.amount = 12345.0f;
    EXPECT_EQ(std::memcmp(&scenario.data[WITHDRAWAL], &expected, sizeof expected), 0);
    for (int i : {GIFT, RATE_CHANGE}) EXPECT_EQ(std::memcmp(&scenario.data[i], &before.data[i], sizeof(DATA)), 0) << i;
    ASSERT_EQ(rows(view).size(), lines.size());
    EXPECT_NE(rows(view)[WITHDRAWAL_LINE].find("$12,345.00"), std::string::npos) << rows(view)[WITHDRAWAL_LINE];
    for (int line : {GIFT_LINE, RATE_CHANGE_LINE}) EXPECT_EQ(rows(view)[line], lines[line]);
}

// New (or Open) while an event of the view is edited: the edited record must not come
// back into the new scenario.
TEST_F(ScenarioView, AnEditThatOutlivesNewLeavesTheNewScenarioAlone) {
    const HWND view = open();
    ws.on_dialog("withdrawal", [](HeadlessPlatform& p, HWND dlg) {
        scenario.current_event = 0;  // what New does
        init_all();
        const Plan fresh = scenario;
        p.press(dlg, WITH_OK);
        EXPECT_TRUE(p.ended(dlg));
        EXPECT_EQ(std::memcmp(&scenario.data[WITHDRAWAL], &fresh.data[WITHDRAWAL], sizeof(DATA)), 0);
    });
    ASSERT_TRUE(ws.double_click_row(view, VIEW_LIST, WITHDRAWAL_LINE));
    EXPECT_EQ(scenario.current_event, 0);
}

// A run while an event is edited (the event bar's Run, Print Schedule: the view stays open)
// sorts the events by kind: OK stores into the event edited, wherever it stands then.
TEST_F(ScenarioView, AnEditAcrossARunGoesToItsEventWhereverTheRunPutIt) {
    const HWND view = open();
    const Plan before = scenario;
    ws.on_dialog("withdrawal", [](HeadlessPlatform& p, HWND dlg) {
        p.type_text(dlg, WITH_AMOUNT, "12345");
        do_vazaru(0);
        ASSERT_NE(scenario.data[WITHDRAWAL].type, EVENT_WITHDRAWAL) << "the run moved it";
        p.press(dlg, WITH_OK);
    });
    ASSERT_TRUE(ws.double_click_row(view, VIEW_LIST, WITHDRAWAL_LINE));
    ASSERT_EQ(scenario.current_event, 3);
    sort_data(scenario);
    DATA expected = before.data[WITHDRAWAL];
    expected.amount = 12345.0f;
    EXPECT_TRUE(same_event(scenario.data[WITHDRAWAL], expected));
    for (int i : {GIFT, RATE_CHANGE}) EXPECT_TRUE(same_event(scenario.data[i], before.data[i])) << i;
}

TEST_F(ScenarioView, WhileAnEventIsEditedAddingAnotherOpensNothing) {
    const HWND view = open();
    const Plan before = scenario;
    ws.on_dialog("withdrawal", [&](HeadlessPlatform& p, HWND dlg) {
        open_then_refresh_view(DoIncoDlg, 0);  // the menu's Add Event, Deposit
        EXPECT_EQ(opened("income"), 0);
        EXPECT_EQ(p.windows().front(), dlg) << "the edit comes to the front";
    });
    ASSERT_TRUE(ws.double_click_row(view, VIEW_LIST, WITHDRAWAL_LINE));
    EXPECT_TRUE(same_events(scenario, before));
}

// The view is opened anew after every event dialog (sorted and filled again): it keeps
// the place and size the person gave it, whatever the dialog's answer.
TEST_F(ScenarioView, AfterAnEventDialogTheViewKeepsThePlaceAndSizeTheUserGaveIt) {
    const HWND view = open();
    const Rect given{40, 120, 1040, 720};
    ws.moved_to(view, given, 996, 570, Point{42, 148}, true);
    ws.on_dialog("withdrawal", [](HeadlessPlatform& p, HWND dlg) { p.cancel_key(dlg); });
    open_then_refresh_view(DoWithDlg, 0);
    ASSERT_EQ(planner.view_is_up, 1);
    ASSERT_NE(planner.view_hDlg, view);
    EXPECT_EQ(ws.GetWindowRect(planner.view_hDlg), given);
    EXPECT_EQ(ws.GetClientRect(planner.view_hDlg), (Rect{0, 0, 996, 570}));
}

TEST_F(ScenarioView, EditingTheRateChangeChangesItInPlaceAndItsLineWithIt) {
    const HWND view = open();
    // A copy of the rows, in which one line is replaced further down; the comparison of the whole
    // list then shows that the others stayed.
    Rows expected = rows(view);
    ws.on_dialog("fundamentals", [view](HeadlessPlatform& p, HWND dlg) {
        EXPECT_EQ(p.window(dlg)->owner, view);
        // The rate change's own 15.00 and not the 20.00 of the initial rates in row 0, which shows
        // that the dialog was loaded from the record.
        EXPECT_EQ(p.text(dlg, FUND_TAX_RATE), "15.00 ") << "its own tax rate";
        p.type_text(dlg, FUND_TAX_RATE, "12");
        p.press(dlg, FUND_OK);
        EXPECT_TRUE(p.ended(dlg));
    });
    ASSERT_TRUE(ws.double_click_row(view, VIEW_LIST, RATE_CHANGE_LINE));
    EXPECT_EQ(scenario.current_event, 3) << "no event added";
    const DATA& d = scenario.data[RATE_CHANGE];
    EXPECT_EQ(d.type, EVENT_RATE_CHANGE);
    EXPECT_EQ(event_name(d), "Lower taxes");
    EXPECT_EQ(new_tax_rate(d), 12.0f);
    // Record 3 is the first one behind the three events; a dialog that added instead of editing
    // would have filled it.
    EXPECT_EQ(scenario.data[3].type, 0);
    expected[RATE_CHANGE_LINE] = " 65.0 Lower taxes - Rate Change:  Tax=12.00%  ";
    EXPECT_EQ(rows(view), expected);
}

TEST_F(ScenarioView, DeletingAnEventMovesTheLaterOnesDownAndClearsTheFreedRecord) {
    const HWND view = open();
    const DATA rate_change = scenario.data[RATE_CHANGE];
    ASSERT_TRUE(ws.select_row(view, VIEW_LIST, GIFT_LINE));
    ASSERT_TRUE(ws.press(view, VIEW_DELETE));
    EXPECT_EQ(scenario.current_event, 2);
    EXPECT_EQ(event_name(scenario.data[GIFT]), event_name(rate_change));
    EXPECT_EQ(scenario.data[GIFT].amount, rate_change.amount);
    EXPECT_EQ(scenario.data[2].type, 0);
    EXPECT_EQ(event_name(scenario.data[2]), "");
    ASSERT_EQ(rows(view).size(), 5u);
    EXPECT_EQ(rows(view)[4].substr(0, 17), " 65.0 Lower taxes");

    // The only event left: the list empties and record 0 is cleared.
    scenario = Plan{};
    init_all(scenario);
    test::add_event(EVENT_WITHDRAWAL, "Living costs", 61, 69).amount = 30000;
    refill_view();
    ASSERT_EQ(rows(view).size(), 2u);
    ASSERT_TRUE(ws.select_row(view, VIEW_LIST, 1));
    ASSERT_TRUE(ws.press(view, VIEW_DELETE));
    EXPECT_TRUE(rows(view).empty());
    EXPECT_EQ(scenario.current_event, 0);
    EXPECT_EQ(scenario.data[0].type, 0);
    EXPECT_EQ(scenario.data[0].amount, 0.0f);
    EXPECT_EQ(scenario.data[0].start_age, 0.0f);
    EXPECT_EQ(event_name(scenario.data[0]), "");
}

TEST_F(ScenarioView, ASecondRequestSortsTheEventsAndBringsTheOpenViewToTheTop) {
    const HWND view = open();
    ws.BringWindowToTop(ws.make_dialog({}));
    // Puts the rate change first, out of the order of ages, so that the second request has
    // something to sort.
    std::swap(scenario.data[0], scenario.data[2]);
    // The result is 0 because no new window is made; the open one is to be found in
    // planner.view_hDlg.
    EXPECT_EQ(DoViewDlg(0), 0);
    EXPECT_EQ(ws.windows().front(), view);
    EXPECT_EQ(opened("event_list"), 1);
    EXPECT_EQ(event_name(scenario.data[0]), "Living costs") << "sorted by age";
    EXPECT_EQ(planner.view_hDlg, view);
}

TEST_F(ScenarioView, OpenedFromTheEventBarItClosesWithTheBar) {
    HWND view = 0;
    // The handler runs inside DoEventDlg(), so the view is opened and the bar closed before that
    // call returns. The handle is kept outside to be checked afterwards.
    ws.on_dialog("events", [&](HeadlessPlatform& p, HWND bar) {
        ASSERT_TRUE(p.press(bar, EB_VIEW));
        view = planner.view_hDlg;
        ASSERT_TRUE(p.IsWindow(view));
        // The view belongs to the bar, and so it has to go when the bar does, without its own OK
        // being pressed.
        EXPECT_EQ(p.window(view)->owner, bar);
        EXPECT_EQ(planner.view_is_up, 1);
        p.press(bar, EB_OK);
    });
    DoEventDlg(0);
    EXPECT_FALSE(ws.IsWindow(view));
    EXPECT_EQ(planner.view_is_up, 0);
    // Were the flag or the handle left over from the closed view, the next request would try to
    // raise a window that is gone.
    EXPECT_EQ(planner.view_hDlg, 0);
    // The next request opens a new one.
    EXPECT_NE(DoViewDlg(0), 0);
    EXPECT_EQ(opened("event_list"), 2);
}

TEST_F(ScenarioView, RunOpensTheScheduleAndTheListIsFilledAnewWhenItCloses) {
    const HWND view = open();
    ws.on_dialog("schedule", [view](HeadlessPlatform& p, HWND dlg) {
        EXPECT_EQ(p.window(dlg)->owner, view);
        EXPECT_GT(p.rows(dlg, SCHEDULE_LIST).size(), 10u) << "the plan was run";
        // The withdrawal is looked up by type because the run has put the events in another order,
        // where the index WITHDRAWAL need not fit. The name is changed directly in the record, so
        // the view can show it only after a new fill.
        for (DATA& e : scenario.data)  // so that the new fill shows
            if (e.type == EVENT_WITHDRAWAL) std::strcpy(e.name, "Renamed");
        p.press(dlg, SCHEDULE_EDIT_SCENARIO);  // leaves without refilling the view
    });
    ASSERT_TRUE(ws.press(view, VIEW_RUN));
    EXPECT_EQ(opened("schedule"), 1);
    // Choosing to edit the scenario from the schedule sets this flag, and the view's OK looks at
    // it below.
    EXPECT_EQ(planner.run_again, 1);
    EXPECT_NE(
        std::find(rows(view).begin(), rows(view).end(), " 61.0 Renamed - Withdraw $30,000.00/yr. until age 69.00."),
        rows(view).end());
    EXPECT_EQ(rows(view).front(), " 61.0 Initial Rates  Tax=20.00% Inflation=3.00%") << "in the order of ages again";

    // While the user asked to edit and run again, OK runs again; after that it closes.
    ws.on_dialog("schedule", [](HeadlessPlatform& p, HWND dlg) { p.press(dlg, SCHEDULE_OK); });
    // With run_again at 1 the first OK opens the schedule a second time and leaves the view up.
    // Closing that schedule with its own OK leaves the flag at 0, so the second OK closes the
    // view.
    ASSERT_TRUE(ws.press(view, VIEW_OK));
    EXPECT_EQ(opened("schedule"), 2);
    EXPECT_TRUE(ws.IsWindow(view));
    EXPECT_EQ(planner.run_again, 0);
    ASSERT_TRUE(ws.press(view, VIEW_OK));
    EXPECT_FALSE(ws.IsWindow(view));
    EXPECT_EQ(planner.view_is_up, 0);
}

TEST_F(ScenarioView, HelpAsksForItsTopic) {
    const HWND view = open();
    ASSERT_TRUE(ws.press(view, VIEW_HELP));
    ASSERT_EQ(ws.help_requests.size(), 1u);
    EXPECT_EQ(ws.help_requests[0].owner, view);
    EXPECT_EQ(ws.help_requests[0].file, "./finance.hlp");
    EXPECT_EQ(ws.help_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(ws.help_requests[0].data, 514u);
    // The number in the request and the page must stay paired: 514 has to lead to the page about
    // this view.
    EXPECT_EQ(help_topic_text(ws.help_requests[0]), "scenario-view.html");
}

}  // namespace
}  // namespace qm
