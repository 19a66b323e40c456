// The Fundamentals dialog on the scripted window system: the rates a new rate change
// starts from, the account whose rate changes through the Account Rate dialog, the checks
// of OK in their order and bounds, and Cancel that puts the record back.
#include "planner/dialogs/fundamentals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "planner/dialogs/account_lists.h"
#include "planner/dialogs/account_rate.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/model/records_io.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/model/string_table.h"
#include "planner/services/help_topics.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

using User = std::function<void(HeadlessPlatform&, HWND)>;

// The scripted user runs inside DoFundDlg, so expectations in a script see the dialog while it is
// open, and those after open() or edit() see what it left behind in the scenario and in planner.
class Fundamentals : public test::CleanState {
protected:
    HeadlessPlatform ws;
    // Set by script() each time the dialog opens and kept after it closes, so that later checks
    // can compare the owner of a message or a help request with it.
    HWND dlg = 0;
    // Ids of the accounts, which list by name: Brokerage, IRA, Savings.
    int savings = 0, brokerage = 0, ira = 0;

    void SetUp() override {
        scenario.initial_values.tax_rate = 22.5f;
        scenario.initial_values.inflation_rate = 3.25f;
        savings = test::add_account("Savings", ACC_INVESTMENT, 1000, 5);
        brokerage = test::add_account("Brokerage", ACC_INVESTMENT, 2000, 7);
        ira = test::add_account("IRA", ACC_RETIREMENT, 3000, 6);
    }

    // Opens the dialog from the main window (no owner) to add a rate change.
    int16_t open(User user) {
        // The script has to be in place before the call, which returns only when the dialog has
        // ended.
        script(std::move(user));
        return DoFundDlg(0);
    }
    // Opens it on event i as the scenario view does.
    int16_t edit(int16_t i, User user) {
        // Here i is an index into scenario.data, not an id; the event there is edited in place and
        // current_event does not grow.
        script(std::move(user));
        return DoFundDlg(0, i);
    }
    // The handler keeps its own copy of user. It records dlg before running it, so that a script
    // for the nested Account Rate dialog can already check its owner against dlg.
    void script(User user) {
        ws.on_dialog("fundamentals", [this, user](HeadlessPlatform& p, HWND h) {
            dlg = h;
            user(p, h);
        });
    }
    // Counts every opening listed in ws, nested dialogs included, since dialogs_opened was last
    // cleared.
    int opened(const std::string& templ) const {
        return static_cast<int>(std::count(ws.dialogs_opened.begin(), ws.dialogs_opened.end(), templ));
    }
    // A failed ASSERT here leaves only this helper; the calling script goes on, with the test
    // already marked as failed.
    static void type_fields(HeadlessPlatform& p, HWND h, const char* start, const char* tax, const char* inflation) {
        ASSERT_TRUE(p.type_text(h, FUND_START_AGE, start));
        ASSERT_TRUE(p.type_text(h, FUND_TAX_RATE, tax));
        ASSERT_TRUE(p.type_text(h, FUND_INFLATION_RATE, inflation));
    }
    // A rate change in the table, as the dialog leaves one.
    static DATA& add_rate_change(const char* name, float age, float tax, float inflation, int account, float rate) {
        // Start and end age are the same because a rate change happens at one age; OK in the
        // dialog also stores the start age as the end age.
        DATA& d = test::add_event(EVENT_RATE_CHANGE, name, age, age);
        new_tax_rate(d) = tax;
        new_inflation_rate(d) = inflation;
        rate_account(d) = static_cast<int16_t>(account);
        new_account_rate(d) = rate;
        return d;
    }
};

TEST_F(Fundamentals, ShowsItsControlsWithTheirLabelsAndButtons) {
    const DialogTemplate& t = fundamentals_template();
    EXPECT_EQ(t.name, "fundamentals");
    EXPECT_EQ(t.caption, "Fundamentals");
    struct Expected {
        int id;
        ControlKind kind;
        const char* text;
        const char* label;
    };
    const Expected expected[] = {
        {FUND_DESCRIPTION, ControlKind::Edit, "", "Description"},
        {FUND_START_AGE, ControlKind::Edit, "", "Start Age"},
        {FUND_TAX_RATE, ControlKind::Edit, "", "Tax Rate"},
        {FUND_INFLATION_RATE, ControlKind::Edit, "", "Inflation Rate"},
        {FUND_ACCOUNTS, ControlKind::ComboBox, "", "Select account."},
        {FUND_CHANGE_RATE, ControlKind::Button, "Press to change selected account's rate", ""},
        {FUND_OK, ControlKind::DefButton, "&OK", ""},
        {FUND_CANCEL, ControlKind::Button, "&CANCEL", ""},
        {FUND_HELP, ControlKind::Button, "&HELP", ""},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        // Controls are looked up by id, so the test does not fix their order in the template.
        const auto c =
            std::find_if(t.controls.begin(), t.controls.end(), [&](const ControlSpec& s) { return s.id == e.id; });
        // This must stop the test rather than only note a failure, because c is dereferenced just
        // below.
        ASSERT_NE(c, t.controls.end());
        EXPECT_EQ(c->kind, e.kind);
        EXPECT_EQ(c->text, e.text);
        EXPECT_EQ(c->label, e.label);
    }
    // The group box is found by its kind, as it is the frame around the account controls and its
    // id does not matter here.
    const auto group = std::find_if(t.controls.begin(), t.controls.end(),
                                    [](const ControlSpec& s) { return s.kind == ControlKind::GroupBox; });
    ASSERT_NE(group, t.controls.end());
    EXPECT_EQ(group->text, "Change account rate");
}

// Also: a rate change confirmed without the account button has no account (-1), even
// with a line chosen in the list.
TEST_F(Fundamentals, ANewRateChangeStartsFromTheScenarioRatesAndHasNoAccount) {
    // Leftovers of an earlier selection. They are all nonzero, so the zeros expected in the script
    // show that opening the dialog resets them.
    planner.Selected_Item = 2;
    planner.Selected_Type = ACC_RETIREMENT;
    planner.F_Edit_On = 1;
    // With no events yet, slot 0 is the one the new record will take. It is filled with remains of
    // a withdrawal, which must not show through in the empty description, the missing account or
    // the account rate of 0 checked below.
    DATA& slot = scenario.data[0];
    slot.type = EVENT_WITHDRAWAL;
    slot.to = 2;
    slot.rate = 9;
    set_field_text(slot.name, "old");
    const int16_t code = open([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.title(h), "Fundamentals");
        EXPECT_EQ(planner.fund_hDlg, h);
        EXPECT_EQ(planner.fund_is_up, 1);
        EXPECT_EQ(planner.Selected_Item, 0);
        EXPECT_EQ(planner.Selected_Type, 0);
        EXPECT_EQ(planner.F_Edit_On, 0);
        EXPECT_EQ(p.text(h, FUND_DESCRIPTION), "");
        // Numbers are shown with two decimals and padded with blanks to six characters, so 0
        // becomes "0.00" and two blanks, and 22.5 becomes "22.50" and one.
        EXPECT_EQ(p.text(h, FUND_START_AGE), "0.00  ");
        EXPECT_EQ(p.text(h, FUND_TAX_RATE), "22.50 ");
        EXPECT_EQ(p.text(h, FUND_INFLATION_RATE), "3.25  ");
        std::vector<std::string> lines;
        for (int i = 0; i < 3; ++i) lines.push_back(account_line(scenario.AccountData.accinfo[i]));
        EXPECT_EQ(p.rows(h, FUND_ACCOUNTS), lines);
        EXPECT_EQ(account_name(scenario.AccountData.accinfo[0]), "Brokerage") << "sorted by name";
        EXPECT_EQ(p.selection(h, FUND_ACCOUNTS), -1);
        EXPECT_TRUE(p.control(h, FUND_ACCOUNTS)->fixed_font);

        p.type_text(h, FUND_DESCRIPTION, "Retired");
        // The line is chosen but the change button is never pressed, so the record must still end
        // up with NO_ACCOUNT.
        ASSERT_TRUE(p.select_row(h, FUND_ACCOUNTS, 1));
        type_fields(p, h, "65", "18", "2.5");
        p.press(h, FUND_OK);
        EXPECT_TRUE(p.ended(h));
    });
    EXPECT_EQ(code, 1);
    // The record joins the scenario only through an accepted OK, which raises the count from 0 to
    // 1.
    EXPECT_EQ(scenario.current_event, 1);
    const DATA& d = scenario.data[0];
    EXPECT_EQ(d.type, EVENT_RATE_CHANGE);
    EXPECT_EQ(event_name(d), "Retired");
    EXPECT_EQ(d.start_age, 65.0f);
    EXPECT_EQ(d.end_age, 65.0f);
    EXPECT_EQ(new_tax_rate(d), 18.0f);
    EXPECT_EQ(new_inflation_rate(d), 2.5f);
    EXPECT_EQ(rate_account(d), NO_ACCOUNT);
    EXPECT_EQ(new_account_rate(d), 0.0f) << "cleared on opening";
    EXPECT_EQ(planner.fund_is_up, 0);
    EXPECT_TRUE(ws.messages.empty());
}

TEST_F(Fundamentals, ANewRateChangeStartsFromTheNearestEarlierOneInTheTableNotByAge) {
    test::add_event(EVENT_WITHDRAWAL, "Living", 40, 80).amount = 1000;
    test::add_event(EVENT_DEPOSIT, "Pay", 40, 60).amount = 5000;
    // Rate changes stand at indexes 2 and 5, and the new one goes to index 7. Searching back from
    // 7 passes the deposit at 6 and stops at 5, which gives 25 and 5. A choice by highest age
    // would take index 2 and show 30 and 6.
    add_rate_change("Later by age", 70, 30, 6, ira, 11);  // index 2
    test::add_event(EVENT_LOAN, "Car", 45, 50).amount = 9000;
    test::add_event(EVENT_TRANSFER, "Move", 50, 50).amount = 100;
    add_rate_change("Earlier by age", 50, 25, 5, savings, 8);  // index 5
    test::add_event(EVENT_DEPOSIT, "Gift", 55, 55).amount = 200;
    ASSERT_EQ(scenario.current_event, 7);

    open([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.text(h, FUND_TAX_RATE), "25.00 ");
        EXPECT_EQ(p.text(h, FUND_INFLATION_RATE), "5.00  ");
        EXPECT_EQ(p.selection(h, FUND_ACCOUNTS), -1) << "the earlier account is not taken";
        // Only the age is typed, so OK reads the two rates back from the text the dialog itself
        // put in the fields.
        p.type_text(h, FUND_START_AGE, "58");
        p.press(h, FUND_OK);
    });
    ASSERT_EQ(scenario.current_event, 8);
    const DATA& d = scenario.data[7];
    EXPECT_EQ(new_tax_rate(d), 25.0f);
    EXPECT_EQ(new_inflation_rate(d), 5.0f);
    // The account rate of 8 is carried over from index 5 although its account is not, so a record
    // without an account can still hold a nonzero account rate.
    EXPECT_EQ(new_account_rate(d), 8.0f);
    EXPECT_EQ(rate_account(d), NO_ACCOUNT);
}

TEST_F(Fundamentals, TheAccountButtonOrADoubleClickChangesTheRateOfTheChosenAccount) {
    enum How { BUTTON, DOUBLE_CLICK };
    for (How how : {BUTTON, DOUBLE_CLICK}) {
        SCOPED_TRACE(how);
        // Each way starts from a fresh scenario, so the second pass cannot succeed on the 7.5 that
        // the first one left in the account.
        reset_program_state();
        SetUp();
        // It is zero at the start of each pass, so a nonzero value later shows that the rate
        // dialog opened in this pass.
        HWND rate_dialog = 0;
        // This is registered before open() because the rate dialog runs nested, while the
        // Fundamentals script is still inside its press or double click.
        ws.on_dialog("account", [&](HeadlessPlatform& p, HWND h) {
            rate_dialog = h;
            EXPECT_EQ(p.window(h)->owner, dlg);
            EXPECT_EQ(p.text(h, AR_NAME), "IRA");
            p.type_text(h, AR_RATE, "7.5");
            p.press(h, AR_OK);
        });
        open([&](HeadlessPlatform& p, HWND h) {
            if (how == BUTTON) {
                ASSERT_TRUE(p.select_row(h, FUND_ACCOUNTS, 1));
                ASSERT_TRUE(p.press(h, FUND_CHANGE_RATE));
            } else {
                ASSERT_TRUE(p.double_click_row(h, FUND_ACCOUNTS, 1));
            }
            EXPECT_NE(rate_dialog, 0);
            // These three were 0 on opening. Now they hold the line and the type of the IRA, and
            // the flag that an account rate was changed, which lets OK store the account in the
            // record.
            EXPECT_EQ(planner.Selected_Item, 1);
            EXPECT_EQ(planner.Selected_Type, ACC_RETIREMENT);
            EXPECT_EQ(planner.F_Edit_On, 1);
            type_fields(p, h, "60", "20", "3");
            p.press(h, FUND_OK);
            EXPECT_TRUE(p.ended(h));
        });
        const DATA& d = scenario.data[0];
        EXPECT_EQ(rate_account(d), ira);
        EXPECT_EQ(new_account_rate(d), 7.5f);
        // The record holds the account's id, which is not its place in the table, so
        // get_acc_index() has to translate it first.
        const account_info& a = scenario.AccountData.accinfo[get_acc_index(scenario, ira)];
        // The new rate goes to currentrate alone; accountrate keeps the 6 given in SetUp, so the
        // account's own rate is unchanged.
        EXPECT_EQ(a.currentrate, 7.5f);
        EXPECT_EQ(a.accountrate, 6.0f);
    }
}

TEST_F(Fundamentals, TheAccountButtonWithoutAnAccountOpensNothingAndSaysSo) {
    struct Case {
        const char* what;
        int accounts;       // accounts in the table when the dialog opens
        int line;           // the line chosen, -1 for none
        int accounts_then;  // the table when the button is pressed
    };
    const Case cases[] = {
        {"an empty table", 0, -1, 0}, {"no line chosen", 3, -1, 3}, {"a line whose account went meanwhile", 3, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program_state();
        SetUp();
        // Only the count is lowered; the entries stay in accinfo, so the dialog has to go by
        // no_of_accounts.
        scenario.AccountData.no_of_accounts = static_cast<int16_t>(c.accounts);
        // The window system belongs to the fixture and lives through all passes, so its records
        // are cleared by hand; otherwise the count of one message would fail from the second pass
        // on.
        ws.messages.clear();
        ws.dialogs_opened.clear();
        open([&](HeadlessPlatform& p, HWND h) {
            if (c.line >= 0) {
                ASSERT_TRUE(p.select_row(h, FUND_ACCOUNTS, c.line));
            }
            scenario.AccountData.no_of_accounts = static_cast<int16_t>(c.accounts_then);
            p.press(h, FUND_CHANGE_RATE);
            EXPECT_FALSE(p.ended(h));
            EXPECT_EQ(planner.F_Edit_On, 0);
            type_fields(p, h, "60", "20", "3");
            // The refused button press must not block the dialog: OK still accepts the record,
            // without an account.
            p.press(h, FUND_OK);
            EXPECT_TRUE(p.ended(h));
        });
        EXPECT_EQ(opened("account"), 0);
        ASSERT_EQ(ws.messages.size(), 1u);
        EXPECT_EQ(ws.messages[0].text, "Select an account first.");
        EXPECT_EQ(ws.messages[0].caption, "Fundamentals");
        EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONHAND);
        EXPECT_EQ(ws.messages[0].owner, dlg);
        EXPECT_EQ(rate_account(scenario.data[0]), NO_ACCOUNT);
        EXPECT_EQ(scenario.current_event, 1);
    }
}

TEST_F(Fundamentals, EachCheckTakesItsBoundsAndRefusesWithItsText) {
    enum Field { START, TAX, INFLATION };
    struct Case {
        Field field;
        const char* text;
        float stored;  // when accepted
        // When refused, this is the number of the string table entry that the message must show.
        int explain;   // 0: accepted
        const char* caption;
    };
    // Both ends of each range are accepted: ages from 1 to 120 and rates from 0 to 1000. The
    // neighbours 0.99, 120.01, -1 and 1000.01 are refused, so a check written with the wrong
    // comparison fails here.
    const Case cases[] = {
        {START, "1", 1.0f, 0, ""},
        {START, "120", 120.0f, 0, ""},
        {START, "0.99", 0, 7, "START AGE ERROR"},
        {START, "120.01", 0, 7, "START AGE ERROR"},
        {TAX, "0", 0.0f, 0, ""},
        {TAX, "1000", 1000.0f, 0, ""},
        {TAX, "-1", 0, 4, "TAX RATE ERROR"},
        {TAX, "1000.01", 0, 4, "TAX RATE ERROR"},
        {INFLATION, "0", 0.0f, 0, ""},
        {INFLATION, "1000", 1000.0f, 0, ""},
        {INFLATION, "-1", 0, 4, "INFLATION RATE ERROR"},
        {INFLATION, "1000.01", 0, 4, "INFLATION RATE ERROR"},
    };
    // In the order of Field, so that c.field picks the control; the values array below follows the
    // same order.
    const int ids[] = {FUND_START_AGE, FUND_TAX_RATE, FUND_INFLATION_RATE};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + c.text);
        reset_program_state();
        SetUp();
        ws.messages.clear();
        bool ended = false;
        open([&](HeadlessPlatform& p, HWND h) {
            // All fields get valid values first and then one is replaced, so only the check under
            // test can refuse.
            type_fields(p, h, "60", "20", "3");
            p.type_text(h, ids[c.field], c.text);
            p.press(h, FUND_OK);
            // Read before Cancel, which ends the dialog as well and would hide a refusal. Cancel
            // is needed after a refusal because the dialog would otherwise stay open when the
            // script returns.
            ended = p.ended(h);
            if (!ended) p.press(h, FUND_CANCEL);
        });
        const DATA& d = scenario.data[0];
        if (c.explain == 0) {
            EXPECT_TRUE(ended);
            EXPECT_TRUE(ws.messages.empty());
            const float values[] = {d.start_age, new_tax_rate(d), new_inflation_rate(d)};
            EXPECT_EQ(values[c.field], c.stored);
            EXPECT_EQ(d.end_age, d.start_age);
            EXPECT_EQ(scenario.current_event, 1);
        } else {
            EXPECT_FALSE(ended);
            ASSERT_EQ(ws.messages.size(), 1u);
            EXPECT_EQ(ws.messages[0].text, load_string(c.explain));
            EXPECT_EQ(ws.messages[0].caption, c.caption);
            EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONHAND);
            EXPECT_EQ(scenario.current_event, 0);
        }
    }
}

TEST_F(Fundamentals, OkStopsAtTheFirstRefusalInTheOrderOfTheChecks) {
    std::vector<std::string> captions;
    open([&](HeadlessPlatform& p, HWND h) {
        // All three fields are wrong at once, yet each OK may report only the first. Correcting
        // just the field named lets the next check speak, so the captions collect the order of the
        // checks.
        type_fields(p, h, "0", "-1", "-1");
        const std::pair<int, const char*> corrections[] = {
            {FUND_START_AGE, "60"}, {FUND_TAX_RATE, "20"}, {FUND_INFLATION_RATE, "3"}};
        for (const auto& [id, text] : corrections) {
            p.press(h, FUND_OK);
            captions.push_back(p.messages.back().caption);
            EXPECT_FALSE(p.ended(h));
            p.type_text(h, id, text);
        }
        p.press(h, FUND_OK);
        EXPECT_TRUE(p.ended(h));
    });
    EXPECT_EQ(captions, (std::vector<std::string>{"START AGE ERROR", "TAX RATE ERROR", "INFLATION RATE ERROR"}));
    // Three refusals and no more: the fourth OK closes the dialog without a message.
    EXPECT_EQ(ws.messages.size(), 3u);
}

TEST_F(Fundamentals, CancelAfterARefusedOkPutsTheRateChangeBackAsItWas) {
    test::add_event(EVENT_WITHDRAWAL, "Living", 40, 80).amount = 1000;
    add_rate_change("Lower taxes", 65, 15, 3, savings, 4);
    // Comparing the whole record as bytes also catches a change in a field that no line of this
    // test names.
    const std::vector<uint8_t> before = record_bytes(scenario.data[1]);
    enum Leave { CANCEL_BUTTON, ESCAPE };
    // The scenario is not reset between the passes, so the second one also starts from the record
    // that the first Cancel restored.
    for (Leave leave : {CANCEL_BUTTON, ESCAPE}) {
        SCOPED_TRACE(leave);
        ws.on_dialog("account", [](HeadlessPlatform& p, HWND h) {
            p.type_text(h, AR_RATE, "9");
            p.press(h, AR_OK);
        });
        edit(1, [&](HeadlessPlatform& p, HWND h) {
            p.type_text(h, FUND_DESCRIPTION, "Typed but cancelled");
            ASSERT_TRUE(p.select_row(h, FUND_ACCOUNTS, 1));
            p.press(h, FUND_CHANGE_RATE);
            // Inflation is checked last, so -1 there lets the earlier values pass and be stored
            // before OK refuses. That gives Cancel something real to undo.
            type_fields(p, h, "50", "10", "-1");
            p.press(h, FUND_OK);
            ASSERT_FALSE(p.ended(h));
            // The record held the savings account before, so finding the IRA here proves that the
            // open record was already altered.
            ASSERT_EQ(rate_account(*open_event_record()), ira) << "the refused OK stored what came before";
            if (leave == CANCEL_BUTTON) p.press(h, FUND_CANCEL);
            if (leave == ESCAPE) p.cancel_key(h);
            EXPECT_TRUE(p.ended(h));
        });
        EXPECT_EQ(record_bytes(scenario.data[1]), before);
        EXPECT_EQ(scenario.current_event, 2);
        EXPECT_EQ(planner.fund_is_up, 0);
        EXPECT_EQ(scenario.AccountData.accinfo[get_acc_index(scenario, ira)].currentrate, 9.0f)
            << "the account's scratch rate stays";
    }
    // A new one that was refused and cancelled never joins the scenario.
    open([](HeadlessPlatform& p, HWND h) {
        // A tax rate of 2000 is above the limit of 1000, so this OK is refused and Cancel has to
        // drop a half-filled new record.
        type_fields(p, h, "60", "2000", "3");
        p.press(h, FUND_OK);
        p.press(h, FUND_CANCEL);
    });
    EXPECT_EQ(scenario.current_event, 2);
    // The slot after the last event is left with type 0, not with a half-made rate change.
    EXPECT_EQ(scenario.data[2].type, 0);
}

TEST_F(Fundamentals, EditingShowsTheRecordAndKeepsItsAccountUnlessTheButtonIsUsed) {
    // An earlier rate change with other values, 40 and 9, which would appear in the fields if
    // editing took its start values the way adding does.
    add_rate_change("Earlier", 50, 40, 9, savings, 1);
    add_rate_change("Lower taxes", 65.5f, 12.25f, 2.75f, ira, 4.5f);
    struct Case {
        int16_t stored;  // the record's account
        int line;        // the line shown for it
    };
    // 77 is the id of no account, so no line is selected for it, but OK must keep it in the record
    // all the same.
    const Case cases[] = {{static_cast<int16_t>(ira), 1}, {77, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        rate_account(scenario.data[1]) = c.stored;
        edit(1, [&](HeadlessPlatform& p, HWND h) {
            EXPECT_EQ(p.text(h, FUND_DESCRIPTION), "Lower taxes");
            EXPECT_EQ(p.text(h, FUND_START_AGE), "65.50 ");
            EXPECT_EQ(p.text(h, FUND_TAX_RATE), "12.25 ") << "its own rates, not the earlier ones";
            EXPECT_EQ(p.text(h, FUND_INFLATION_RATE), "2.75  ");
            EXPECT_EQ(p.selection(h, FUND_ACCOUNTS), c.line);
            ASSERT_TRUE(p.select_row(h, FUND_ACCOUNTS, 2));
            p.press(h, FUND_OK);
            EXPECT_TRUE(p.ended(h));
        });
        const DATA& d = scenario.data[1];
        EXPECT_EQ(rate_account(d), c.stored) << "a choice without the button changes nothing";
        EXPECT_EQ(new_account_rate(d), 4.5f);
        EXPECT_EQ(d.type, EVENT_RATE_CHANGE);
        EXPECT_EQ(scenario.current_event, 2);
    }
}

TEST_F(Fundamentals, TheDescriptionIsCutTo49Characters) {
    const std::string typed(60, 'x');
    open([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.control(h, FUND_DESCRIPTION)->limit, 49);
        p.type_text(h, FUND_DESCRIPTION, typed);
        type_fields(p, h, "60", "20", "3");
        p.press(h, FUND_OK);
    });
    EXPECT_EQ(event_name(scenario.data[0]), typed.substr(0, 49));
}

TEST_F(Fundamentals, HelpAsksForItsTopicAndASecondRequestOpensNoOther) {
    open([&](HeadlessPlatform& p, HWND h) {
        p.press(h, FUND_HELP);
        // This asks for a second dialog from inside the first one's script. It returns 0 at once
        // and opens nothing, which the count of one opening below confirms.
        EXPECT_EQ(DoFundDlg(0), 0);
        p.press(h, FUND_CANCEL);
    });
    EXPECT_EQ(opened("fundamentals"), 1);
    ASSERT_EQ(ws.help_requests.size(), 1u);
    EXPECT_EQ(ws.help_requests[0].owner, dlg);
    EXPECT_EQ(ws.help_requests[0].file, HELP_FILE);
    EXPECT_EQ(ws.help_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(ws.help_requests[0].data, 262u);
}

}  // namespace
}  // namespace qm
