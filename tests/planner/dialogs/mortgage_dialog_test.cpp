// The mortgage dialog through the scripted window system: its controls, what it shows
// (also the mortgage calculator's figures), the checks of OK, CALCULATE and SCHEDULE in
// their order, the refinance mark, the refinance analysis only for a mortgage being
// edited, and Cancel that leaves the scenario as it was.
#include "planner/dialogs/mortgage_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "loan_dialogs_fixture.h"
#include "planner/model/scenario_ops.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

// A mortgage of 100000 at 8 per cent over 30 years, every field valid.
const Typed VALID = {{MORT_NAME, "House"},     {MORT_START_AGE, "35"},       {MORT_PAYOFF_AGE, "65"},
                     {MORT_RATE, "8"},         {MORT_AMOUNT, "120000"},      {MORT_TAXES, "1500"},
                     {MORT_CLOSING, "3000"},   {MORT_DOWN_PAYMENT, "20000"}, {MORT_YEARS, "30"},
                     {MORT_APPRECIATION, "3"}, {MORT_SELL_AGE, "70"}};

// Each test writes the user's part as a lambda: `add` opens the dialog for a new mortgage, `edit`
// for the record at the given index, and the lambda types, presses and checks while the dialog is
// open. Checks on the stored record follow once the call has returned.
class MortgageDialog : public LoanDialogs {
protected:
    // Ties the shared loan dialog helpers to this dialog: its opening function, its window name
    // and the ids of OK, Cancel and Help with the help topic. `expect_help` takes no arguments, so
    // it depends on what is given here.
    MortgageDialog() : LoanDialogs({DoMortDlg, DoMortDlg, "mortgage", MORT_OK, MORT_CANCEL, MORT_HELP, HELP_MORTGAGE}) {}

    // Adds a complete mortgage straight to the scenario and returns the record itself, so a test
    // can still change it before opening the dialog. Tests read these figures back as formatted
    // text, so a change here must be carried over to their expected strings.
    static DATA& a_mortgage() {
        DATA& d = add_event(EVENT_MORTGAGE, "Flat", 30, 60);
        d.amount = 90000;
        d.down_payment = 10000;
        d.rate = 6;
        d.no_years = 25;
        // Deliberately distinguishable from a computed payment: 80000 borrowed at 6 per cent over
        // 25 years comes to about 515.4411. A dialog that recalculated on opening would therefore
        // not show 515.4321.
        d.monthly_payment = 515.4321f;
        // Reached through an accessor because the record has no member of that name: the
        // appreciation rate is held in `taxed_rate`, and the property taxes below in `taxes`, as
        // the bounds table further down shows.
        appreciation_rate(d) = 2.5f;
        d.sell_age = 62;
        property_taxes(d) = 1200;
        d.closing = 2500;
        return d;
    }
};

TEST_F(MortgageDialog, HasItsFieldsWithTheirLabelsAndItsButtons) {
    add([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.title(h), "Mortgage");
        const std::pair<int, const char*> fields[] = {
            {MORT_NAME, "Description"},
            {MORT_START_AGE, "Start Age"},
            {MORT_PAYOFF_AGE, "Payoff Age"},
            {MORT_AMOUNT, "Amount "},
            {MORT_APPRECIATION, "Appreciation Rate"},
            {MORT_SELL_AGE, "Sell Age"},
            {MORT_DOWN_PAYMENT, "Down Payment / Equity"},
            {MORT_RATE, "Rate"},
            {MORT_YEARS, "No Of Years"},
            {MORT_PAYMENT, "Monthly Payment"},
            {MORT_TAXES, "Taxes"},
            {MORT_CLOSING, "Closing Costs"},
        };
        for (const auto& [id, label] : fields) {
            SCOPED_TRACE(label);
            const Control* c = p.control(h, id);
            // A failing ASSERT leaves only this lambda, not the test, so the Cancel at its end
            // would not be pressed either.
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->spec.kind, ControlKind::Edit);
            EXPECT_EQ(c->spec.label, label);
            // The monthly payment is the one edit field the user cannot type in, since the dialog
            // works it out from the others.
            EXPECT_EQ(p.enabled(h, id), id != MORT_PAYMENT);
        }
        const Control* mark = p.control(h, MORT_REFINANCE);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->spec.kind, ControlKind::CheckBox);
        EXPECT_EQ(mark->text, "This is a refinance");
        EXPECT_NE(mark->spec.style & BS_AUTOCHECKBOX, 0u);
        const std::pair<int, const char*> buttons[] = {{MORT_OK, "&OK"},
                                                       {MORT_CANCEL, "&CANCEL"},
                                                       {MORT_CALCULATE, "C&ALCULATE"},
                                                       {MORT_SCHEDULE, "&SCHEDULE"},
                                                       {MORT_ANALYSIS, "&Do Refinancing Analysis"},
                                                       {MORT_HELP, "&HELP"}};
        for (const auto& [id, text] : buttons) {
            ASSERT_NE(p.control(h, id), nullptr) << text;
            EXPECT_EQ(p.control(h, id)->text, text);
        }
        EXPECT_EQ(p.control(h, MORT_OK)->spec.kind, ControlKind::DefButton);
        p.press(h, MORT_CANCEL);
    });
}

TEST_F(MortgageDialog, ShowsTheEditedMortgageInItsFormats) {
    // Set before the opening, so the box must take its mark from the record and not from a click.
    refinance_flag(a_mortgage()) = 1;
    edit(0, [&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(shown(MORT_NAME), "Flat");
        // Numbers are left-aligned and padded with trailing blanks: ages and rates to 6
        // characters, amounts to 12, the payment to 11 with four decimals, the years to 2. Taxes
        // and closing costs have no padding. The blanks are part of the text compared, so "30.00"
        // without its blank would fail.
        EXPECT_EQ(shown(MORT_START_AGE), "30.00 ");
        EXPECT_EQ(shown(MORT_PAYOFF_AGE), "60.00 ");
        EXPECT_EQ(shown(MORT_AMOUNT), "90000.00    ");
        EXPECT_EQ(shown(MORT_DOWN_PAYMENT), "10000.00    ");
        EXPECT_EQ(shown(MORT_RATE), "6.00  ");
        EXPECT_EQ(shown(MORT_YEARS), "25");
        EXPECT_EQ(shown(MORT_PAYMENT), "515.4321   ");
        EXPECT_EQ(shown(MORT_APPRECIATION), "2.50  ");
        EXPECT_EQ(shown(MORT_SELL_AGE), "62.00 ");
        EXPECT_EQ(shown(MORT_TAXES), "1200.00");
        EXPECT_EQ(shown(MORT_CLOSING), "2500.00");
        EXPECT_EQ(p.checked(h, MORT_REFINANCE), 1);
        EXPECT_TRUE(p.enabled(h, MORT_ANALYSIS)) << "a mortgage of the scenario can be analysed";
        p.press(h, MORT_CANCEL);
    });
}

// A new mortgage starts cleared but for the taxes and closing costs that the record kept.
TEST_F(MortgageDialog, ANewMortgageCannotBeAnalysedAndShowsTheKeptTaxesAndClosingCosts) {
    // With no events yet, record 0 is the one a new mortgage will use. The leftovers put there
    // show which values the opening clears (the mark and the amount of 5) and which it keeps (900
    // and 400).
    DATA& spare = scenario.data[0];
    refinance_flag(spare) = 1;
    spare.amount = 5;
    property_taxes(spare) = 900;
    spare.closing = 400;
    add([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(shown(MORT_AMOUNT), "0.00        ");
        EXPECT_EQ(shown(MORT_START_AGE), "0.00  ");
        EXPECT_EQ(shown(MORT_YEARS), "0 ");
        EXPECT_EQ(shown(MORT_TAXES), "900.00");
        EXPECT_EQ(shown(MORT_CLOSING), "400.00");
        EXPECT_EQ(p.checked(h, MORT_REFINANCE), 0);
        EXPECT_FALSE(p.enabled(h, MORT_ANALYSIS));
        // A press on a disabled button reports false, so the analysis is proved to be out of reach
        // and not just drawn grey.
        EXPECT_FALSE(p.press(h, MORT_ANALYSIS));
        p.press(h, MORT_CANCEL);
    });
}

// "Use this mortgage in plan": the calculator's texts as they are, the flag used up.
TEST_F(MortgageDialog, FromTheCalculatorShowsItsTextsOnceWithTheAnalysisDisabled) {
    planner.samt = "250000";
    planner.sdown = "50000";
    planner.srate = "6.5";
    planner.snoy = "15";
    planner.smp = "1742.22  ";
    planner.from_calculator = 1;
    add([&](HeadlessPlatform& p, HWND h) {
        // The flag is already down when the user first sees the dialog, so it is used up by the
        // opening and does not depend on how the dialog is left.
        EXPECT_EQ(planner.from_calculator, 0);
        EXPECT_EQ(shown(MORT_AMOUNT), "250000");
        EXPECT_EQ(shown(MORT_DOWN_PAYMENT), "50000");
        EXPECT_EQ(shown(MORT_RATE), "6.5");
        EXPECT_EQ(shown(MORT_YEARS), "15");
        EXPECT_EQ(shown(MORT_PAYMENT), "1742.22  ");
        // The calculator supplies nothing for these four, so they start at zero in the usual
        // six-character format.
        for (int id : {MORT_START_AGE, MORT_PAYOFF_AGE, MORT_APPRECIATION, MORT_SELL_AGE})
            EXPECT_EQ(shown(id), "0.00  ") << id;
        EXPECT_EQ(shown(MORT_NAME), "");
        EXPECT_FALSE(p.enabled(h, MORT_ANALYSIS));
        // The two ages are typed because OK refuses 0 for either of them. Appreciation and sell
        // age may stay at 0, which is within their bounds.
        type_all(p, h, {{MORT_START_AGE, "40"}, {MORT_PAYOFF_AGE, "55"}});
        p.press(h, MORT_OK);
        EXPECT_TRUE(p.ended(h));
    });
    const DATA& d = scenario.data[0];
    EXPECT_EQ(d.type, EVENT_MORTGAGE);
    EXPECT_EQ(d.amount, 250000.0f);
    EXPECT_EQ(d.down_payment, 50000.0f);
    EXPECT_EQ(d.rate, 6.5f);
    EXPECT_EQ(d.no_years, 15);
    // OK computes the payment afresh from 200000 at 6.5 per cent over 15 years and shows it with
    // four decimals, replacing the calculator's "1742.22". The control's text can still be read
    // after the dialog has ended.
    EXPECT_EQ(shown(MORT_PAYMENT), "1742.2214  ");

    // The next opening shows the record again.
    edit(0, [&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(shown(MORT_AMOUNT), "250000.00   ");
        p.press(h, MORT_CANCEL);
    });
}

// A request that opens nothing uses the calculator's figures up all the same: they must
// not turn up in a later, unrelated opening.
TEST_F(MortgageDialog, TheCalculatorsFiguresGoWithARequestThatOpensNothing) {
    // Fills every slot of the event table, so the request below has no record left to work on.
    for (int i = 0; i < MAX_EVENTS; ++i) a_mortgage();
    planner.samt = "250000";
    planner.from_calculator = 1;
    // 0 says that no dialog was opened. A dialog that did open returns 1 even when it is
    // cancelled, so the result does not tell OK from Cancel.
    EXPECT_EQ(DoMortDlg(0), 0);
    EXPECT_TRUE(ws.dialogs_opened.empty());
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, EVENT_TABLE_FULL_TEXT);
    EXPECT_EQ(planner.from_calculator, 0);
    EXPECT_EQ(scenario.current_event, MAX_EVENTS);

    // Any existing record would do here. Had the flag survived the refused request, the amount
    // would read 250000 instead of the record's own 90000.
    edit(7, [&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(shown(MORT_AMOUNT), "90000.00    ");
        p.press(h, MORT_CANCEL);
    });
}

TEST_F(MortgageDialog, OkStoresTheMortgageWithItsPayment) {
    const int16_t code = add([&](HeadlessPlatform& p, HWND h) {
        // While the dialog is open the shared planner state carries its flag and window handle;
        // the flag must be down again after the call returns, whichever way the dialog ends.
        EXPECT_EQ(planner.mort_is_up, 1);
        EXPECT_EQ(planner.mort_hDlg, h);
        type_all(p, h, VALID);
        p.press(h, MORT_REFINANCE);
        p.press(h, MORT_OK);
        EXPECT_TRUE(p.ended(h));
    });
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(scenario.current_event, 1);
    EXPECT_EQ(planner.mort_is_up, 0);
    const DATA& d = scenario.data[0];
    EXPECT_EQ(d.type, EVENT_MORTGAGE);
    EXPECT_EQ(event_name(d), "House");
    EXPECT_EQ(d.start_age, 35.0f);
    EXPECT_EQ(d.end_age, 65.0f);
    EXPECT_EQ(d.rate, 8.0f);
    EXPECT_EQ(d.amount, 120000.0f);
    EXPECT_EQ(property_taxes(d), 1500.0f);
    EXPECT_EQ(d.closing, 3000.0f);
    EXPECT_EQ(d.down_payment, 20000.0f);
    EXPECT_EQ(d.no_years, 30);
    EXPECT_EQ(appreciation_rate(d), 3.0f);
    EXPECT_EQ(d.sell_age, 70.0f);
    EXPECT_EQ(refinance_flag(d), 1);
    // The loan is 120000 less 20000, so 100000 over 360 months at 8/12 per cent. EXPECT_EQ
    // compares the floats exactly, so even a reordering of the arithmetic that changes the last
    // digit shows up here.
    EXPECT_EQ(d.monthly_payment, 733.764709f);
    EXPECT_EQ(shown(MORT_PAYMENT), "733.7647   ");
}

// The dialog borrows the amount less the down payment: one above the amount is refused,
// after the down payment's own check, and the mortgage does not join the plan.
TEST_F(MortgageDialog, ADownPaymentAboveTheAmountIsRefused) {
    HWND seen = 0;
    add([&](HeadlessPlatform& p, HWND h) {
        seen = h;
        type_all(p, h, with(with(VALID, MORT_AMOUNT, "100000"), MORT_DOWN_PAYMENT, "150000"));
        p.press(h, MORT_OK);
        EXPECT_FALSE(p.ended(h));
        EXPECT_EQ(scenario.data[0].monthly_payment, 0.0f) << "no payment computed";
        // Only the down payment is retyped, as the refusal left the dialog open. 100000 against an
        // amount of 100000 is the limit case and is accepted.
        p.type_text(h, MORT_DOWN_PAYMENT, "100000");
        p.press(h, MORT_OK);
        EXPECT_TRUE(p.ended(h));
    });
    // One message for two presses of OK: the second press raised none.
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, "The down payment cannot be more than the amount.");
    EXPECT_EQ(ws.messages[0].caption, "DOWN PAYMENT ERROR");
    EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONHAND);
    EXPECT_EQ(ws.messages[0].owner, seen);
    EXPECT_EQ(scenario.current_event, 1);
    // Zero this time because nothing is borrowed: the amount less the down payment is 0.
    EXPECT_EQ(scenario.data[0].monthly_payment, 0.0f);
}

// The money fields take a leading "$" and grouping commas; the others only numbers.
TEST_F(MortgageDialog, MoneyFieldsTakeACurrencySignAndGroupingCommas) {
    add([&](HeadlessPlatform& p, HWND h) {
        type_all(
            p, h,
            with(with(with(with(VALID, MORT_AMOUNT, "$120,000"), MORT_DOWN_PAYMENT, "20,000.00"), MORT_TAXES, "$1,500"),
                 MORT_CLOSING, "3,000"));
        p.press(h, MORT_OK);
        EXPECT_TRUE(p.ended(h));
    });
    EXPECT_TRUE(ws.messages.empty());
    const DATA& d = scenario.data[0];
    EXPECT_EQ(d.amount, 120000.0f);
    // "20,000.00" has to lose its comma before it is converted; reading that stopped at the comma
    // would store 20. The payment below then matches the one from the plain figures.
    EXPECT_EQ(d.down_payment, 20000.0f);
    EXPECT_EQ(property_taxes(d), 1500.0f);
    EXPECT_EQ(d.closing, 3000.0f);
    EXPECT_EQ(d.monthly_payment, 733.764709f);
}

TEST_F(MortgageDialog, FieldsAreAcceptedOnlyWithinTheirBounds) {
    // Each row puts one text into an otherwise valid form. Rows with 0 and an empty caption are
    // accepted, the others name the caption of the refusal. The limits themselves belong to the
    // range: a rate of 1 or 1000 passes while 0.5 does not, and 1 or 100 years pass while 0 and
    // 101 do not. An accepted row may also name the member that receives the number.
    expect_bounds(VALID, {
                             {MORT_RATE, "1", 0, "", &DATA::rate},
                             {MORT_RATE, "1000", 0, "", &DATA::rate},
                             {MORT_RATE, "0.5", 6, "RATE ERROR", nullptr},
                             {MORT_APPRECIATION, "-1000", 0, "", &DATA::taxed_rate},
                             {MORT_APPRECIATION, "1000", 0, "", &DATA::taxed_rate},
                             {MORT_APPRECIATION, "-1001", 6, "RATE ERROR", nullptr},
                             {MORT_SELL_AGE, "0", 0, "", &DATA::sell_age},
                             {MORT_SELL_AGE, "121", 3, "SELL AGE ERROR", nullptr},
                             {MORT_YEARS, "1", 0, "", nullptr},
                             {MORT_YEARS, "100", 0, "", nullptr},
                             {MORT_YEARS, "0", 5, "NO OF YEARS ERROR", nullptr},
                             {MORT_YEARS, "101", 5, "NO OF YEARS ERROR", nullptr},
                             {MORT_DOWN_PAYMENT, "0", 0, "", &DATA::down_payment},
                             {MORT_DOWN_PAYMENT, "-0.5", 2, "DOWN PAYMENT ERROR", nullptr},
                             {MORT_TAXES, "0", 0, "", &DATA::taxes},
                             {MORT_TAXES, "-1", 2, "AMOUNT ERROR", nullptr},
                             {MORT_CLOSING, "100000100", 2, "AMOUNT ERROR", nullptr},
                             {MORT_AMOUNT, "0.5", 2, "AMOUNT ERROR", nullptr},
                             {MORT_PAYOFF_AGE, "0", 7, "PAYOFF AGE ERROR", nullptr},
                             {MORT_START_AGE, "120.01", 7, "START AGE ERROR", nullptr},
                         });
}

// Start age, payoff age, rate, amount, taxes, closing costs, down payment, years,
// appreciation, sell age; the refinance mark and the description before them.
TEST_F(MortgageDialog, OkChecksInItsOrderAndStopsAtTheFirstRefusal) {
    // The order of the rows is the order of the checks, which is not the order of the fields on
    // screen. Amount, taxes and closing costs share one caption, as do rate and appreciation, so
    // the caption alone does not tell which check refused; the last column names the member that
    // belongs to the field.
    expect_check_order(
        VALID,
        {
            {MORT_START_AGE, "0", "START AGE ERROR", &DATA::start_age},
            {MORT_PAYOFF_AGE, "0", "PAYOFF AGE ERROR", &DATA::end_age},
            {MORT_RATE, "0", "RATE ERROR", &DATA::rate},
            {MORT_AMOUNT, "0", "AMOUNT ERROR", &DATA::amount},
            {MORT_TAXES, "-1", "AMOUNT ERROR", &DATA::taxes},
            {MORT_CLOSING, "-1", "AMOUNT ERROR", &DATA::closing},
            {MORT_DOWN_PAYMENT, "-1", "DOWN PAYMENT ERROR", &DATA::down_payment},
            {MORT_YEARS, "0", "NO OF YEARS ERROR", nullptr},
            {MORT_APPRECIATION, "-2000", "RATE ERROR", &DATA::taxed_rate},
            {MORT_SELL_AGE, "-1", "SELL AGE ERROR", &DATA::sell_age},
        },
        [](HeadlessPlatform& p, HWND h) { p.press(h, MORT_REFINANCE); },
        [](const DATA& d) {
            // These two are stored ahead of the first check, so they are in the record even when
            // OK is refused at the start age.
            EXPECT_EQ(refinance_flag(d), 1);
            EXPECT_EQ(event_name(d), "House");
        });
}

// The box marks itself; the record learns of it at the next OK, CALCULATE or SCHEDULE.
TEST_F(MortgageDialog, TheRefinanceMarkReachesTheRecordAtTheNextOkCalculateOrSchedule) {
    for (int button : {MORT_OK, MORT_CALCULATE, MORT_SCHEDULE}) {
        SCOPED_TRACE(button);
        reset_program_state();
        a_mortgage();
        edit(0, [&](HeadlessPlatform& p, HWND h) {
            p.press(h, MORT_REFINANCE);
            EXPECT_EQ(p.checked(h, MORT_REFINANCE), 1);
            // `working()` is the record the open dialog writes to; at this point only the box has
            // changed.
            EXPECT_EQ(refinance_flag(working()), 0) << "not at the click";
            p.press(h, button);
            EXPECT_EQ(refinance_flag(working()), 1);
            EXPECT_EQ(p.ended(h), button == MORT_OK);
            // OK has ended the dialog, so only CALCULATE and SCHEDULE can go on to a second round
            // that takes the mark off again.
            if (button == MORT_OK) return;
            p.press(h, MORT_REFINANCE);
            p.press(h, button);
            EXPECT_EQ(refinance_flag(working()), 0) << "cleared the same way";
            p.press(h, MORT_OK);
        });
        EXPECT_TRUE(ws.messages.empty());
    }
}

// CALCULATE and SCHEDULE store as OK does and keep the dialog open; SCHEDULE opens the
// mortgage's schedule only once every check passed.
TEST_F(MortgageDialog, CalculateAndScheduleStoreAndKeepTheDialogOpen) {
    for (int button : {MORT_CALCULATE, MORT_SCHEDULE}) {
        SCOPED_TRACE(button);
        reset_program_state();
        // Every pass provokes one refusal, and the count below must start from an empty list.
        ws.messages.clear();
        add([&](HeadlessPlatform& p, HWND h) {
            type_all(p, h, with(VALID, MORT_YEARS, "101"));
            p.press(h, button);
            EXPECT_FALSE(p.ended(h));
            ASSERT_EQ(ws.messages.size(), 1u);
            EXPECT_EQ(ws.messages[0].caption, "NO OF YEARS ERROR");
            // The years are checked after the amount and the rate, so those are stored by now, but
            // the payment is worked out only after the last check has passed.
            EXPECT_EQ(shown(MORT_PAYMENT), "0.0000     ");
            type_all(p, h, VALID);
            p.press(h, button);
            EXPECT_FALSE(p.ended(h));
            EXPECT_EQ(ws.messages.size(), 1u);
            EXPECT_EQ(shown(MORT_PAYMENT), "733.7647   ");
            EXPECT_EQ(working().monthly_payment, 733.764709f);
            // The event type is set by OK alone. Until then the record may hold a full mortgage
            // and still not count as part of the plan.
            EXPECT_EQ(working().type, 0) << "not an event yet";
            p.press(h, MORT_OK);
        });
        EXPECT_EQ(scenario.current_event, 1);
        EXPECT_EQ(scenario.data[0].type, EVENT_MORTGAGE);
    }
}

// Whatever CALCULATE, SCHEDULE or a refused OK stored, Cancel, Escape and the close box
// put the record back: a new mortgage never joins the scenario, an edited one is as it was.
TEST_F(MortgageDialog, CancelAfterCalculateScheduleOrARefusedOkLeavesTheScenarioAsItWas) {
    struct Before {
        const char* what;
        Typed typed;
        int button;
    };
    const Before befores[] = {
        {"calculate", VALID, MORT_CALCULATE},
        {"schedule", VALID, MORT_SCHEDULE},
        {"OK refused at the sell age", with(VALID, MORT_SELL_AGE, "130"), MORT_OK},
    };
    for (bool editing : {false, true}) {
        for (Way way : WAYS) {
            for (const Before& b : befores) {
                SCOPED_TRACE(std::string(editing ? "editing, " : "adding, ") + b.what + " then way " +
                             std::to_string(static_cast<int>(way)));
                reset_program_state();
                ws.messages.clear();
                // One mortgage is always present, so an added one works on record 1 and an edited
                // one on record 0.
                a_mortgage();
                const int at = editing ? 0 : 1;
                // A copy of the whole record, so the comparison after closing also covers members
                // that no control shows.
                const auto before = bytes(at);
                auto user = [&](HeadlessPlatform& p, HWND h) {
                    type_all(p, h, b.typed);
                    // Changes the mark as well, so the flag is among the things that closing has
                    // to put back.
                    p.press(h, MORT_REFINANCE);
                    p.press(h, b.button);
                    ASSERT_FALSE(p.ended(h));
                    // Without this the test could pass for the wrong reason: an unchanged record
                    // would equal its copy even if closing restored nothing. In the refused case
                    // the sell age of 130 fails the last check, so the other fields are already
                    // stored.
                    ASSERT_NE(working_bytes(), before) << "something was stored";
                    close_by(p, h, way);
                    EXPECT_TRUE(p.ended(h));
                };
                const int16_t code = editing ? edit(0, user) : add(user);
                EXPECT_EQ(code, 1);
                EXPECT_EQ(bytes(at), before);
                // The count stays at the one mortgage set up above, both when adding and when
                // editing.
                EXPECT_EQ(scenario.current_event, 1);
                EXPECT_EQ(planner.mort_is_up, 0);
            }
        }
    }
}

TEST_F(MortgageDialog, HelpShowsItsTopicAndTheDialogStays) { expect_help(); }

}  // namespace
}  // namespace qm::test
