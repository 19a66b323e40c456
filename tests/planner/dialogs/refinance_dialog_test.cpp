// The refinance analysis through the scripted window system: its controls, what it shows
// when opened from the menu and from the mortgage dialog, DO ANALYSIS with the figures it
// writes, its checks in their order, and OK, Cancel and help.
#include "planner/dialogs/refinance_dialog.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/base/cfmt.h"
#include "common/winsys/headless_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/mortgage_dialog.h"
#include "planner/engine/run_state.h"
#include "planner/model/records_io.h"
#include "planner/model/state.h"
#include "planner/model/string_table.h"
#include "planner/services/help_topics.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "typed_fields.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

// The worked example: 100000 at 8 per cent over 30 years from 30, refinanced at 35 with
// the amount left at 0, at 6 per cent over 30 years, without costs.
const Typed EXAMPLE = {{REF_START_AGE, "30"}, {REF_AMOUNT, "100000"}, {REF_RATE, "8"},     {REF_YEARS, "30"},
                       {REF_AGE, "35"},       {REF_NEW_AMOUNT, "0"},  {REF_NEW_RATE, "6"}, {REF_NEW_YEARS, "30"},
                       {REF_CLOSING, "0"},    {REF_POINTS, "0"}};

// Built from EXAMPLE when the program starts, which works because EXAMPLE is defined earlier in
// the same source file.
const Typed WITH_COSTS = with(with(EXAMPLE, REF_CLOSING, "3000"), REF_POINTS, "1");

// The order fixes the positions in what analysed() returns: 0 the new amount, 1 the new payment, 2
// the refinanced amount, 3 the total costs, 4 the months to break even. The tests use these
// positions directly.
const int RESULT_FIELDS[] = {REF_NEW_AMOUNT, REF_NEW_PAYMENT, REF_REFINANCED_AMOUNT, REF_TOTAL_COSTS, REF_BREAK_EVEN};

// The ways to leave without OK; the number of the value appears in the trace of a failing case.
enum class Way { CancelButton, EscapeKey, CloseBox };

// Tests register their user as the script of a named dialog and then open it; the scripted window
// system runs the script while the dialog is up, and the script ends it by a button, a key or the
// close box. Messages and opened dialogs pile up in ws over all openings of a test, so loops that
// count messages clear them first.
class RefinanceDialog : public CleanState {
protected:
    using User = std::function<void(HeadlessPlatform&, HWND)>;

    // From the Tools menu.
    int16_t from_menu(const User& user) {
        // The script has to be in place before the call, which returns when the dialog has ended.
        script(user);
        return DoRefDlg(0);
    }

    // From the mortgage dialog editing event 0, as the scenario view opens it.
    void from_mortgage(const User& user) {
        // Two scripts are nested: the mortgage dialog's presses its analysis button, which opens
        // the refinance dialog and runs the user there; once that has ended, the mortgage dialog
        // is cancelled. Event 0 has to exist, so tests call a_mortgage() first.
        ws.on_dialog("mortgage", [](HeadlessPlatform& p, HWND h) {
            EXPECT_TRUE(p.press(h, MORT_ANALYSIS));
            p.press(h, MORT_CANCEL);
        });
        script(user);
        DoMortDlg(0, 0);
    }

    // 120000 less 20000 down at 8 per cent over 30 years from 30.
    static void a_mortgage() {
        // The loan is 120000 - 20000 = 100000, the same as in EXAMPLE, so its figures can be
        // expected here as well. The payment is set by hand because no calculation runs before the
        // dialog opens.
        DATA& d = add_event(EVENT_MORTGAGE, "House", 30, 60);
        d.amount = 120000;
        d.down_payment = 20000;
        d.rate = 8;
        d.no_years = 30;
        d.monthly_payment = 733.764709f;
    }

    // Fills the planner with inputs as if an earlier OK had kept them. The two marks differ, so a
    // mix-up between them would show.
    static void keep_inputs() {
        planner.rfsa = 35;
        planner.rfamt = 0;
        planner.rfr = 6;
        planner.rfny = 30;
        planner.rfmp = 569.39f;
        planner.cost_of_rf = 3000;
        planner.points = 1;
        planner.icc_checked = 1;
        planner.imp_checked = 0;
    }

    // make_tuple copies the values, so the result is a snapshot that can be compared in one step.
    // An input added to those the dialog keeps has to be added here too, or the Cancel test would
    // not notice a change to it.
    static auto kept_inputs(const PlannerState& s) {
        return std::make_tuple(s.rfsa, s.rfamt, s.rfr, s.rfny, s.rfdp, s.rfmp, s.cost_of_rf, s.points, s.icc_checked,
                               s.imp_checked);
    }

    // The fields after typing and DO ANALYSIS, the marks given.
    std::vector<std::string> analysed(const Typed& typed, bool closing = false, bool points = false) {
        // A dialog opened from the menu has both marks off, so one press sets a mark. The texts
        // are read while the dialog is still up, after checking that the analysis, run or refused,
        // did not close it.
        std::vector<std::string> texts;
        from_menu([&](HeadlessPlatform& p, HWND h) {
            type_all(p, h, typed);
            if (closing) p.press(h, REF_INCLUDE_CLOSING);
            if (points) p.press(h, REF_INCLUDE_POINTS);
            p.press(h, REF_ANALYSE);
            EXPECT_FALSE(p.ended(h));
            for (int id : RESULT_FIELDS) texts.push_back(p.text(h, id));
            p.press(h, REF_CANCEL);
        });
        return texts;
    }

    // Reads from the refinance dialog opened last, so it needs a script that has already started.
    std::string shown(int id) const { return ws.text(dlg, id); }

    HeadlessPlatform ws;
    // Keeps its value after the dialog has ended, which lets tests compare the owner of a message
    // or a help request afterwards.
    HWND dlg = 0;

private:
    void script(const User& user) {
        // The user is captured by copy, because ws stores the script and the reference passed in
        // may not live as long. Opening the dialog again registers a new user under the same name.
        ws.on_dialog("refinance", [this, user](HeadlessPlatform& p, HWND h) {
            dlg = h;
            user(p, h);
        });
    }
};

// Everything is checked inside the script, while the controls exist. A failed ASSERT leaves the
// script at that point, before a null control could be used.
TEST_F(RefinanceDialog, HasItsGroupsFieldsTemplateTextsAndButtons) {
    from_menu([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.title(h), "Refinance Analysis");
        const std::pair<int, const char*> groups[] = {{REF_EXISTING_GROUP, "Existing Mortgage"},
                                                      {REF_REFINANCED_GROUP, "Refinanced Mortgage"},
                                                      {REF_ANALYSIS_GROUP, "Refinancing Analysis"}};
        for (const auto& [id, title] : groups) {
            ASSERT_NE(p.control(h, id), nullptr) << title;
            EXPECT_EQ(p.control(h, id)->spec.kind, ControlKind::GroupBox);
            EXPECT_EQ(p.control(h, id)->text, title);
        }
        // This text is looked up by its wording among all controls, not by an id.
        bool titled = false;
        for (const Control& c : p.window(h)->controls) titled = titled || c.text == "Refinance Calculator";
        EXPECT_TRUE(titled);
        // The disabled entries are the five figures the dialog computes; the ten others take
        // input. The texts are those of a fresh dialog, "0" or "0.0", which later tests use to
        // recognise a field that the analysis has not written.
        const struct {
            int id;
            const char* label;
            const char* text;
            bool enabled;
        } fields[] = {
            {REF_START_AGE, "Start Age of Mortgage", "0", true},
            {REF_AMOUNT, "Amount ", "0.0", true},
            {REF_RATE, "Rate", "0.0", true},
            {REF_YEARS, "No of Years", "0", true},
            {REF_PAYMENT, "Montly Payment", "0.0", false},
            {REF_AGE, "Age at Refinancing", "0", true},
            {REF_NEW_AMOUNT, "Amount ", "0.0", true},
            {REF_NEW_RATE, "Rate", "0.0", true},
            {REF_NEW_YEARS, "No of Years", "0", true},
            {REF_NEW_PAYMENT, "Monthly Payment", "0.0", false},
            {REF_CLOSING, "Closing Costs", "0.0", true},
            {REF_POINTS, "Mortgage Points", "0.0", true},
            {REF_REFINANCED_AMOUNT, "Refinanced Amount", "0.0", false},
            {REF_TOTAL_COSTS, "Total Mortgage Costs", "0.0", false},
            {REF_BREAK_EVEN, "Months to Break Even", "0", false},
        };
        for (const auto& f : fields) {
            SCOPED_TRACE(f.id);
            const Control* c = p.control(h, f.id);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->spec.kind, ControlKind::Edit);
            EXPECT_EQ(c->spec.label, f.label);
            EXPECT_EQ(c->text, f.text);
            EXPECT_EQ(p.enabled(h, f.id), f.enabled);
        }
        const std::pair<int, const char*> marks[] = {{REF_INCLUDE_CLOSING, "Include closing costs in mortgage"},
                                                     {REF_INCLUDE_POINTS, "Include points in mortgage"}};
        for (const auto& [id, text] : marks) {
            ASSERT_NE(p.control(h, id), nullptr) << text;
            EXPECT_EQ(p.control(h, id)->spec.kind, ControlKind::CheckBox);
            EXPECT_EQ(p.control(h, id)->text, text);
            EXPECT_NE(p.control(h, id)->spec.style & BS_AUTOCHECKBOX, 0u);
            EXPECT_EQ(p.checked(h, id), 0);
        }
        // The ampersand marks the letter that serves as keyboard shortcut and is part of the
        // stored text.
        const std::pair<int, const char*> buttons[] = {
            {REF_OK, "&OK"}, {REF_CANCEL, "&CANCEL"}, {REF_ANALYSE, "&DO ANALYSIS"}, {REF_HELP, "&HELP"}};
        for (const auto& [id, text] : buttons) {
            ASSERT_NE(p.control(h, id), nullptr) << text;
            EXPECT_EQ(p.control(h, id)->text, text);
        }
        EXPECT_EQ(p.control(h, REF_OK)->spec.kind, ControlKind::DefButton);
        p.press(h, REF_CANCEL);
    });
}

// The point is 1 per cent of the balance 94969.88, so the costs are 3000 + 949.70 = 3949.70. At
// 7.5 instead of 6 per cent the payment falls by 69.72 a month instead of 164.37, and the
// break-even moves from 26 to 336 months.
TEST_F(RefinanceDialog, TheWorkedExamples) {
    const struct {
        const char* what;
        Typed typed;
        // The padding carries meaning: "0.00" followed by spaces was written by the analysis,
        // while a bare "0.0" is the text the dialog opened with. In the last case, age 25 with a
        // mortgage from 30, the amount and the months are written and the other three stay
        // untouched.
        std::vector<std::string> texts;  // 110, 113, 125, 126, 127
    } cases[] = {
        {"no costs", EXAMPLE, {"94969.88    ", "569.39      ", "94969.88    ", "0.00        ", "0   "}},
        {"3000 closing and 1 point, neither included",
         WITH_COSTS,
         {"94969.88    ", "569.39      ", "94969.88    ", "3949.70     ", "26  "}},
        {"the same at 7.5 per cent",
         with(WITH_COSTS, REF_NEW_RATE, "7.5"),
         {"94969.88    ", "664.04      ", "94969.88    ", "3949.70     ", "336 "}},
        {"refinanced before the existing mortgage began",
         with(WITH_COSTS, REF_AGE, "25"),
         {"0.00        ", "0.0", "0.0", "0.0", "0   "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program_state();
        EXPECT_EQ(analysed(c.typed), c.texts);
    }
    // Messages are not cleared between the cases, so this covers all of them, also the one whose
    // age lies before the mortgage.
    EXPECT_TRUE(ws.messages.empty());
}

// The amount written back at break-even holds the costs added to it, and the next
// analysis adds them once more.
TEST_F(RefinanceDialog, ASecondAnalysisStartsFromTheEnlargedAmount) {
    // Closing costs are added first and the point is taken from the sum: 94969.88 + 3000 =
    // 97969.88, 1 per cent of it is 979.70, so the costs are 3979.70 and the amount 98949.58.
    from_menu([&](HeadlessPlatform& p, HWND h) {
        type_all(p, h, WITH_COSTS);
        p.press(h, REF_INCLUDE_CLOSING);
        p.press(h, REF_INCLUDE_POINTS);
        p.press(h, REF_ANALYSE);
        EXPECT_EQ(shown(REF_NEW_AMOUNT), "98949.58    ");
        EXPECT_EQ(shown(REF_REFINANCED_AMOUNT), "98949.58    ");
        EXPECT_EQ(shown(REF_TOTAL_COSTS), "3979.70     ");
        EXPECT_EQ(shown(REF_NEW_PAYMENT), "593.25      ");
        // Nothing is typed in between and both marks stay set. The analysis now starts from
        // 98949.58: with 3000 added, the point is 1 per cent of 101949.58, or 1019.50, and the
        // costs come to 4019.50.
        p.press(h, REF_ANALYSE);
        EXPECT_EQ(shown(REF_REFINANCED_AMOUNT), "102969.07   ");
        EXPECT_EQ(shown(REF_NEW_AMOUNT), "102969.07   ");
        EXPECT_EQ(shown(REF_TOTAL_COSTS), "4019.50     ");
        p.press(h, REF_CANCEL);
    });
}

// The savings rate of the planner and the tax rate of the last run; 6 and 20 when not positive.
TEST_F(RefinanceDialog, UsesThePlannersSavingsRateAndTheRunsTaxRate) {
    // Position 4 is the break-even, the result in which both rates show. This first value comes
    // from the state the fixture starts with.
    const std::string standard = analysed(WITH_COSTS)[4];
    EXPECT_EQ(standard, "26  ");
    run.tax_rate = 20;
    planner.savings_rate = 6;
    const std::string fallback = analysed(WITH_COSTS)[4];
    // The rates given must change the result; otherwise the last comparison would hold even if the
    // rates were ignored.
    EXPECT_NE(fallback, standard);
    // One rate is zero and the other negative, so both kinds of non-positive value are tried.
    run.tax_rate = 0;
    planner.savings_rate = -1;
    EXPECT_EQ(analysed(WITH_COSTS)[4], fallback);
}

TEST_F(RefinanceDialog, FromTheMortgageDialogShowsTheMortgageAndTheKeptInputs) {
    a_mortgage();
    keep_inputs();
    from_mortgage([&](HeadlessPlatform& p, HWND h) {
        // The amount shown is what was borrowed, 120000 - 20000, not the price. Years have no
        // padding, the other figures taken over are left-aligned in a fixed width, and the three
        // analysis results still have their opening texts.
        const std::pair<int, const char*> texts[] = {{REF_START_AGE, "30.00 "},
                                                     {REF_AMOUNT, "100000.00   "},
                                                     {REF_RATE, "8.00  "},
                                                     {REF_YEARS, "30"},
                                                     {REF_PAYMENT, "733.76   "},
                                                     {REF_AGE, "35.00 "},
                                                     {REF_NEW_AMOUNT, "0.00        "},
                                                     {REF_NEW_RATE, "6.00  "},
                                                     {REF_NEW_YEARS, "30"},
                                                     {REF_NEW_PAYMENT, "569.39   "},
                                                     {REF_CLOSING, "3000.00     "},
                                                     {REF_POINTS, "1.00        "},
                                                     {REF_REFINANCED_AMOUNT, "0.0"},
                                                     {REF_TOTAL_COSTS, "0.0"},
                                                     {REF_BREAK_EVEN, "0"}};
        for (const auto& [id, text] : texts) EXPECT_EQ(shown(id), text) << id;
        EXPECT_EQ(p.checked(h, REF_INCLUDE_CLOSING), 1);
        EXPECT_EQ(p.checked(h, REF_INCLUDE_POINTS), 0);
        // The texts shown are read back as the numbers they show.
        p.press(h, REF_INCLUDE_CLOSING);
        p.press(h, REF_ANALYSE);
        // The new amount was shown as 0.00 and read back as zero, so the analysis took the balance
        // 94969.88. With closing costs no longer marked, the figures are those of WITH_COSTS: 3000
        // + 949.70.
        EXPECT_EQ(shown(REF_TOTAL_COSTS), "3949.70     ");
        EXPECT_EQ(shown(REF_BREAK_EVEN), "26  ");
        p.press(h, REF_CANCEL);
    });
    // Checked before the dialog is opened again from the menu, which would add a third entry.
    ASSERT_EQ(ws.dialogs_opened, (std::vector<std::string>{"mortgage", "refinance"}));
    EXPECT_TRUE(ws.messages.empty());

    // From the menu the kept inputs stay out of sight.
    from_menu([&](HeadlessPlatform& p, HWND h) {
        // The planner still holds 35, 3000 and the closing mark from keep_inputs(), yet a dialog
        // opened from the menu starts from its plain texts.
        EXPECT_EQ(shown(REF_START_AGE), "0");
        EXPECT_EQ(shown(REF_AGE), "0");
        EXPECT_EQ(shown(REF_CLOSING), "0.0");
        EXPECT_EQ(shown(REF_NEW_PAYMENT), "0.0");
        EXPECT_EQ(p.checked(h, REF_INCLUDE_CLOSING), 0);
        p.press(h, REF_CANCEL);
    });
}

// Each case on its own, the other fields those of the example.
TEST_F(RefinanceDialog, TheAnalysisRunsOnlyOnFiguresWithinTheirBounds) {
    // Cannot be 0, because in this table 0 means that the analysis accepts the text.
    constexpr int POINTS = -1;  // the points' own text
    // Most values lie on a bound or a little beyond it: a rate passes at 1 and 1000 and fails at
    // 0.5 and 1000.5, years pass at 1 and 100 and fail at 0 and 101. The new amount may be zero,
    // as in EXAMPLE, but not -0.01. The last entries are about reading text: "$1,000" is taken as
    // a number and "6%" is not.
    const FieldCase cases[] = {
        {REF_START_AGE, "1", 0, ""},
        {REF_START_AGE, "0.5", 7, "AGE ERROR"},
        {REF_START_AGE, "121", 7, "AGE ERROR"},
        {REF_AMOUNT, "0.5", 2, "AMOUNT ERROR"},
        {REF_RATE, "1", 0, ""},
        {REF_RATE, "0.5", 6, "RATE ERROR"},
        {REF_RATE, "1001", 6, "RATE ERROR"},
        {REF_YEARS, "1", 0, ""},
        {REF_YEARS, "100", 0, ""},
        {REF_YEARS, "0", 5, "NO OF YEARS ERROR"},
        {REF_YEARS, "101", 5, "NO OF YEARS ERROR"},
        {REF_YEARS, "65537", 5, "NO OF YEARS ERROR"},  // 1 once cut to 16 bits
        {REF_AGE, "120", 0, ""},
        {REF_AGE, "0", 7, "AGE ERROR"},
        {REF_AGE, "120.5", 7, "AGE ERROR"},
        {REF_NEW_AMOUNT, "100000000", 0, ""},
        {REF_NEW_AMOUNT, "-0.01", 2, "AMOUNT ERROR"},
        {REF_NEW_AMOUNT, "200000000", 2, "AMOUNT ERROR"},
        {REF_NEW_RATE, "1000", 0, ""},
        {REF_NEW_RATE, "0", 6, "RATE ERROR"},
        {REF_NEW_RATE, "0.5", 6, "RATE ERROR"},
        {REF_NEW_RATE, "1000.5", 6, "RATE ERROR"},
        {REF_NEW_YEARS, "1", 0, ""},
        {REF_NEW_YEARS, "100", 0, ""},
        {REF_NEW_YEARS, "0", 5, "NO OF YEARS ERROR"},
        {REF_NEW_YEARS, "30000", 5, "NO OF YEARS ERROR"},
        {REF_CLOSING, "100000000", 0, ""},
        {REF_CLOSING, "-1", 2, "AMOUNT ERROR"},
        {REF_CLOSING, "200000000", 2, "AMOUNT ERROR"},
        {REF_POINTS, "100", 0, ""},
        {REF_POINTS, "-0.5", POINTS, "POINTS ERROR"},
        {REF_POINTS, "100.5", POINTS, "POINTS ERROR"},
        {REF_POINTS, "", 0, ""},  // empty: 0
        {REF_POINTS, "abc", POINTS, "POINTS ERROR"},
        {REF_NEW_AMOUNT, "$1,000", 0, ""},
        {REF_NEW_RATE, "6%", 6, "RATE ERROR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + ": " + c.text);
        reset_program_state();
        // The window system is shared by all cases, and the count below expects the one message of
        // this case.
        ws.messages.clear();
        const std::vector<std::string> texts = analysed(with(EXAMPLE, c.id, c.text));
        if (c.explain == 0) {
            EXPECT_TRUE(ws.messages.empty());
            // EXAMPLE has no costs, yet an analysis still rewrites this field, as "0.00" with
            // padding; a bare "0.0" would mean that it had not run.
            EXPECT_NE(texts[3], "0.0") << "analysed";
            continue;
        }
        // A refusal must come before anything is written: the payment and the months keep their
        // opening texts.
        EXPECT_EQ(texts[1], "0.0") << "nothing analysed";
        EXPECT_EQ(texts[4], "0");
        ASSERT_EQ(ws.messages.size(), 1u);
        EXPECT_EQ(ws.messages[0].text, c.explain == POINTS ? POINTS_TEXT : load_string(c.explain));
        EXPECT_EQ(ws.messages[0].caption, c.caption);
        EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONHAND);
        // The dialog has been cancelled by now, but dlg still holds its handle.
        EXPECT_EQ(ws.messages[0].owner, dlg);
    }
}

// With every field from one on refused, the first of them speaks.
TEST_F(RefinanceDialog, TheChecksComeInTheirOrder) {
    const struct {
        int id;
        const char* bad;
        // Here 0 stands for the points' own text, unlike in the table of the bounds, where it
        // means accepted.
        int explain;
        const char* caption;
    } steps[] = {
        {REF_START_AGE, "0", 7, "AGE ERROR"},   {REF_AMOUNT, "0", 2, "AMOUNT ERROR"},
        {REF_RATE, "0", 6, "RATE ERROR"},       {REF_YEARS, "0", 5, "NO OF YEARS ERROR"},
        {REF_AGE, "0", 7, "AGE ERROR"},         {REF_NEW_AMOUNT, "-1", 2, "AMOUNT ERROR"},
        {REF_NEW_RATE, "0", 6, "RATE ERROR"},   {REF_NEW_YEARS, "0", 5, "NO OF YEARS ERROR"},
        {REF_CLOSING, "-1", 2, "AMOUNT ERROR"}, {REF_POINTS, "-1", 0, "POINTS ERROR"},
    };
    // The first round has all ten fields wrong, the last just the points. One message in each
    // round shows that the checks stop at the first field refused, and its caption shows which
    // field that was.
    for (std::size_t first = 0; first < std::size(steps); ++first) {
        SCOPED_TRACE(steps[first].id);
        reset_program_state();
        ws.messages.clear();
        Typed typed = EXAMPLE;
        for (std::size_t k = first; k < std::size(steps); ++k) typed = with(typed, steps[k].id, steps[k].bad);
        analysed(typed);
        ASSERT_EQ(ws.messages.size(), 1u);
        EXPECT_EQ(ws.messages[0].caption, steps[first].caption);
        EXPECT_EQ(ws.messages[0].text, steps[first].explain ? load_string(steps[first].explain) : POINTS_TEXT);
    }
}

TEST_F(RefinanceDialog, OkKeepsTheInputsAndTheMortgageDialogShowsThemAgain) {
    a_mortgage();
    // A snapshot of the event's bytes: refinancing may change the planner's inputs but must leave
    // the mortgage itself as it was.
    const auto event_before = record_bytes(scenario.data[0]);
    const int16_t code = from_menu([&](HeadlessPlatform& p, HWND h) {
        // The half year shows that the age is kept as typed, 36.5, although the balance is the one
        // at 36.
        type_all(p, h, with(WITH_COSTS, REF_AGE, "36.5"));
        p.press(h, REF_INCLUDE_POINTS);
        p.press(h, REF_ANALYSE);
        // Replaces the rate alone, so OK meets a new rate of 0.5 beside an amount and a payment
        // worked out at 6 per cent.
        type_all(p, h, {{REF_NEW_RATE, "0.5"}});  // the analysis would refuse it; OK keeps it
        p.press(h, REF_OK);
        EXPECT_TRUE(p.ended(h));
    });
    EXPECT_EQ(code, 1);
    // No message although the rate is below 1: OK does not apply the bounds of the analysis.
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(planner.rfsa, 36.5f);
    // The point is 1 per cent of the balance: about 93717.03 + 937.17 = 94654.20.
    EXPECT_EQ(planner.rfamt, 94654.2f) << "the balance at 36 with the points, which the analysis wrote back";
    EXPECT_EQ(planner.rfr, 0.5f);
    EXPECT_EQ(planner.rfny, 30);
    EXPECT_EQ(planner.cost_of_rf, 3000.0f);
    EXPECT_EQ(planner.points, 1.0f);
    EXPECT_EQ(planner.rfdp, 0.0f);
    EXPECT_EQ(planner.icc_checked, 0);
    EXPECT_EQ(planner.imp_checked, 1);
    // At 6 per cent over 30 years 94654.20 costs about 567.50 a month; at the 0.5 per cent typed
    // later it would be about 283, so the bound shows that OK did not work it out anew.
    EXPECT_GT(planner.rfmp, 500.0f) << "the payment of the analysis";
    EXPECT_EQ(record_bytes(scenario.data[0]), event_before);

    from_mortgage([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(shown(REF_AGE), "36.50 ");
        EXPECT_EQ(shown(REF_NEW_AMOUNT), "94654.20    ");
        EXPECT_EQ(shown(REF_NEW_RATE), "0.50  ");
        EXPECT_EQ(shown(REF_NEW_YEARS), "30");
        // The payment has no exact figure in this test, so the expected text is formatted from the
        // kept value.
        EXPECT_EQ(shown(REF_NEW_PAYMENT), cfmt("%-9.2f", planner.rfmp));
        EXPECT_EQ(shown(REF_CLOSING), "3000.00     ");
        EXPECT_EQ(shown(REF_POINTS), "1.00        ");
        EXPECT_EQ(p.checked(h, REF_INCLUDE_CLOSING), 0);
        EXPECT_EQ(p.checked(h, REF_INCLUDE_POINTS), 1);
        p.press(h, REF_CANCEL);
    });
    // Opening the analysis from the mortgage dialog and cancelling both must not change the event
    // either.
    EXPECT_EQ(record_bytes(scenario.data[0]), event_before);
}

// Cancel stores nothing of what was typed: the kept inputs are as the opening found
// them, or as the last DO ANALYSIS read them (also a text it then refused).
TEST_F(RefinanceDialog, CancelEscapeAndTheCloseBoxKeepWhatTheAnalysisReadAndNothingMore) {
    // Six rounds: each way out, with and without an analysis before it.
    for (bool analysed_first : {false, true}) {
        for (Way way : {Way::CancelButton, Way::EscapeKey, Way::CloseBox}) {
            SCOPED_TRACE(std::to_string(analysed_first) + " " + std::to_string(static_cast<int>(way)));
            reset_program_state();
            a_mortgage();
            keep_inputs();
            // A full copy of the planner, taken after keep_inputs(), to compare with once the
            // dialog has gone.
            const PlannerState kept = planner;
            const auto event_before = record_bytes(scenario.data[0]);
            from_menu([&](HeadlessPlatform& p, HWND h) {
                if (analysed_first) {
                    // 101 points are over the limit of 100, so this analysis is refused, but by
                    // then it has copied the fields to the planner.
                    type_all(p, h, with(with(EXAMPLE, REF_NEW_AMOUNT, "50000"), REF_POINTS, "101"));
                    p.press(h, REF_ANALYSE);
                    EXPECT_EQ(planner.points, 101.0f) << "kept as read, though refused";
                    EXPECT_EQ(planner.rfamt, 50000.0f);
                    type_all(p, h, {{REF_POINTS, "1"}});
                    p.press(h, REF_INCLUDE_POINTS);
                    // This one passes: the marked point adds 1 per cent of 50000, so the amount
                    // becomes 50500.
                    p.press(h, REF_ANALYSE);
                    ASSERT_NE(shown(REF_NEW_PAYMENT), "0.0");
                }
                // Typed after the last analysis and therefore to be lost: the rate 7, the amount 0
                // and the points 0 all differ from the values expected below, as does the closing
                // mark set next.
                type_all(p, h, with(EXAMPLE, REF_NEW_RATE, "7"));
                p.press(h, REF_INCLUDE_CLOSING);
                switch (way) {
                    case Way::CancelButton: p.press(h, REF_CANCEL); break;
                    case Way::EscapeKey: p.cancel_key(h); break;
                    case Way::CloseBox: p.close_window(h); break;
                }
                EXPECT_TRUE(p.ended(h));
            });
            if (!analysed_first) {
                // The planner's inputs survive although the dialog, opened from the menu, showed
                // other values and had new ones typed in.
                EXPECT_EQ(kept_inputs(planner), kept_inputs(kept));
            } else {
                EXPECT_EQ(planner.rfsa, 35.0f);
                EXPECT_EQ(planner.rfamt, 50500.0f) << "the amount with the point the analysis added";
                EXPECT_EQ(planner.rfr, 6.0f);
                EXPECT_EQ(planner.points, 1.0f);
                EXPECT_EQ(planner.cost_of_rf, 0.0f);
                EXPECT_EQ(planner.imp_checked, 1);
                EXPECT_EQ(planner.icc_checked, 0);
                // 50500 at 6 per cent over 30 years. The kept payment is a computed float, so it
                // is compared after rounding to two decimals.
                EXPECT_EQ(cfmt("%.2f", planner.rfmp), "302.77");
            }
            EXPECT_EQ(record_bytes(scenario.data[0]), event_before);
        }
    }
}

// Help must leave the dialog open, so the script still has to cancel it.
TEST_F(RefinanceDialog, HelpShowsItsTopicAndTheDialogStays) {
    from_menu([&](HeadlessPlatform& p, HWND h) {
        p.press(h, REF_HELP);
        EXPECT_FALSE(p.ended(h));
        p.press(h, REF_CANCEL);
    });
    ASSERT_EQ(ws.help_requests.size(), 1u);
    const HelpRequest& r = ws.help_requests[0];
    // Compares owner, file, command and data in one step; the file name goes through std::string
    // so that its characters are compared.
    EXPECT_EQ(std::tie(r.owner, r.file, r.command, r.data),
              std::make_tuple(dlg, std::string(HELP_FILE), HELP_CONTEXT, 1537ul));
}

}  // namespace
}  // namespace qm::test
