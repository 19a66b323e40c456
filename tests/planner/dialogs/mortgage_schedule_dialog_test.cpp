// The mortgage schedule through the scripted window system: opened from the mortgage
// dialog's SCHEDULE on the figures just checked, its list under the column header, its
// help and the ways out.
#include "planner/dialogs/mortgage_schedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "help_request.h"
#include "planner/calculators/amortisation.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/dialogs/mortgage_dialog.h"
#include "planner/model/state.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "typed_fields.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// 200000 with 20000 down at 6 per cent over 30 years from 30, paid off at the term's end.
const Typed HOUSE = {{MORT_NAME, "House"},     {MORT_START_AGE, "30"},       {MORT_PAYOFF_AGE, "60"},
                     {MORT_RATE, "6"},         {MORT_AMOUNT, "200000"},      {MORT_TAXES, "0"},
                     {MORT_CLOSING, "0"},      {MORT_DOWN_PAYMENT, "20000"}, {MORT_YEARS, "30"},
                     {MORT_APPRECIATION, "0"}, {MORT_SELL_AGE, "0"}};

class MortgageScheduleDialog : public CleanState {
protected:
    using User = std::function<void(HeadlessPlatform&, HWND)>;

    // A new mortgage typed into the mortgage dialog, then SCHEDULE; `user` acts on the schedule.
    void schedule_of(const Typed& typed, const User& user) {
        ws.on_dialog("mortgage", [&](HeadlessPlatform& p, HWND h) {
            mortgage = h;
            type_all(p, h, typed);
            p.press(h, MORT_SCHEDULE);
            p.press(h, MORT_CANCEL);
        });
        ws.on_dialog("moschedule", [&](HeadlessPlatform& p, HWND h) {
            schedule = h;
            user(p, h);
        });
        DoMortDlg(0);
    }
    const std::vector<std::string>& rows() const { return ws.rows(schedule, MOSCHED_LIST); }

    HeadlessPlatform ws;
    HWND mortgage = 0;
    HWND schedule = 0;
};

TEST_F(MortgageScheduleDialog, ScheduleFromTheMortgageDialogListsTheMortgageYearByYear) {
    DATA listed;
    schedule_of(HOUSE, [&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(planner.mosched_hDlg, h);
        EXPECT_EQ(p.title(h), "Mortgage Schedule");
        EXPECT_EQ(p.any_window(h)->owner, mortgage);
        listed = *open_event_record();
        p.press(h, MOSCHED_OK);
        EXPECT_TRUE(p.ended(h));
    });
    ASSERT_NE(schedule, 0);
    EXPECT_EQ(planner.mosched_hDlg, 0);
    EXPECT_EQ(listed.amount, 200000.0f) << "the figures SCHEDULE checked";
    EXPECT_EQ(listed.last_period, 360) << "the totals are the record's";
    EXPECT_NEAR(listed.principal, 180000.0f, 1.0f);
    EXPECT_EQ(rows(), amortisation_schedule(listed));
    ASSERT_EQ(rows().size(), 30u + 4u);
    EXPECT_EQ(rows()[0].substr(0, 8), "      30");
    EXPECT_EQ(rows()[29].substr(0, 8), "      59");
    EXPECT_EQ(rows()[30], "        Loan Amount =  180000.00");
    EXPECT_EQ(rows()[32], "    Monthly Payment =    1079.19");
    EXPECT_EQ(scenario.data[0].last_period, 0) << "the mortgage's Cancel put the record back";
}

TEST_F(MortgageScheduleDialog, ItsListIsInTheFixedPitchFontUnderATwoLineHeaderOfTheColumnTitles) {
    schedule_of(HOUSE, [](HeadlessPlatform& p, HWND h) {
        const Control* list = p.control(h, MOSCHED_LIST);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->spec.kind, ControlKind::ListBox);
        EXPECT_TRUE(list->fixed_font);
        // The titles in two lines; the Qt test sees them line up with the rows.
        const std::vector<std::string>& header = list->spec.header;
        ASSERT_EQ(header.size(), 2u);
        EXPECT_EQ(words(header[0]), (std::vector<std::string>{"Total", "Total", "Total"})) << "nothing else";
        EXPECT_EQ(words(header[1]), (std::vector<std::string>{"Age", "Principal", "Interest", "Principal", "Interest",
                                                              "Payment", "Equity"}));
        EXPECT_EQ(p.control(h, MOSCHED_OK)->text, "&OK");
        EXPECT_EQ(p.control(h, MOSCHED_OK)->spec.kind, ControlKind::DefButton);
        EXPECT_EQ(p.control(h, MOSCHED_HELP)->text, "&HELP");
        p.press(h, MOSCHED_OK);
    });
}

// The schedule has no topic of its own: the mortgage's explains its figures.
TEST_F(MortgageScheduleDialog, HelpShowsTheMortgagesTopicAndTheScheduleStays) {
    schedule_of(HOUSE, [](HeadlessPlatform& p, HWND h) {
        p.press(h, MOSCHED_HELP);
        EXPECT_FALSE(p.ended(h));
        p.press(h, MOSCHED_OK);
    });
    expect_help_topic(ws, schedule, 259);
}

TEST_F(MortgageScheduleDialog, EscapeAndTheCloseBoxCloseIt) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        reset_program_state();
        schedule_of(HOUSE, [&](HeadlessPlatform& p, HWND h) {
            if (escape)
                p.cancel_key(h);
            else
                p.close_window(h);
            EXPECT_TRUE(p.ended(h));
        });
        EXPECT_EQ(planner.mosched_hDlg, 0);
    }
}

// A mortgage dialog accepts a down payment equal to the amount: nothing is financed, and
// nothing listed.
TEST_F(MortgageScheduleDialog, NothingFinancedListsNothing) {
    schedule_of(with(HOUSE, MORT_DOWN_PAYMENT, "200000"), [](HeadlessPlatform& p, HWND h) { p.press(h, MOSCHED_OK); });
    ASSERT_NE(schedule, 0);
    EXPECT_TRUE(rows().empty());
}

// The mortgage dialog refuses a rate of 0, but a scenario file may hold one; its payment
// would be 0/0.
TEST_F(MortgageScheduleDialog, ARateOfZeroListsNothing) {
    DATA& d = add_event(EVENT_MORTGAGE, "Free", 30, 60);
    d.amount = 100000;
    d.no_years = 30;
    ws.on_dialog("moschedule", [&](HeadlessPlatform& p, HWND h) {
        schedule = h;
        p.press(h, MOSCHED_OK);
    });
    EXPECT_EQ(DoMoScheDlg(0, d), 1);
    ASSERT_NE(schedule, 0);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(scenario.data[0].last_period, 0);
}

}  // namespace
}  // namespace qm::test
