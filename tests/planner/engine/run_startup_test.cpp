/*
 * Checks what a run does before its first year: the birthday fraction added to the current age,
 * the order of the events, the starting balances, the random rates and the question for a start
 * age. The first group of tests sets the clock or the seed and calls the helpers directly or
 * through a short run. The StartAgePrompt group adds an event at age 0, which makes the current
 * age unusable, and then answers the question through a scripted dialog, a given age or not at
 * all. Only a run that got an age may replace the plot file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "common/base/rand15.h"
#include "engine_fixture.h"
#include "planner/engine/run_startup.h"
#include "planner/engine/start_age_dialog.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"
#include "support/open_plan_run.h"

namespace qm::test {
namespace {

using RunStartup = EngineTest;

TEST_F(RunStartup, BirthdayFractionCountsDaysSinceTheLastBirthday) {
    struct Case {
        int b_mon, b_day, month, day, days;
    };
    // In 2001, from 18 November to 10 January is 12 + 31 + 10 = 53 days, and from 15 January to 10
    // March 16 + 28 + 10 = 54. The day before a birthday gives 364.
    const Case cases[] = {
        {11, 18, 11, 18, 0},
        {11, 18, 11, 20, 2},
        {11, 18, 11, 17, 364},
        {11, 18, 1, 10, 53},
        {1, 15, 3, 10, 54},
        {12, 31, 12, 30, 364},
        {1, 1, 12, 31, 364},
        // Outside the calendar, or a day its month does not have: no fraction.
        {0, 0, 3, 10, 0},
        {13, 5, 3, 10, 0},
        {5, 0, 3, 10, 0},
        {5, 32, 3, 10, 0},
        {2, 31, 3, 1, 0},
    };
    for (const Case& c : cases) {
        planner.b_mon = static_cast<int16_t>(c.b_mon);
        planner.b_day = static_cast<int16_t>(c.b_day);
        const FixedClockInstall today(LocalTime{2001, c.month, c.day, 9, 0, 0});
        // Compared exactly, so the expected value is divided as a double and then rounded to
        // float; dividing in float could differ in the last bit.
        EXPECT_EQ(getdateper(local_now(), planner.b_mon, planner.b_day), static_cast<float>(c.days / 365.0))
            << "birthday " << c.b_mon << "/" << c.b_day << " on " << c.month << "/" << c.day;
    }
}

TEST_F(RunStartup, FractionJoinsTheCurrentAgeUnlessItIsKeptWhole) {
    // The typed .9 is dropped: 45.9 becomes 45 plus 2/365, about 45.005.
    ages(45.9f, 50);
    const FixedClockInstall two_days_after_the_birthday(LocalTime{2001, 11, 20, 9, 0, 0});
    run_list();
    EXPECT_EQ(scenario.initial_values.age_now, 45 + static_cast<float>(2 / 365.0));
    EXPECT_EQ(run.age_start, 45);

    // The second run starts from the age the first one stored, fraction included, and must bring
    // it back to a whole 45.
    scenario.initial_values.magic_stuff = 1;
    run_list();
    EXPECT_EQ(scenario.initial_values.age_now, 45);
}

TEST_F(RunStartup, RandomRatesStepByWholePointsAboveTheLowerBound) {
    struct Case {
        float min, max;
        std::set<float> values;
    };
    std::set<float> minus10to20;
    for (int v = -10; v <= 20; ++v) minus10to20.insert(static_cast<float>(v));
    const Case cases[] = {
        {2.5f, 7.5f, {2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f}},
        {-10, 20, minus10to20},
        {3, 3, {3}},
        {5, 2, {5, 4}},
    };
    window_random = Rand15(7);
    for (const Case& c : cases) {
        std::set<float> seen;
        // With 31 values at most, 20000 draws give each about 645 chances, so a missing one would
        // stand out. Comparing sets also catches a value that should not occur.
        for (int k = 0; k < 20000; ++k) seen.insert(get_random(window_random, c.min, c.max));
        EXPECT_EQ(seen, c.values) << c.min << " to " << c.max;
    }
}

// Rate changes come first, then deposits, then withdrawals. Within a kind the start age decides,
// so w35 passes w40, while d40 and d40b share an age and keep the order in which they were added.
TEST_F(RunStartup, EventsAreOrderedByKindThenStartAgeKeepingTies) {
    add_event(EVENT_WITHDRAWAL, "w40", 40, 40);
    add_event(EVENT_DEPOSIT, "d40", 40, 40);
    add_event(EVENT_WITHDRAWAL, "w35", 35, 35);
    add_event(EVENT_DEPOSIT, "d40b", 40, 40);
    add_event(EVENT_RATE_CHANGE, "r60", 60, 60);
    sort_by_type(scenario);
    std::vector<std::string> order;
    for (int i = 0; i < scenario.current_event; ++i) order.push_back(scenario.data[i].name);
    EXPECT_EQ(order, (std::vector<std::string>{"r60", "d40", "d40b", "w35", "w40"}));
}

TEST_F(RunStartup, StartingBalancesReplaceSavingsAndAddToEquityAndAssets) {
    add_account("Inv", ACC_INVESTMENT, 100, 1);
    add_account("Home", ACC_EQUITY, 200, 2);
    // The values left over from before tell the two rules apart: savings go from 7 to 100, but
    // equity becomes 50 + 200 = 250. The 9s in the account must give way to its starting amount
    // and rate.
    run.i_savings = 7;
    run.equity = 50;
    account(0).currentamt = 9;
    account(0).currentrate = 9;
    init_initials(projection());
    EXPECT_EQ(run.i_savings, 100);
    EXPECT_EQ(run.equity, 250);
    EXPECT_EQ(account(0).currentamt, 100);
    EXPECT_EQ(account(0).currentrate, 1);
}

// The current age cannot be used when an event starts at 0: the run asks for one.
class StartAgePrompt : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so that the ages and the event are added to the state it
        // leaves.
        EngineTest::SetUp();
        ages(30, 84);
        add_event(EVENT_DEPOSIT, "Gift", 0, 0).amount = 10;
    }
};

TEST_F(StartAgePrompt, RefusesAgesOutsideOneToHundredTwentyAndTakesWholeYears) {
    EXPECT_TRUE(start_age_prompt_needed(scenario));
    std::string shown;
    // The script must be in place before the run starts, since it plays while the dialog is open.
    // A refused entry leaves the dialog open for the next try and adds one message, three in all.
    fake.on_dialog("start_age", [&](HeadlessPlatform& f, HWND h) {
        shown = f.text(h, 101);
        for (const char* typed : {"0", "121", "abc"}) {
            f.set_text(h, 101, typed);
            f.press(h, 102);
            EXPECT_FALSE(f.ended(h)) << typed;
        }
        f.set_text(h, 101, "45.7");
        f.press(h, 102);
        EXPECT_TRUE(f.ended(h));
    });
    const auto rows = run_list();
    EXPECT_EQ(shown, "0.00  ");
    ASSERT_EQ(fake.messages.size(), 3u);
    for (const auto& m : fake.messages) {
        EXPECT_EQ(m.text, "This age must be between 1.0 and 120.0.");
        EXPECT_EQ(m.caption, "START AGE ERROR");
        EXPECT_EQ(m.style, MB_OK | MB_ICONHAND);
    }
    EXPECT_EQ(scenario.initial_values.age_now, 45);
    EXPECT_EQ(row_ages(rows).front(), "45.0  ");
    // The number of points: 45 to 84 is 40 ages, so the event at 0 adds no earlier years.
    EXPECT_EQ(read_lines("plotinf.tmp")[4], "40.00");
}

TEST_F(StartAgePrompt, AcceptsBothBounds) {
    for (const char* typed : {"1", "120"}) {
        fake.on_dialog("start_age", [typed](HeadlessPlatform& f, HWND h) {
            f.set_text(h, 101, typed);
            f.press(h, 102);
        });
        // The answer of the pass before was stored as the current age, so it is set back to 30.
        scenario.initial_values.age_now = 30;
        fake.ListResetContent(dlg, 101);
        run_list();
        EXPECT_EQ(run.age_now, std::stof(typed));
    }
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(StartAgePrompt, UnansweredPromptStopsTheRun) {
    // No script answers the dialog this time. The old text in the file shows whether the stopped
    // run touched it.
    std::ofstream("plotinf.tmp") << "stale\n";
    EXPECT_EQ(do_vazaru(dlg), 0);
    EXPECT_EQ(fake.dialogs_opened, std::vector<std::string>{"start_age"});
    EXPECT_EQ(scenario.initial_values.age_now, 30);
    // The plot file of a run that stopped never replaces the last one.
    EXPECT_EQ(read_lines("plotinf.tmp"), std::vector<std::string>{"stale"});
}

// The command line knows its start age before the run: no dialog opens.
TEST_F(StartAgePrompt, AGivenStartAgeAnswersWithoutTheDialog) {
    // Cut to 45, just as an age typed into the dialog is.
    GivenStartAge given(45.7f);
    ListSink rows(dlg);
    EXPECT_EQ(run_open_plan(dlg, rows, given), 1);
    EXPECT_TRUE(fake.dialogs_opened.empty());
    EXPECT_EQ(scenario.initial_values.age_now, 45);
    EXPECT_EQ(row_ages(fake.rows(dlg, SCHEDULE_LIST)).front(), "45.0  ");

    // The first run stored 45 as the current age; setting 30 again makes the plan need an answer
    // once more.
    scenario.initial_values.age_now = 30;
    const std::vector<std::string> complete = read_lines("plotinf.tmp");
    GivenStartAge none(std::nullopt);
    EXPECT_EQ(run_open_plan(dlg, rows, none), 0);
    EXPECT_TRUE(fake.dialogs_opened.empty());
    EXPECT_EQ(scenario.initial_values.age_now, 30);
    EXPECT_EQ(read_lines("plotinf.tmp"), complete) << "the complete run's plot file stays";
    EXPECT_EQ(complete.back(), "899");
}

TEST_F(StartAgePrompt, NotNeededForAUsableAge) {
    // The first event is the Gift at 0; moved to 20, it no longer makes the age of 30 unusable.
    scenario.data[0].start_age = 20;
    EXPECT_FALSE(start_age_prompt_needed(scenario));
    // A current age beyond the end age starts the run at the end age.
    ages(90, 84);
    EXPECT_FALSE(start_age_prompt_needed(scenario));
    // An age of 0 needs the question even though the event now starts at 20.
    ages(0, 84);
    EXPECT_TRUE(start_age_prompt_needed(scenario));
}

}  // namespace
}  // namespace qm::test
