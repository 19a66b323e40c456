// The mortgage calculator through the scripted window system: its kept texts, the checks
// of CALCULATE and OK in their order, the payment, and "Use this mortgage in plan".
#include "planner/dialogs/mortgage_calculator.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "help_request.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/mortgage_dialog.h"
#include "planner/dialogs/withdrawal_dialog.h"
#include "planner/model/records_io.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/model/string_table.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "typed_fields.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

// 200000 with 20000 down at 6 per cent over 30 years: 1079.19 a month.
const Typed HOUSE = {{MC_RATE, "6"}, {MC_AMOUNT, "200000"}, {MC_DOWN_PAYMENT, "20000"}, {MC_YEARS, "30"}};

class MortgageCalculator : public CleanState {
protected:
    using User = std::function<void(HeadlessPlatform&, HWND)>;

    // A plan taken up, which "Use this mortgage in plan" needs.
    void SetUp() override { planner.current_file = "./temp1.ret"; }

    // Registers the script under the calculator's dialog name before calling DoMcDlg, since the
    // script runs from inside that call. The window is noted in dlg first, so shown() already
    // works within the script. Returns what DoMcDlg returned.
    int16_t open(const User& user, HWND owner = 0) {
        ws.on_dialog("mortgagec", [this, user](HeadlessPlatform& p, HWND h) {
            dlg = h;
            user(p, h);
        });
        return DoMcDlg(owner);
    }
    // Opens it, types, presses the button and leaves by CANCEL if it is still open.
    void open_and_press(const Typed& typed, int button) {
        // A button that ended the dialog must not be followed by CANCEL, hence the test of ended()
        // in between.
        open([&](HeadlessPlatform& p, HWND h) {
            type_all(p, h, typed);
            p.press(h, button);
            if (!p.ended(h)) p.press(h, MC_CANCEL);
        });
    }
    // Reads from the window noted last, also after it has ended: some tests look at a field once
    // open() has returned.
    std::string shown(int id) const { return ws.text(dlg, id); }
    // The texts in the order of the checks.
    static std::vector<std::string> kept() { return {planner.srate, planner.samt, planner.sdown, planner.snoy}; }
    // Finds the kept text of a control by its position: ids must stay in the order of kept(). An
    // id without a kept text, such as MC_PAYMENT, gives an empty string.
    static std::string kept_text(int id) {
        const int ids[] = {MC_RATE, MC_AMOUNT, MC_DOWN_PAYMENT, MC_YEARS};
        for (std::size_t k = 0; k < 4; ++k)
            if (ids[k] == id) return kept()[k];
        return "";
    }

    HeadlessPlatform ws;
    // The calculator opened last; every open() overwrites it, so a check on an earlier window has
    // to come before the next opening.
    HWND dlg = 0;
};

TEST_F(MortgageCalculator, OpensWithTheKeptTextsAndItsControls) {
    // Stands for a request left over from before; opening the calculator has to clear it, as the
    // script sees at once.
    planner.from_calculator = 1;
    const int16_t code = open([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(planner.from_calculator, 0);
        EXPECT_EQ(p.title(h), "Mortgage Calculator");
        const struct {
            int id;
            const char* label;
            const char* text;
        } fields[] = {{MC_AMOUNT, "Amount ", "0.0"},
                      {MC_DOWN_PAYMENT, "Down Payment", "0.0"},
                      {MC_RATE, "Rate", "8.0"},
                      {MC_YEARS, "No Of Years", "30"},
                      {MC_PAYMENT, "Monthly Payment", "0.0"}};
        for (const auto& f : fields) {
            SCOPED_TRACE(f.label);
            const Control* c = p.control(h, f.id);
            // A failed ASSERT returns from the script only, not from the test, but that is enough
            // to keep the null pointer from being used below.
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->spec.kind, ControlKind::Edit);
            EXPECT_EQ(c->spec.label, f.label);
            EXPECT_EQ(shown(f.id), f.text);
            // The payment is a result, so its field alone is disabled.
            EXPECT_EQ(p.enabled(h, f.id), f.id != MC_PAYMENT);
        }
        const std::pair<int, const char*> buttons[] = {{MC_OK, "&OK"},
                                                       {MC_CANCEL, "&CANCEL"},
                                                       {MC_CALCULATE, "C&ALCULATE"},
                                                       {MC_USE_IN_PLAN, "&Use this mortgage in plan"},
                                                       {MC_HELP, "&HELP"}};
        for (const auto& [id, text] : buttons) {
            ASSERT_NE(p.control(h, id), nullptr) << text;
            EXPECT_EQ(p.control(h, id)->text, text);
        }
        EXPECT_EQ(p.control(h, MC_OK)->spec.kind, ControlKind::DefButton);
        // Nine characters are read, so no more can be typed.
        p.type_text(h, MC_AMOUNT, "12345678901");
        EXPECT_EQ(shown(MC_AMOUNT), "123456789");
        p.press(h, MC_CANCEL);
    });
    // The code is 1 although the user cancelled, so it tells that the dialog ran, not how it was
    // left.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ws.dialogs_opened, std::vector<std::string>{"mortgagec"});
}

TEST_F(MortgageCalculator, CalculateShowsThePaymentAndAReopenedCalculatorTheLastFigures) {
    open([&](HeadlessPlatform& p, HWND h) {
        type_all(p, h, HOUSE);
        p.press(h, MC_CALCULATE);
        EXPECT_FALSE(p.ended(h));
        // 180000 financed at 0.5 per cent a month over 360 months gives 1079.19. The text is
        // padded on the right to nine characters, so the two spaces belong to the expected value.
        EXPECT_EQ(shown(MC_PAYMENT), "1079.19  ");
        p.press(h, MC_OK);
        EXPECT_TRUE(p.ended(h));
    });
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(planner.crate, 6.0f);
    EXPECT_EQ(planner.camount, 200000.0f);
    EXPECT_EQ(planner.cdown_payment, 20000.0f);
    EXPECT_EQ(planner.cno_years, 30);
    // Compared exactly, as a float: a change in the order or precision of the arithmetic can fail
    // here while the two decimals shown stay the same.
    EXPECT_EQ(planner.cmonthly_payment, 1079.19128f);
    EXPECT_EQ(planner.smp, "1079.19  ");
    open([&](HeadlessPlatform& p, HWND h) {
        // The fields come back as they were typed, "200000" and not "200000.00", because the texts
        // are kept beside the figures.
        for (const auto& [id, text] : HOUSE) EXPECT_EQ(shown(id), text) << id;
        EXPECT_EQ(shown(MC_PAYMENT), "1079.19  ");
        p.press(h, MC_CANCEL);
    });
}

TEST_F(MortgageCalculator, OkAloneComputesToo) {
    open([&](HeadlessPlatform& p, HWND h) {
        // The down payment equals the amount, so 200000 - 200000 = 0 is financed. The result "0.00
        // " differs from the starting text "0.0", which shows that OK did compute.
        type_all(p, h, with(HOUSE, MC_DOWN_PAYMENT, "200000"));
        p.press(h, MC_OK);
        EXPECT_TRUE(p.ended(h));
    });
    EXPECT_EQ(planner.smp, "0.00     ") << "nothing financed";
    // Read after the dialog has ended: OK filled the payment field before it closed.
    EXPECT_EQ(shown(MC_PAYMENT), "0.00     ");
}

// A down payment above the amount would give a negative payment: refused with a message
// that says so, after the down payment's own check, and nothing computed. Equal passes.
TEST_F(MortgageCalculator, ADownPaymentAboveTheAmountIsRefused) {
    HWND seen = 0;
    open([&](HeadlessPlatform& p, HWND h) {
        seen = h;
        type_all(p, h, with(with(HOUSE, MC_AMOUNT, "100000"), MC_DOWN_PAYMENT, "150000"));
        p.press(h, MC_CALCULATE);
        p.press(h, MC_OK);
        EXPECT_FALSE(p.ended(h));
        EXPECT_EQ(shown(MC_PAYMENT), "0.0");
        p.type_text(h, MC_DOWN_PAYMENT, "100000");
        p.press(h, MC_OK);
        EXPECT_TRUE(p.ended(h));
    });
    ASSERT_EQ(ws.messages.size(), 2u);
    for (const auto& m : ws.messages) {
        EXPECT_EQ(m.text, "The down payment cannot be more than the amount.");
        EXPECT_EQ(m.caption, "DOWN PAYMENT ERROR");
        EXPECT_EQ(m.style, MB_OK | MB_ICONHAND);
        EXPECT_EQ(m.owner, seen);
    }
    EXPECT_EQ(planner.smp, "0.00     ");
}

// Money as people write it: a leading "$" and grouping commas.
TEST_F(MortgageCalculator, AmountsTakeACurrencySignAndGroupingCommas) {
    open([&](HeadlessPlatform& p, HWND h) {
        type_all(p, h, with(with(HOUSE, MC_AMOUNT, "$200,000"), MC_DOWN_PAYMENT, "20,000"));
        p.press(h, MC_OK);
        EXPECT_TRUE(p.ended(h));
    });
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(planner.camount, 200000.0f);
    EXPECT_EQ(planner.cdown_payment, 20000.0f);
    EXPECT_EQ(planner.smp, "1079.19  ");
}

// Each case on its own, the other fields valid. A refused text stays in its buffer and
// the calculator stays open.
TEST_F(MortgageCalculator, FieldsAreAcceptedOnlyWithinTheirBounds) {
    const FieldCase cases[] = {
        {MC_RATE, "1", 0, ""},
        {MC_RATE, "1000", 0, ""},
        {MC_RATE, "0.99", 6, "RATE ERROR"},
        {MC_RATE, "1000.5", 6, "RATE ERROR"},
        {MC_RATE, "nan", 6, "RATE ERROR"},
        {MC_AMOUNT, "1", 0, ""},
        {MC_AMOUNT, "100000000", 0, ""},
        {MC_AMOUNT, "0.5", 2, "AMOUNT ERROR"},
        {MC_AMOUNT, "100000010", 2, "AMOUNT ERROR"},
        {MC_DOWN_PAYMENT, "0", 0, ""},
        {MC_DOWN_PAYMENT, "-0.5", 2, "DOWN PAYMENT ERROR"},
        {MC_DOWN_PAYMENT, "100000010", 2, "DOWN PAYMENT ERROR"},
        {MC_YEARS, "1", 0, ""},
        {MC_YEARS, "100", 0, ""},
        {MC_YEARS, "30.9", 0, ""},  // a whole number: 30
        {MC_YEARS, "0", 5, "NO OF YEARS ERROR"},
        {MC_YEARS, "101", 5, "NO OF YEARS ERROR"},
        {MC_YEARS, "65566", 5, "NO OF YEARS ERROR"},  // not 30 after 16 bits
        {MC_YEARS, "30 yrs", 5, "NO OF YEARS ERROR"},
        {MC_RATE, "6%", 6, "RATE ERROR"},
        {MC_AMOUNT, "$40000", 0, ""},
        {MC_AMOUNT, "abc", 2, "AMOUNT ERROR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + ": " + c.text);
        reset_program_state();
        ws.messages.clear();
        bool ended = false;
        // Without a down payment, so that the amount meets its own bounds only.
        const Typed base = c.id == MC_AMOUNT ? with(HOUSE, MC_DOWN_PAYMENT, "0") : HOUSE;
        open([&](HeadlessPlatform& p, HWND h) {
            type_all(p, h, with(base, c.id, c.text));
            p.press(h, MC_OK);
            ended = p.ended(h);
            if (!ended) p.press(h, MC_CANCEL);
        });
        EXPECT_EQ(ended, c.explain == 0);
        EXPECT_EQ(kept_text(c.id), c.text);
        if (c.explain == 0) {
            EXPECT_TRUE(ws.messages.empty());
            EXPECT_NE(planner.cmonthly_payment, 0.0f);
            continue;
        }
        EXPECT_EQ(planner.smp, "0.0") << "no payment computed";
        ASSERT_EQ(ws.messages.size(), 1u);
        EXPECT_EQ(ws.messages[0].text, load_string(c.explain));
        EXPECT_EQ(ws.messages[0].caption, c.caption);
        EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONHAND);
        EXPECT_EQ(ws.messages[0].owner, dlg);
        // A reopened calculator shows the refused text again.
        open([&](HeadlessPlatform& p, HWND h) {
            EXPECT_EQ(shown(c.id), c.text);
            p.press(h, MC_CANCEL);
        });
    }
}

// Rate, amount, down payment, years: with every field from one on spoiled, the first of
// them is refused; the texts up to it are kept, the later ones not read, and only the
// figures before it stored.
TEST_F(MortgageCalculator, ChecksInTheirOrderAndStopsAtTheFirstRefusal) {
    // Same order as HOUSE and kept(), so one index k means the same field in all of them. Each bad
    // text lies below its field's lower limit.
    const struct {
        int id;
        const char* bad;
        const char* caption;
    } steps[] = {{MC_RATE, "0", "RATE ERROR"},
                 {MC_AMOUNT, "0", "AMOUNT ERROR"},
                 {MC_DOWN_PAYMENT, "-1", "DOWN PAYMENT ERROR"},
                 {MC_YEARS, "0", "NO OF YEARS ERROR"}};
    for (std::size_t first = 0; first < 4; ++first) {
        for (int button : {MC_CALCULATE, MC_OK}) {
            SCOPED_TRACE(std::string(steps[first].caption) + (button == MC_OK ? " at OK" : " at CALCULATE"));
            reset_program_state();
            ws.messages.clear();
            // Taken after the reset, to recognise the texts that the refused press never reached.
            const std::vector<std::string> start_texts = kept();
            Typed typed = HOUSE;
            // For first = 1 this gives rate 6, amount 0, down payment -1 and years 0. Only AMOUNT
            // ERROR may appear; the kept texts are then "6" and "0" followed by the two starting
            // texts, and the figures 6, 0, 0, 0.
            for (std::size_t k = first; k < 4; ++k) typed = with(typed, steps[k].id, steps[k].bad);
            open([&](HeadlessPlatform& p, HWND h) {
                type_all(p, h, typed);
                p.press(h, button);
                EXPECT_FALSE(p.ended(h));
                p.press(h, MC_CANCEL);
            });
            ASSERT_EQ(ws.messages.size(), 1u);
            EXPECT_EQ(ws.messages[0].caption, steps[first].caption);
            const std::vector<std::string> texts = kept();
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_EQ(texts[k], k <= first ? typed[k].second : start_texts[k]) << "text " << steps[k].id;
            const float figures[] = {planner.crate, planner.camount, planner.cdown_payment,
                                     static_cast<float>(planner.cno_years)};
            const float house[] = {6, 200000, 20000, 30};
            // The refused figure itself counts as not stored, which the down payment shows: its
            // bad value is -1, yet the figure has to be 0.
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_EQ(figures[k], k < first ? house[k] : 0.0f) << "figure " << steps[k].id;
            EXPECT_EQ(planner.cmonthly_payment, 0.0f);
        }
    }
}

// The calculator works on its own texts only: whatever CALCULATE stored stays, and no
// record of the scenario changes.
TEST_F(MortgageCalculator, CancelEscapeAndTheCloseBoxLeaveWhatCalculateStoredAndTouchNoRecord) {
    add_event(EVENT_MORTGAGE, "Flat", 30, 60).amount = 90000;
    // The whole records are compared as bytes, so a change in any field shows. Record 0 is the one
    // event, record 1 the one a new event would take.
    const auto before = record_bytes(scenario.data[0]);
    const auto spare = record_bytes(scenario.data[1]);
    // 0 is the CANCEL button, 1 the Escape key, 2 the close box.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // Put back for each round, since otherwise the payment of the first round would satisfy
        // the check in the later ones.
        planner.smp = "0.0";
        const int16_t code = open([&](HeadlessPlatform& p, HWND h) {
            type_all(p, h, HOUSE);
            p.press(h, MC_CALCULATE);
            // Typed after CALCULATE, so it exists only in the edit field; leaving the dialog must
            // not read it into srate.
            p.type_text(h, MC_RATE, "7");
            if (way == 0) p.press(h, MC_CANCEL);
            if (way == 1) p.cancel_key(h);
            if (way == 2) p.close_window(h);
            EXPECT_TRUE(p.ended(h));
        });
        EXPECT_EQ(code, 1);
        EXPECT_EQ(planner.smp, "1079.19  ");
        EXPECT_EQ(planner.srate, "6") << "the 7 was never read";
    }
    EXPECT_EQ(scenario.current_event, 1);
    EXPECT_EQ(record_bytes(scenario.data[0]), before);
    EXPECT_EQ(record_bytes(scenario.data[1]), spare);
    EXPECT_EQ(ws.dialogs_opened, std::vector<std::string>(3, "mortgagec"));
}

TEST_F(MortgageCalculator, HelpShowsItsTopicAndTheCalculatorStays) {
    open([&](HeadlessPlatform& p, HWND h) {
        p.press(h, MC_HELP);
        EXPECT_FALSE(p.ended(h));
        p.press(h, MC_CANCEL);
    });
    expect_help_topic(ws, dlg, 1536);
}

// The texts go as typed, unchecked, to a new mortgage owned by the calculator's owner;
// the payment shown is the last one computed.
TEST_F(MortgageCalculator, UseThisMortgageInPlanOpensANewMortgageWithTheTexts) {
    const HWND owner = ws.make_dialog({}, "main");
    // Stays 0 if the mortgage dialog never opens, which the ASSERT after open() catches.
    HWND mortgage = 0;
    // Registered before the calculator opens, because the mortgage dialog comes up while DoMcDlg
    // is still running.
    ws.on_dialog("mortgage", [&](HeadlessPlatform& p, HWND h) {
        mortgage = h;
        EXPECT_TRUE(p.ended(dlg)) << "the calculator is gone first";
        // CALCULATE and OK refuse a rate below 1, so 0.5 arriving here shows that the texts were
        // passed on unchecked.
        EXPECT_EQ(p.text(h, MORT_RATE), "0.5");
        EXPECT_EQ(p.text(h, MORT_AMOUNT), "250000");
        EXPECT_EQ(p.text(h, MORT_DOWN_PAYMENT), "50000");
        EXPECT_EQ(p.text(h, MORT_YEARS), "15");
        // Belongs to HOUSE, the last figures calculated, and not to the texts in the fields above
        // it.
        EXPECT_EQ(p.text(h, MORT_PAYMENT), "1079.19  ");
        EXPECT_FALSE(p.enabled(h, MORT_ANALYSIS)) << "a new mortgage";
        // The mortgage dialog has its own limits and would refuse 0.5 at OK; the ages start at 0
        // in a new mortgage and would be refused as well.
        p.type_text(h, MORT_RATE, "6.5");
        type_all(p, h, {{MORT_START_AGE, "40"}, {MORT_PAYOFF_AGE, "55"}});
        p.press(h, MORT_OK);
        EXPECT_TRUE(p.ended(h));
    });
    const int16_t code = open(
        [&](HeadlessPlatform& p, HWND h) {
            type_all(p, h, HOUSE);
            p.press(h, MC_CALCULATE);
            type_all(p, h, {{MC_RATE, "0.5"}, {MC_AMOUNT, "250000"}, {MC_DOWN_PAYMENT, "50000"}, {MC_YEARS, "15"}});
            p.press(h, MC_USE_IN_PLAN);
        },
        owner);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(ws.messages.empty());
    ASSERT_NE(mortgage, 0);
    // The mortgage has ended by now, but any_window() still finds it. Its owner is the main
    // window, not the calculator, which was gone before it opened.
    EXPECT_EQ(ws.any_window(mortgage)->owner, owner);
    EXPECT_EQ(planner.from_calculator, 0);
    EXPECT_EQ(planner.crate, 6.0f) << "the figures stay as CALCULATE left them";
    EXPECT_EQ(scenario.current_event, 1);
    const DATA& d = scenario.data[0];
    EXPECT_EQ(d.type, EVENT_MORTGAGE);
    EXPECT_EQ(d.amount, 250000.0f);
    EXPECT_EQ(d.down_payment, 50000.0f);
    EXPECT_EQ(d.no_years, 15);
    EXPECT_EQ(d.rate, 6.5f);
}

TEST_F(MortgageCalculator, UseThisMortgageInPlanWithAFullTableSaysSoAndOpensNoMortgage) {
    // Fills every place in the event table, leaving no record for a new mortgage.
    for (int i = 0; i < MAX_EVENTS; ++i) add_event(EVENT_DEPOSIT, "Gift", 40, 41);
    open_and_press(HOUSE, MC_USE_IN_PLAN);
    EXPECT_EQ(ws.dialogs_opened, std::vector<std::string>{"mortgagec"});
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, EVENT_TABLE_FULL_TEXT);
    // The request is used up even though nothing opened, so a later mortgage does not start with
    // these texts.
    EXPECT_EQ(planner.from_calculator, 0);
    EXPECT_EQ(scenario.current_event, MAX_EVENTS);
}

// The calculator has no owner, so an event dialog can be opened beside it; that dialog
// works on the record a new mortgage would take, or edits an event. It comes to the front
// instead, and the figures do not wait for a later opening.
TEST_F(MortgageCalculator, UseThisMortgageInPlanWhileAnEventDialogIsOpenBringsThatOneToTheFront) {
    ws.on_dialog("withdrawal", [&](HeadlessPlatform& p, HWND h) {
        // Runs the whole calculator from within the withdrawal dialog's script, so that dialog is
        // still open when the button is pressed.
        open_and_press(HOUSE, MC_USE_IN_PLAN);
        EXPECT_EQ(ws.windows().front(), h);
        p.press(h, WITH_CANCEL);
    });
    DoWithDlg(0);
    // No "mortgage" in the list: the request ended at the dialog already open.
    EXPECT_EQ(ws.dialogs_opened, (std::vector<std::string>{"withdrawal", "mortgagec"}));
    EXPECT_EQ(planner.from_calculator, 0);
    EXPECT_EQ(scenario.current_event, 0);
}

}  // namespace
}  // namespace qm::test
