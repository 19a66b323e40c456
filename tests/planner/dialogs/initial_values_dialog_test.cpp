/*
 * Drives the initial values dialog with scripted users and checks what it shows, what it refuses
 * and what reaches the plan. Opening works directly on scenario.initial_values: it cuts the start
 * age to whole years and derives the class values from the accounts. OK then reads the six
 * editable fields in a fixed order and stores each accepted one in the dialog's own copy, reached
 * through open_initial_values(). The plan receives that copy only when every check has passed, so
 * the tests compare user_values() with working_values() while the dialog is up. Table-driven tests
 * reset the program state before each case.
 */
#include "planner/dialogs/initial_values_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "initial_values_fields.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/state.h"
#include "planner/model/string_table.h"
#include "planner/services/help_topics.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

// What the user types into the six fields; each case spoils what it checks.
struct Typed {
    // The defaults pass every check, so Typed{} is a complete valid entry and a case needs to set
    // only the fields it is about. The ages lie 54 years apart, well inside the allowed range.
    const char* start = "30";
    const char* end = "84";
    const char* inflation = "4";
    const char* tax = "15";
    const char* penalty_age = "59";
    const char* penalty_rate = "10";
};

// Overwrites all six fields, so a test that spoils a single field must type it after this call. A
// failed ASSERT leaves this function only, and the calling script goes on.
void type_all(HeadlessPlatform& p, HWND dlg, const Typed& t) {
    const std::pair<int, const char*> fields[] = {
        {INIT_START_AGE, t.start},          {INIT_END_AGE, t.end},
        {INIT_INFLATION_RATE, t.inflation}, {INIT_TAX_RATE, t.tax},
        {INIT_PENALTY_AGE, t.penalty_age},  {INIT_PENALTY_RATE, t.penalty_rate}};
    for (const auto& [id, text] : fields) ASSERT_TRUE(p.type_text(dlg, id, text)) << id;
}

// The six values that are the user's own, in the order OK checks them.
float INITIAL_VALUES::*const USER_FIELDS[] = {&INITIAL_VALUES::age_now,        &INITIAL_VALUES::end_age,
                                              &INITIAL_VALUES::inflation_rate, &INITIAL_VALUES::tax_rate,
                                              &INITIAL_VALUES::penalty_age,    &INITIAL_VALUES::penalty_rate};
using UserValues = std::array<float, std::size(USER_FIELDS)>;

// The default argument is evaluated at each call, so user_values() reads the plan as it is at that
// moment. Index i is the position in the order of OK's checks, which lets a test speak of the
// first n values stored.
UserValues user_values(const INITIAL_VALUES& iv = scenario.initial_values) {
    UserValues v{};
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = iv.*USER_FIELDS[i];
    return v;
}

// The values the open dialog works on.
UserValues working_values() { return user_values(*open_initial_values()); }

// Writes to the plan and not to the dialog's copy, so it has to run before the dialog opens to
// have an effect on what the dialog works with.
void set_user_values(const UserValues& v) {
    for (std::size_t i = 0; i < v.size(); ++i) scenario.initial_values.*USER_FIELDS[i] = v[i];
}

class InitialValuesDialog : public test::CleanState {
protected:
    // Shared by all openings of one test: messages, help requests and the list of opened dialogs
    // add up until a test clears them.
    HeadlessPlatform ws;
    // The dialog opened last. It stays set after closing, so that texts and message owners can be
    // checked once open() has returned.
    HWND dlg = 0;

    // Opens the dialog from the main window (no owner); the user acts in it.
    int16_t open(std::function<void(HeadlessPlatform&, HWND)> user) {
        // Registered before DoInitDlg, because the script runs while that call is in progress. The
        // copy of user keeps the registered handler independent of the caller's argument.
        ws.on_dialog("initial", [this, user](HeadlessPlatform& p, HWND h) {
            dlg = h;
            user(p, h);
        });
        return DoInitDlg(0);
    }
    std::string shown(int id) const { return ws.text(dlg, id); }
};

// The read-only fields are edit controls like the others and differ only in being disabled.
TEST_F(InitialValuesDialog, ShowsEveryFieldWithItsLabelAndOnlyTheUsersOwnAreEditable) {
    open([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.title(h), "Initital Data");
        EXPECT_EQ(p.window(h)->template_name, "initial");
        for (const test::InitialValuesField& f : test::initial_values_fields()) {
            SCOPED_TRACE(f.label);
            const Control* c = p.control(h, f.id);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->spec.kind, ControlKind::Edit);
            EXPECT_EQ(c->spec.label, f.label);
            EXPECT_EQ(p.enabled(h, f.id), f.editable) << "read-only fields are disabled edits";
            // The result of type_text tells whether the field took the text, so a disabled field
            // must answer false. The "1" typed into the editable ones is dropped by the Cancel at
            // the end.
            EXPECT_EQ(p.type_text(h, f.id, "1"), f.editable);
        }
        const std::pair<int, const char*> buttons[] = {
            {INIT_OK, "&OK"}, {INIT_CANCEL, "&CANCEL"}, {INIT_HELP, "&HELP"}};
        for (const auto& [id, text] : buttons) {
            ASSERT_NE(p.control(h, id), nullptr) << text;
            EXPECT_EQ(p.control(h, id)->text, text);
        }
        EXPECT_EQ(p.control(h, INIT_OK)->spec.kind, ControlKind::DefButton);
        p.press(h, INIT_CANCEL);
    });
}

// Expected strings include the padding on the right: ages take 6 characters, rates 7 and balances
// 11. The start age has three decimals and the other values two.
TEST_F(InitialValuesDialog, ShowsTheValuesInTheirFormats) {
    INITIAL_VALUES& iv = scenario.initial_values;
    iv.age_now = 45.0f;
    iv.end_age = 90.5f;
    iv.tax_rate = 22.25f;
    iv.inflation_rate = -1.5f;
    iv.penalty_age = 59.5f;
    iv.penalty_rate = 10.0f;
    // Both numbers probe the rounding to two decimals. As a float 12345.675 is about 12345.6748
    // and shows as 12345.67, while 7.125 is exact and the tie goes to the even digit, 7.12.
    test::add_account("broker", ACC_INVESTMENT, 12345.675f, 7.125f);
    test::add_account("house", ACC_ASSET, 250000.0f, 2.0f);
    open([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(shown(INIT_START_AGE), "45.000");
        EXPECT_EQ(shown(INIT_END_AGE), "90.50 ");
        EXPECT_EQ(shown(INIT_TAX_RATE), "22.25  ");
        EXPECT_EQ(shown(INIT_INFLATION_RATE), "-1.50  ");
        EXPECT_EQ(shown(INIT_PENALTY_AGE), "59.50 ");
        EXPECT_EQ(shown(INIT_PENALTY_RATE), "10.00  ");
        EXPECT_EQ(shown(INIT_I_SAVINGS), "12345.67   ");
        EXPECT_EQ(shown(INIT_I_SAVINGS_RATE), "7.12   ");
        EXPECT_EQ(shown(INIT_ASSETS), "250000.00  ");
        EXPECT_EQ(shown(INIT_DEPRECIATION_RATE), "2.00   ");
        p.press(h, INIT_CANCEL);
    });
}

// Opening derives the class values from the accounts as they are now; Cancel keeps them.
TEST_F(InitialValuesDialog, OpeningShowsTheClassesOfTheCurrentAccounts) {
    // Balances and rates are listed apart because their fields are padded to different widths, so
    // a zero reads differently in each.
    const int balances[] = {INIT_I_SAVINGS, INIT_TF_SAVINGS, INIT_RETIREMENT, INIT_EQUITY, INIT_ASSETS};
    const int rates[] = {INIT_I_SAVINGS_RATE, INIT_TF_SAVINGS_RATE, INIT_RETIREMENT_RATE, INIT_APPRECIATION_RATE,
                         INIT_DEPRECIATION_RATE};
    struct Case {
        const char* what;
        std::function<void()> accounts;
        const char* i_savings;  // shown; every other class shows 0.00
        const char* i_savings_rate;
    };
    const Case cases[] = {
        {"no accounts", [] {}, "0.00       ", "0.00   "},
        {"two investments at 4 and 8",
         [] {
             // The class rate is the plain mean of the account rates: (4 + 8) / 2 = 6.00. Weighted
             // by balance it would show 8.00, so the very unequal balances tell the two apart.
             test::add_account("small", ACC_INVESTMENT, 100.0f, 4.0f);
             test::add_account("large", ACC_INVESTMENT, 900000.0f, 8.0f);
         },
         "900100.00  ", "6.00   "},
        {"an account of another type", [] { test::add_account("odd", 9, 5000.0f, 12.0f); }, "0.00       ", "0.00   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program_state();
        c.accounts();
        // What an older account table left behind.
        INITIAL_VALUES& iv = scenario.initial_values;
        // Leftovers in one class that may have accounts and in one that has none here. Opening
        // must set classes without accounts to zero, or 777.00 and 9.00 would show.
        iv.current_i_savings = iv.current_assets = 777.0f;
        iv.i_savings_rate = iv.depreciation_rate = 9.0f;
        open([&](HeadlessPlatform& p, HWND h) {
            EXPECT_EQ(shown(INIT_I_SAVINGS), c.i_savings);
            EXPECT_EQ(shown(INIT_I_SAVINGS_RATE), c.i_savings_rate);
            for (int id : balances) {
                if (id != INIT_I_SAVINGS) {
                    EXPECT_EQ(shown(id), "0.00       ") << id;
                }
            }
            for (int id : rates) {
                if (id != INIT_I_SAVINGS_RATE) {
                    EXPECT_EQ(shown(id), "0.00   ") << id;
                }
            }
            p.press(h, INIT_CANCEL);
        });
        // Read after Cancel, so the derived values have gone into the plan itself and not into the
        // copy that Cancel drops. std::stof stops at the padding blanks, which lets the shown text
        // serve as the expected number.
        EXPECT_EQ(iv.i_savings_rate, std::stof(c.i_savings_rate));
        EXPECT_EQ(iv.current_i_savings, std::stof(c.i_savings));
        EXPECT_EQ(iv.current_assets, 0.0f);
    }
}

TEST_F(InitialValuesDialog, TheStartAgeIsCutToWholeYearsOnOpeningAndATypedFractionIsKept) {
    scenario.initial_values.age_now = 30.7f;
    open([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(shown(INIT_START_AGE), "30.000");
        // The cut is already in the plan while the dialog is still open, before any button is
        // pressed.
        EXPECT_EQ(scenario.initial_values.age_now, 30.0f);
        p.press(h, INIT_CANCEL);
    });
    EXPECT_EQ(scenario.initial_values.age_now, 30.0f) << "the opening's cut stays";

    open([&](HeadlessPlatform& p, HWND h) {
        // Only the opening cuts the age, so OK stores 41.5 as typed. The next opening would cut it
        // to 41.
        p.type_text(h, INIT_START_AGE, "41.5");
        p.press(h, INIT_OK);
    });
    EXPECT_EQ(scenario.initial_values.age_now, 41.5f);
}

TEST_F(InitialValuesDialog, OkStoresTheSixValuesAndClosesWithOne) {
    const int16_t code = open([&](HeadlessPlatform& p, HWND h) {
        // init_is_up and init_hDlg describe the open dialog to the rest of the program, so both
        // must be set by the time the user can act.
        EXPECT_EQ(planner.init_is_up, 1);
        EXPECT_EQ(planner.init_hDlg, h);
        // The order is that of Typed: start, end, inflation, tax, penalty age, penalty rate. Each
        // fraction is exact in binary, so the stored floats can be compared for equality.
        type_all(p, h, {"35", "95.5", "-2.5", "28", "55", "12.5"});
        p.press(h, INIT_OK);
        EXPECT_TRUE(p.ended(h));
        // The flag falls while OK is being handled, before DoInitDlg returns.
        EXPECT_EQ(planner.init_is_up, 0);
    });
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(user_values(), (UserValues{35.0f, 95.5f, -2.5f, 28.0f, 55.0f, 12.5f}));
    EXPECT_EQ(planner.init_hDlg, 0);
}

// The age checks and the age range; the refusal shown, if any, and the end age stored.
TEST_F(InitialValuesDialog, AgesMustLieWithinOneAndOneHundredTwentyAndAtMostOneHundredApart) {
    // Covers two separate checks: each age against its own limits, then the distance between the
    // two. Only the second one changes a value, by moving the end age.
    struct Case {
        const char* start;
        const char* end;
        const char* caption;  // nullptr: accepted
        const char* text;
        float end_age;      // stored after OK
        const char* shown;  // in End Age afterwards
    };
    // The cases keep pointers into this string, so it has to outlive them. Both age refusals use
    // the same text.
    const std::string age_text = load_string(7);
    // A distance of exactly 100 passes, as in 20 to 120 and 1 to 101. Beyond that the end age is
    // set to the start age plus 99: 10 to 115 gives 109 and 15.5 to 116 gives 114.5. The 84 in the
    // other refusals is the end age after a reset, which stays because the typed one was not
    // accepted.
    const Case cases[] = {
        {"20", "121", "END AGE ERROR", age_text.c_str(), 84.0f, "121"},
        {"20", "120", nullptr, nullptr, 120.0f, "120"},
        {"1", "101", nullptr, nullptr, 101.0f, "101"},
        {"10", "115", "Age Range Error!", "The age range must be less than 100!", 109.0f, "109.00"},
        {"15.5", "116", "Age Range Error!", "The age range must be less than 100!", 114.5f, "114.50"},
        {"0.99", "84", "START AGE ERROR", age_text.c_str(), 84.0f, "84"},
        {"120.01", "84", "START AGE ERROR", age_text.c_str(), 84.0f, "84"},
        {"40", "0.5", "END AGE ERROR", age_text.c_str(), 84.0f, "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end);
        reset_program_state();
        ws.messages.clear();
        bool ended = false;
        open([&](HeadlessPlatform& p, HWND h) {
            Typed t;
            t.start = c.start;
            t.end = c.end;
            type_all(p, h, t);
            p.press(h, INIT_OK);
            ended = p.ended(h);
            // Looked up inside the script, since the copy belongs to the dialog and the plan does
            // not yet hold a corrected end age.
            EXPECT_EQ(open_initial_values()->end_age, c.end_age);
            // A plain refusal leaves the text as it was typed, while the range correction rewrites
            // the field in its own format, as in 109.00.
            EXPECT_EQ(shown(INIT_END_AGE), c.shown);
        });
        EXPECT_EQ(ended, c.caption == nullptr) << "a refusal keeps the dialog open";
        if (!c.caption) {
            EXPECT_TRUE(ws.messages.empty());
            continue;
        }
        ASSERT_EQ(ws.messages.size(), 1u);
        EXPECT_EQ(ws.messages[0].caption, c.caption);
        EXPECT_EQ(ws.messages[0].text, c.text);
        EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONHAND);
        EXPECT_EQ(ws.messages[0].owner, dlg);
    }
}

// The correction writes 109.00 into the field, so the second OK reads 10 and 109, finds them 99
// apart and passes without another message.
TEST_F(InitialValuesDialog, AfterTheAgeRangeCorrectionTheNextOkConfirmsIt) {
    open([&](HeadlessPlatform& p, HWND h) {
        Typed t;
        t.start = "10";
        t.end = "115";
        type_all(p, h, t);
        p.press(h, INIT_OK);
        EXPECT_FALSE(p.ended(h));
        p.press(h, INIT_OK);
        EXPECT_TRUE(p.ended(h));
    });
    EXPECT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(scenario.initial_values.age_now, 10.0f);
    EXPECT_EQ(scenario.initial_values.end_age, 109.0f);
}

// The bounds of the rate and penalty fields, each field on its own with the others valid.
TEST_F(InitialValuesDialog, RatesAndThePenaltyAgeAreAcceptedOnlyWithinTheirBounds) {
    // The member pointer names the value that belongs to the control id, so one loop can check
    // storing and refusing for all four fields. For accepted cases caption and explain are not
    // looked at.
    struct Case {
        int id;
        const char* text;
        bool accepted;
        const char* caption;  // of the refusal
        int explain;          // its string-table entry
        float INITIAL_VALUES::*value;
        float stored;  // when accepted
    };
    // The limits themselves are accepted: -20 and 20 for inflation, 0 and 1000 for the tax and
    // penalty rates, 1 and 120 for the penalty age. The refused values lie just outside them.
    const Case cases[] = {
        {INIT_INFLATION_RATE, "-20", true, "", 0, &INITIAL_VALUES::inflation_rate, -20.0f},
        {INIT_INFLATION_RATE, "20", true, "", 0, &INITIAL_VALUES::inflation_rate, 20.0f},
        {INIT_INFLATION_RATE, "20.5", false, "INFLATION RATE ERROR", INFLATION_RATE_TEXT,
         &INITIAL_VALUES::inflation_rate, 0},
        {INIT_INFLATION_RATE, "-20.5", false, "INFLATION RATE ERROR", INFLATION_RATE_TEXT,
         &INITIAL_VALUES::inflation_rate, 0},
        {INIT_TAX_RATE, "0", true, "", 0, &INITIAL_VALUES::tax_rate, 0.0f},
        {INIT_TAX_RATE, "1000", true, "", 0, &INITIAL_VALUES::tax_rate, 1000.0f},
        {INIT_TAX_RATE, "-1", false, "TAX RATE ERROR", 4, &INITIAL_VALUES::tax_rate, 0},
        {INIT_TAX_RATE, "1000.5", false, "TAX RATE ERROR", 4, &INITIAL_VALUES::tax_rate, 0},
        {INIT_PENALTY_AGE, "1", true, "", 0, &INITIAL_VALUES::penalty_age, 1.0f},
        {INIT_PENALTY_AGE, "120", true, "", 0, &INITIAL_VALUES::penalty_age, 120.0f},
        {INIT_PENALTY_AGE, "0.5", false, "PENALTY AGE ERROR", 7, &INITIAL_VALUES::penalty_age, 0},
        {INIT_PENALTY_AGE, "121", false, "PENALTY AGE ERROR", 7, &INITIAL_VALUES::penalty_age, 0},
        {INIT_PENALTY_RATE, "0", true, "", 0, &INITIAL_VALUES::penalty_rate, 0.0f},
        {INIT_PENALTY_RATE, "1000", true, "", 0, &INITIAL_VALUES::penalty_rate, 1000.0f},
        {INIT_PENALTY_RATE, "-1", false, "PENALTY RATE ERROR", 4, &INITIAL_VALUES::penalty_rate, 0},
        {INIT_PENALTY_RATE, "1000.5", false, "PENALTY RATE ERROR", 4, &INITIAL_VALUES::penalty_rate, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + ": " + c.text);
        reset_program_state();
        ws.messages.clear();
        // Taken after the reset, so it is the default that a refused entry must leave in the plan.
        const float before = scenario.initial_values.*c.value;
        bool ended = false;
        open([&](HeadlessPlatform& p, HWND h) {
            type_all(p, h, {});
            // Typed after the valid set, because type_all would overwrite it.
            p.type_text(h, c.id, c.text);
            p.press(h, INIT_OK);
            ended = p.ended(h);
            if (!ended) {
                EXPECT_EQ(scenario.initial_values.*c.value, before) << "a refused value is not stored";
            }
        });
        EXPECT_EQ(ended, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(ws.messages.empty());
            EXPECT_EQ(scenario.initial_values.*c.value, c.stored);
            continue;
        }
        ASSERT_EQ(ws.messages.size(), 1u);
        EXPECT_EQ(ws.messages[0].caption, c.caption);
        EXPECT_EQ(ws.messages[0].text, load_string(c.explain));
        EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONHAND);
    }
}

// The bounds test compares the message with load_string and would pass whatever the entry says.
// Here the words are spelled out, so text and limits cannot drift apart unnoticed.
TEST_F(InitialValuesDialog, TheInflationRefusalStatesItsOwnBounds) {
    open([&](HeadlessPlatform& p, HWND h) {
        type_all(p, h, {});
        p.type_text(h, INIT_INFLATION_RATE, "25");
        p.press(h, INIT_OK);
        p.press(h, INIT_CANCEL);
    });
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, "This rate must be between -20.0% and 20.0%.");
    EXPECT_EQ(ws.messages[0].caption, "INFLATION RATE ERROR");
}

// With every field from some point on bad, OK shows the refusal of the first of them, and
// the fields before it have been stored.
TEST_F(InitialValuesDialog, OkChecksTheFieldsInItsOrderAndStopsAtTheFirstRefusal) {
    // The count in stored splits the six values in two: those before it must have changed in the
    // dialog's copy, and those from it on must not.
    struct Case {
        Typed typed;
        const char* first_caption;
        int stored;  // how many of the six fields OK stored (in the order of the checks)
    };
    // Each value fails its own check, so whichever of these fields OK reaches first brings a
    // refusal.
    const Typed all_bad{"0", "200", "50", "-5", "0", "-5"};
    // Fields before first_bad are valid and those from it on are bad. from(3) gives 30, 84 and 4,
    // followed by the bad -5, 0 and -5, so the tax rate is the first to be refused.
    auto from = [&](int first_bad) {
        const Typed good{"30", "84", "4", "15", "59", "10"};
        const char* Typed::*fields[] = {&Typed::start, &Typed::end,         &Typed::inflation,
                                        &Typed::tax,   &Typed::penalty_age, &Typed::penalty_rate};
        Typed t = good;
        for (int i = first_bad; i < 6; ++i) t.*fields[i] = all_bad.*fields[i];
        return t;
    };
    // Shows where the range check stands in the order. Both ages pass their own limits and are
    // stored, then the distance of 105 is refused before the inflation rate of 50 is looked at.
    Typed wide = from(2);
    wide.start = "10";
    wide.end = "115";
    const Case cases[] = {
        {from(0), "START AGE ERROR", 0},      {from(1), "END AGE ERROR", 1},  {wide, "Age Range Error!", 2},
        {from(2), "INFLATION RATE ERROR", 2}, {from(3), "TAX RATE ERROR", 3}, {from(4), "PENALTY AGE ERROR", 4},
        {from(5), "PENALTY RATE ERROR", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_caption);
        reset_program_state();
        // The start age is a whole number, so the cut at opening leaves it alone and the plan can
        // be compared with this array. The end age also differs from the corrected 109, so a
        // stored value always shows as a change.
        const UserValues before{44.0f, 99.0f, 1.5f, 33.0f, 60.5f, 7.5f};  // none of them typed
        set_user_values(before);
        ws.messages.clear();
        open([&](HeadlessPlatform& p, HWND h) {
            type_all(p, h, c.typed);
            p.press(h, INIT_OK);
            EXPECT_FALSE(p.ended(h));
            const UserValues now = working_values();
            EXPECT_EQ(user_values(), before) << "nothing reaches the plan before OK passes";
            // Being different from the starting value is enough to prove storing, since no typed
            // or corrected value equals its counterpart in before.
            for (int i = 0; i < c.stored; ++i) EXPECT_NE(now[i], before[i]) << "field " << i << " stored";
            for (int i = c.stored; i < 6; ++i) EXPECT_EQ(now[i], before[i]) << "field " << i << " kept";
        });
        ASSERT_EQ(ws.messages.size(), 1u);
        EXPECT_EQ(ws.messages[0].caption, c.first_caption);
    }
}

// Cancel, Escape and the close box: whatever a refused OK or the age-range correction
// stored in the dialog's copy is dropped, while the opening's own work stays.
TEST_F(InitialValuesDialog, CancelAfterARefusedOkLeavesTheValuesAsTheyWereAtOpening) {
    enum class Way { CancelButton, EscapeKey, CloseBox };
    struct Refusal {
        const char* what;
        Typed typed;
    };
    Typed wide;
    wide.start = "10";
    wide.end = "115";
    // Each entry gets some values stored before it is refused, so there is something for Cancel to
    // drop. The tax rate case stores 40, 90 and 5, the penalty rate case its first five values,
    // and the age range case both ages with the end moved to 109.
    const Refusal refusals[] = {{"tax rate", {"40", "90", "5", "-1", "59", "10"}},
                                {"penalty rate", {"41.5", "100", "-3", "20", "62", "-1"}},
                                {"age range", wide}};
    for (Way way : {Way::CancelButton, Way::EscapeKey, Way::CloseBox}) {
        for (const Refusal& r : refusals) {
            SCOPED_TRACE(std::string(r.what) + " then way " + std::to_string(static_cast<int>(way)));
            reset_program_state();
            INITIAL_VALUES& iv = scenario.initial_values;
            // The fraction makes the cut at opening visible, so the test can tell the opening's
            // work from what Cancel drops.
            iv.age_now = 30.7f;
            iv.end_age = 84.0f;
            test::add_account("broker", ACC_INVESTMENT, 5000.0f, 6.0f);
            iv.current_i_savings = 1.0f;  // stale until the opening derives it
            UserValues at_opening{};
            const int16_t code = open([&](HeadlessPlatform& p, HWND h) {
                // Taken inside the script, after the opening has done its work, so the start age
                // in it is 30 and not 30.7.
                at_opening = user_values();
                type_all(p, h, r.typed);
                p.press(h, INIT_OK);
                ASSERT_FALSE(p.ended(h));
                ASSERT_FALSE(working_values() == at_opening) << "the refused OK stored something";
                EXPECT_EQ(user_values(), at_opening) << "but only in the dialog's copy";
                switch (way) {
                    case Way::CancelButton: p.press(h, INIT_CANCEL); break;
                    case Way::EscapeKey: p.cancel_key(h); break;
                    case Way::CloseBox: p.close_window(h); break;
                }
                EXPECT_TRUE(p.ended(h));
            });
            // Leaving by Cancel returns 1 just as OK does, so the return code does not tell a
            // caller whether values were stored.
            EXPECT_EQ(code, 1);
            EXPECT_EQ(user_values(), at_opening);
            EXPECT_EQ(iv.age_now, 30.0f) << "the whole-year start age of the opening stays";
            EXPECT_EQ(iv.current_i_savings, 5000.0f) << "the derived class values stay";
            EXPECT_EQ(iv.i_savings_rate, 6.0f);
            EXPECT_EQ(planner.init_is_up, 0);
        }
    }
}

// Only one such dialog may be up at a time. A second DoInitDlg raises the open one, returns 0 at
// once and creates nothing.
TEST_F(InitialValuesDialog, ASecondRequestBringsTheOpenDialogToTheTop) {
    open([&](HeadlessPlatform& p, HWND h) {
        // Another window is put in front first, otherwise the dialog would already be at the top
        // and the raise could not be seen.
        const HWND other = p.make_dialog({1});
        EXPECT_EQ(p.windows().front(), other);
        EXPECT_EQ(DoInitDlg(0), 0);
        EXPECT_EQ(p.windows().front(), h);
        EXPECT_EQ(p.dialogs_opened, std::vector<std::string>{"initial"});
        EXPECT_EQ(planner.init_is_up, 1);
        p.press(h, INIT_CANCEL);
    });
    // Closed, it opens again.
    open([](HeadlessPlatform& p, HWND h) { p.press(h, INIT_OK); });
    EXPECT_EQ(ws.dialogs_opened.size(), 2u);
}

// Destroying the window goes past both OK and Cancel, so the flag and the handle have to be
// cleared on this path too. If the flag stayed set, the next request would try to raise a window
// that is gone instead of opening a new dialog.
TEST_F(InitialValuesDialog, AWindowThatGoesWithoutOkOrCancelIsNoLongerUp) {
    EXPECT_EQ(open([](HeadlessPlatform& p, HWND h) { p.DestroyWindow(h); }), DIALOG_CANCELLED);
    EXPECT_EQ(planner.init_is_up, 0);
    EXPECT_EQ(planner.init_hDlg, 0);
    open([](HeadlessPlatform& p, HWND h) { p.press(h, INIT_CANCEL); });
    // The second entry proves that the later call really opened a dialog.
    EXPECT_EQ(ws.dialogs_opened.size(), 2u);
}

TEST_F(InitialValuesDialog, HelpShowsItsTopicAndTheDialogStays) {
    open([&](HeadlessPlatform& p, HWND h) {
        p.press(h, INIT_HELP);
        // Help is a side request: it neither ends the dialog nor needs valid fields.
        EXPECT_FALSE(p.ended(h));
        p.press(h, INIT_CANCEL);
    });
    ASSERT_EQ(ws.help_requests.size(), 1u);
    EXPECT_EQ(ws.help_requests[0].owner, dlg);
    EXPECT_EQ(ws.help_requests[0].file, HELP_FILE);
    EXPECT_EQ(ws.help_requests[0].command, HELP_CONTEXT);
    // With HELP_CONTEXT the data is the number of the topic to show.
    EXPECT_EQ(ws.help_requests[0].data, 517u);
}

}  // namespace
}  // namespace qm
