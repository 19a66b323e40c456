// The inflation calculator through the scripted window system: what it shows, the order
// of its checks with their warnings, the values it keeps between openings, and the ways
// out of it.
#include "planner/dialogs/inflation_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/records_io.h"
#include "planner/model/state.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "typed_fields.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

// The valid entry that the cases vary. Ten years at 4 percent turn 1000 into 1000 * 1.04^10 =
// 1480.24, which is why that figure comes back in several tests.
const Typed EXAMPLE = {{INF_START_AGE, "30"}, {INF_END_AGE, "40"}, {INF_RATE, "4"}, {INF_AMOUNT, "1000"}};

// One HeadlessPlatform serves the whole test, so its messages pile up over several openings until
// they are cleared, and dlg names the dialog opened last. The calculator's values live in the
// global planner and carry from one opening to the next unless reset_program_state() is called in
// between.
class InflationDialog : public CleanState {
protected:
    using User = std::function<void(HeadlessPlatform&, HWND)>;

    // The script has to be registered before DoInfDlg runs, because it plays the user while that
    // call is still in progress. The result is the dialog's own return code.
    int16_t open(const User& user) {
        // The lambda holds its own copy of user, so nothing registered with ws refers to the
        // caller's temporary once open() has returned.
        ws.on_dialog("inflate", [this, user](HeadlessPlatform& p, HWND h) {
            // Remembered so that shown() and the message owner checks can still name the dialog
            // after DoInfDlg has returned.
            dlg = h;
            user(p, h);
        });
        return DoInfDlg(0);
    }
    // Types the fields, presses CALCULATE and leaves by OK.
    void calculate(const Typed& typed) {
        open([&](HeadlessPlatform& p, HWND h) {
            type_all(p, h, typed);
            p.press(h, INF_CALCULATE);
            // CALCULATE by itself does not end the dialog, so the script has to press OK as a
            // separate step.
            EXPECT_FALSE(p.ended(h));
            p.press(h, INF_OK);
        });
    }
    std::string shown(int id) const { return ws.text(dlg, id); }

    HeadlessPlatform ws;
    HWND dlg = 0;
};

// The planner values are set directly, without a calculation, so what appears must come from the
// opening. Ages are padded on the right to 6 characters and the other values to 13, and the
// expected strings include those blanks.
TEST_F(InflationDialog, HasItsFieldsWithTheirLabelsAndShowsTheKeptValuesInTheirFormats) {
    planner.inf_start = 30.5f;
    planner.inf_end = 41;
    planner.inf_amt = 1000;
    planner.inf_rate = 4;
    planner.inf_amt1 = 1480.24f;
    open([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.title(h), "Inflation Calculator");
        const std::pair<int, const char*> fields[] = {{INF_START_AGE, "Start Age"},
                                                      {INF_END_AGE, "End Age"},
                                                      {INF_AMOUNT, "Start Age Amount"},
                                                      {INF_RATE, "Inflation Rate"},
                                                      {INF_INFLATED, "Inflated Amount"}};
        for (const auto& [id, label] : fields) {
            // A failed ASSERT returns from this lambda only, so the checks after open() still run.
            ASSERT_NE(p.control(h, id), nullptr) << label;
            EXPECT_EQ(p.control(h, id)->spec.label, label);
            // The inflated amount is the one field of the five that is disabled, since it is a
            // result and not an input.
            EXPECT_EQ(p.enabled(h, id), id != INF_INFLATED) << label;
        }
        EXPECT_EQ(p.control(h, INF_OK)->text, "&OK");
        EXPECT_EQ(p.control(h, INF_OK)->spec.kind, ControlKind::DefButton);
        EXPECT_EQ(p.control(h, INF_CALCULATE)->text, "&CALCULATE");
        p.press(h, INF_OK);
    });
    EXPECT_EQ(shown(INF_START_AGE), "30.50 ");
    EXPECT_EQ(shown(INF_END_AGE), "41.00 ");
    EXPECT_EQ(shown(INF_AMOUNT), "1000.00      ");
    EXPECT_EQ(shown(INF_RATE), "4.00         ");
    EXPECT_EQ(shown(INF_INFLATED), "1480.24      ");
}

TEST_F(InflationDialog, CalculateShowsTheInflatedAmountAndKeepsTheValuesForTheNextOpening) {
    const struct {
        Typed typed;
        const char* inflated;
    } cases[] = {
        {EXAMPLE, "1480.24      "},
        {with(with(EXAMPLE, INF_START_AGE, "30.5"), INF_END_AGE, "31.2"), "1040.00      "},  // one step
        {with(with(EXAMPLE, INF_START_AGE, "30.2"), INF_END_AGE, "30.9"), "1000.00      "},  // none
        {with(with(EXAMPLE, INF_START_AGE, "0"), INF_END_AGE, "1"), "1040.00      "},
        {with(with(EXAMPLE, INF_END_AGE, "31"), INF_RATE, "-100"), "0.00         "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inflated);
        // Without the reset a case could show the amount kept from the case before it.
        reset_program_state();
        calculate(c.typed);
        EXPECT_TRUE(ws.messages.empty());
        EXPECT_EQ(shown(INF_INFLATED), c.inflated);
        // Nothing is calculated in this opening, so the amount it shows can only be the kept one.
        // It also moves dlg on to the new dialog.
        open([](HeadlessPlatform& p, HWND h) { p.press(h, INF_OK); });
        EXPECT_EQ(shown(INF_INFLATED), c.inflated) << "shown again on the next opening";
        EXPECT_EQ(planner.inf_amt, 1000.0f);
    }
    // These are the values of the last case in the table, so a case added after it changes what is
    // expected here.
    EXPECT_EQ(planner.inf_end, 31.0f);
    EXPECT_EQ(planner.inf_rate, -100.0f);
}

// Each refusal warns with the exclamation icon, keeps the dialog open and the values the
// checks before it accepted; the fields after it are not read.
TEST_F(InflationDialog, ChecksInOrderAndKeepsWhatPassedBeforeARefusal) {
    struct Case {
        Typed typed;
        const char* text;
        const char* caption;
        int accepted;  // values stored: start, end, rate, amount
    };
    // A refusal at position n of the order start, end, rate, amount goes with accepted = n. The
    // amount 100000010 lies far enough out to survive rounding: as floats, 99999999 becomes
    // 100000000 and this one 100000008, while 100000001 would round to 100000000 as well.
    const Case cases[] = {
        {with(EXAMPLE, INF_START_AGE, "-0.5"), "Start age must be a value from 1 - 120.", "Start Age Error!", 0},
        {with(EXAMPLE, INF_START_AGE, "120.5"), "Start age must be a value from 1 - 120.", "Start Age Error!", 0},
        {with(EXAMPLE, INF_END_AGE, "121"), "End Age must be a value from 1 - 120.", "End Age Error!", 1},
        {with(EXAMPLE, INF_END_AGE, "30"), "End Age must be greater the Start Age.", "End Age Error!", 1},
        {with(EXAMPLE, INF_RATE, "100.5"), "Inflation Rate must be a value from -100 - 100.", "Rate Error!", 2},
        {with(EXAMPLE, INF_RATE, "nan"), "Inflation Rate must be a value from -100 - 100.", "Rate Error!", 2},
        {with(EXAMPLE, INF_AMOUNT, "0.5"), "This amount must be a value from 1.0 - 99999999.00", "Amount Error!", 3},
        {with(EXAMPLE, INF_AMOUNT, "100000010"), "This amount must be a value from 1.0 - 99999999.00", "Amount Error!",
         3},
        // Text that is not wholly a number is refused as a value out of range is.
        {with(EXAMPLE, INF_START_AGE, "30 years"), "Start age must be a value from 1 - 120.", "Start Age Error!", 0},
        {with(EXAMPLE, INF_RATE, "4%"), "Inflation Rate must be a value from -100 - 100.", "Rate Error!", 2},
        {with(EXAMPLE, INF_AMOUNT, "$1,000.x"), "This amount must be a value from 1.0 - 99999999.00", "Amount Error!",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        reset_program_state();
        // ws outlives the cases, so the count of one message below holds only if the list starts
        // empty.
        ws.messages.clear();
        open([&](HeadlessPlatform& p, HWND h) {
            type_all(p, h, c.typed);
            p.press(h, INF_CALCULATE);
            EXPECT_FALSE(p.ended(h));
            p.press(h, INF_OK);
        });
        // Exactly one message means that the checks stop at the first refusal.
        ASSERT_EQ(ws.messages.size(), 1u);
        EXPECT_EQ(ws.messages[0].text, c.text);
        EXPECT_EQ(ws.messages[0].caption, c.caption);
        EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(ws.messages[0].owner, dlg);
        const float kept[] = {planner.inf_start, planner.inf_end, planner.inf_rate, planner.inf_amt};
        const float typed[] = {30, 40, 4, 1000};
        // The spoiled field sits at index c.accepted, so the fields before it hold the values of
        // EXAMPLE and the rest the zeros left by the reset. An end age of 121 gives 30, 0, 0, 0.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(kept[k], k < c.accepted ? typed[k] : 0.0f) << "value " << k;
        // A refused CALCULATE computes nothing, so the result stays at the zero it had when the
        // dialog opened.
        EXPECT_EQ(planner.inf_amt1, 0.0f);
        EXPECT_EQ(shown(INF_INFLATED), "0.00         ");
    }
}

// The amount is money: a leading "$" and grouping commas are taken.
TEST_F(InflationDialog, TheAmountTakesACurrencySignAndGroupingCommas) {
    open([&](HeadlessPlatform& p, HWND h) {
        type_all(p, h, with(EXAMPLE, INF_AMOUNT, "$1,000"));
        p.press(h, INF_CALCULATE);
        EXPECT_EQ(p.text(h, INF_INFLATED), "1480.24      ");
        p.press(h, INF_OK);
    });
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(planner.inf_amt, 1000.0f);
}

TEST_F(InflationDialog, TheAmountFieldReadsFourteenCharactersAndTheOthersNine) {
    // Text longer than a field reads is cut and not refused: the start age and the rate have ten
    // characters here and the amount sixteen.
    calculate({{INF_START_AGE, "30.0000001"},
               {INF_END_AGE, "40"},
               {INF_RATE, "4.00000001"},
               {INF_AMOUNT, "1000.00000000012"}});
    EXPECT_EQ(planner.inf_start, 30.0f);
    EXPECT_EQ(planner.inf_rate, 4.0f);
    EXPECT_EQ(planner.inf_amt, 1000.0f);
    calculate(with(EXAMPLE, INF_AMOUNT, "12345678.90123"));
    EXPECT_EQ(planner.inf_amt, 12345678.9012f);
    // The first nine characters are "3.1415926". As a float that differs from the full text, which
    // would round to the next float up, so this value shows where the reading stops.
    calculate(with(EXAMPLE, INF_START_AGE, "3.1415926535"));
    EXPECT_EQ(planner.inf_start, 3.1415926f);
}

// OK, Escape, the close box and command 108 all close it; it works on its own values only.
TEST_F(InflationDialog, EveryWayOutClosesItAndTheScenarioIsUntouched) {
    // The account and the event give the record some content, so the byte comparison at the end
    // covers more than an empty plan.
    add_account("Savings", ACC_INVESTMENT, 1500, 4);
    add_event(EVENT_WITHDRAWAL, "Car", 40, 40);
    const std::vector<uint8_t> before = record_bytes(scenario.data[0]);
    // INF_CLOSE is sent as a plain WM_COMMAND instead of a press on a control. All four ways must
    // give the same return code, 1.
    const std::function<void(HeadlessPlatform&, HWND)> ways[] = {
        [](HeadlessPlatform& p, HWND h) { p.press(h, INF_OK); },
        [](HeadlessPlatform& p, HWND h) { p.cancel_key(h); },
        [](HeadlessPlatform& p, HWND h) { p.close_window(h); },
        [](HeadlessPlatform& p, HWND h) { p.SendMessage(h, WM_COMMAND, INF_CLOSE, 0); },
    };
    for (const auto& way : ways) {
        bool ended = false;
        EXPECT_EQ(open([&](HeadlessPlatform& p, HWND h) {
                      for (const auto& [id, text] : EXAMPLE) p.type_text(h, id, text);
                      p.press(h, INF_CALCULATE);
                      way(p, h);
                      // Asked inside the script, straight after the way out was taken, so it shows
                      // that this very action ended the dialog.
                      ended = p.ended(h);
                  }),
                  1);
        EXPECT_TRUE(ended);
    }
    EXPECT_EQ(record_bytes(scenario.data[0]), before);
    EXPECT_EQ(scenario.current_event, 1);
    // The ways out do not clear the result, so the amount can still be read from the dialog closed
    // last.
    EXPECT_EQ(shown(INF_INFLATED), "1480.24      ");
}

}  // namespace
}  // namespace qm::test
