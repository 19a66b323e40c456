// The Account Information dialog: its fields, the penalty box, the checks of OK and what
// Cancel puts back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts_fixture.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/string_table.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

// Drives the Account Information dialog through scripts and checks what it leaves in the global
// account table. A test prepares scenario.AccountData, queues a script under the dialog's name,
// and only then opens the dialog, for an addition or for an existing entry. The script runs while
// the dialog is open: it types, presses buttons, looks at controls and the entry being changed,
// and ends the dialog with OK or Cancel. Once the opening call has returned, the test reads the
// table, the messages and the help requests that were recorded.
class AccountInformation : public AccountsDialogs {
protected:
    // The result tells whether the dialog opened, not whether an account was stored: it is 1 after
    // OK and after Cancel alike, and 0 when the table's count rules an addition out.
    int16_t adding(HeadlessPlatform::Script script) {
        ws.on_dialog("accountinfo", std::move(script));
        return DoAccInfoDlg(0);
    }
    // Takes a position in the table, not an account id; the two differ once ids have been handed
    // out or the table has been sorted.
    int16_t editing(int i, HeadlessPlatform::Script script) {
        ws.on_dialog("accountinfo", std::move(script));
        return edit_account(i);
    }
};

TEST_F(AccountInformation, ShowsTheAccountEditedAndEmptyFieldsForANewOne) {
    add_account("Savings", ACC_RETIREMENT, 1234.5f, 8.25f, "3");
    last_account().random_min = -4;
    last_account().random_max = 12.5f;
    last_account().penalty_applies = 1;
    editing(0, [](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.title(h), "Account Information");
        EXPECT_EQ(p.text(h, AI_NAME), "Savings");
        // Numbers are compared with their padding: an amount has two decimals in 13 characters, a
        // rate three decimals in 8. So 1234.5 becomes "1234.50" and six blanks, and -4 becomes
        // "-4.000" and two. The sample values are exact in a float, so no rounding blurs the
        // texts.
        EXPECT_EQ(p.text(h, AI_AMOUNT), "1234.50      ");
        EXPECT_EQ(p.text(h, AI_RATE), "8.250   ");
        EXPECT_EQ(p.text(h, AI_RANDOM_MIN), "-4.000  ");
        EXPECT_EQ(p.text(h, AI_RANDOM_MAX), "12.500  ");
        EXPECT_EQ(p.text(h, AI_ORDER), "3");
        // The rows stand in the order of AccTypes, which is why an ACC_ constant serves directly
        // as the row number in selection and select_row.
        EXPECT_EQ(p.rows(h, AI_TYPES), (std::vector<std::string>(AccTypes, AccTypes + no_of_acc_types)));
        EXPECT_EQ(p.control(h, AI_TYPES)->list.extent, 800);
        EXPECT_EQ(p.selection(h, AI_TYPES), ACC_RETIREMENT);
        EXPECT_TRUE(p.enabled(h, AI_PENALTY));
        EXPECT_EQ(p.checked(h, AI_PENALTY), 1);
        EXPECT_EQ(planner.index, 0);
        p.press(h, AI_HELP);
        p.press(h, AI_CANCEL);
    });
    // The size is asserted first because the next lines index the list; a help request that was
    // never made must fail here rather than read past the end.
    ASSERT_EQ(ws.help_requests.size(), 1u);
    EXPECT_EQ(ws.help_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(ws.help_requests[0].data, 518u);

    adding([](HeadlessPlatform& p, HWND h) {
        for (int id : {AI_NAME, AI_AMOUNT, AI_RATE, AI_RANDOM_MIN, AI_RANDOM_MAX, AI_ORDER})
            EXPECT_EQ(p.text(h, id), "") << id;
        // A new account starts as an asset, a type that cannot carry the penalty, so the box
        // starts disabled and unmarked.
        EXPECT_EQ(p.selection(h, AI_TYPES), ACC_ASSET);
        EXPECT_FALSE(p.enabled(h, AI_PENALTY));
        EXPECT_EQ(p.checked(h, AI_PENALTY), 0);
        EXPECT_EQ(planner.index, 1) << "the first free entry";
        p.press(h, AI_CANCEL);
    });
}

TEST_F(AccountInformation, OkStoresTheFieldsAndANewAccountJoinsTheTableWithTheNextId) {
    add_account("Savings", ACC_RETIREMENT, 1000, 8);
    // The counter is set apart from the count and the position, both 1 here, so the id 7 checked
    // below can only have come from ID, which then moves on to 8.
    scenario.AccountData.ID = 7;
    EXPECT_EQ(adding([](HeadlessPlatform& p, HWND h) {
                  type_fields(p, h, VALID);
                  p.select_row(h, AI_TYPES, ACC_INVESTMENT);
                  p.press(h, AI_OK);
                  EXPECT_TRUE(p.ended(h));
              }),
              1);
    // A reference to the global table, not a copy, so the checks after the second dialog see what
    // that edit stored.
    const ACCOUNTS& t = scenario.AccountData;
    EXPECT_EQ(t.no_of_accounts, 2);
    EXPECT_EQ(t.ID, 8);
    const account_info& a = account(1);
    EXPECT_EQ(a.id, 7);
    EXPECT_EQ(account_name(a), "Brokerage");
    EXPECT_EQ(a.accountamt, 2500.0f);
    // OK writes the typed amount and rate twice, into the account's own fields and into the
    // current ones, so both pairs must agree.
    EXPECT_EQ(a.currentamt, 2500.0f);
    EXPECT_EQ(a.accountrate, 7.0f);
    EXPECT_EQ(a.currentrate, 7.0f);
    EXPECT_EQ(a.random_min, -5.0f);
    EXPECT_EQ(a.random_max, 15.0f);
    EXPECT_EQ(field_text(a.order), "4");
    EXPECT_EQ(a.accounttype, ACC_INVESTMENT);

    // An edit keeps the account's place, id and the table's count.
    editing(1, [](HeadlessPlatform& p, HWND h) {
        // Only the rate is typed; the amount checked afterwards shows that a field left alone
        // keeps its value through OK.
        p.type_text(h, AI_RATE, "-3.5");
        p.press(h, AI_OK);
    });
    EXPECT_EQ(t.no_of_accounts, 2);
    EXPECT_EQ(t.ID, 8);
    EXPECT_EQ(account(1).id, 7);
    EXPECT_EQ(account(1).accountrate, -3.5f);
    EXPECT_EQ(account(1).accountamt, 2500.0f);
}

// What the user may type and what is read: a name of 29 characters and its NUL, an
// access order of 3 — however the text came into the field.
TEST_F(AccountInformation, NamesAreCutToTheTwentyNineCharactersTheFieldHolds) {
    const std::string long_name(40, 'N');
    adding([&](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.control(h, AI_NAME)->limit, 29);
        EXPECT_EQ(p.control(h, AI_ORDER)->limit, 3);
        type_fields(p, h, VALID);
        // The overlong texts come after type_fields, which would otherwise overwrite them, and go
        // in through set_text rather than as typing, so the cut is checked on what OK stores and
        // not only on the limits of the controls.
        p.set_text(h, AI_NAME, long_name);
        p.set_text(h, AI_ORDER, "12345");
        p.press(h, AI_OK);
    });
    const account_info& a = account(0);
    EXPECT_EQ(field_text(a.accountname), std::string(29, 'N'));
    // The terminator takes the element after the last character kept: index 29 for a name, index 3
    // for an order.
    EXPECT_EQ(a.accountname[29], 0);
    EXPECT_EQ(field_text(a.order), "123");
    EXPECT_EQ(a.order[3], 0);
}

// The mark follows penalty_applies, which only Vazarument and Tax Free Savings can have.
TEST_F(AccountInformation, OnlyVazarumentAndTaxFreeSavingsCanBeMarkedForThePenalty) {
    struct Step {
        const char* what;
        int select;  // a type to choose, or -1
        bool click;  // then a click of the penalty box
        bool enabled;
        int16_t penalty;  // in the entry, and its mark
    };
    // The steps run in one open dialog, each starting from the state the last one left, so their
    // order matters. "marked" relies on the type chosen before it and turns 0 into 1; choosing
    // Equity clears that to 0; Tax Free with a click gives 1, and two more clicks give 0 and 1
    // again.
    const Step steps[] = {
        {"Asset", ACC_ASSET, true, false, 0},
        {"Vazarument", ACC_RETIREMENT, false, true, 0},
        {"marked", -1, true, true, 1},
        {"Equity clears it", ACC_EQUITY, false, false, 0},
        {"Tax Free", ACC_TAX_FREE, true, true, 1},
        {"unmarked again", -1, true, true, 0},
        {"marked again", -1, true, true, 1},
    };
    adding([&](HeadlessPlatform& p, HWND h) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            if (s.select >= 0) p.select_row(h, AI_TYPES, s.select);
            if (s.click) {
                EXPECT_EQ(p.press(h, AI_PENALTY), s.enabled) << "a disabled box takes no click";
            }
            EXPECT_EQ(p.enabled(h, AI_PENALTY), s.enabled);
            // The entry is read while the dialog is still open: a click or a change of type alters
            // it at once, without waiting for OK.
            EXPECT_EQ(open_account_entry()->penalty_applies, s.penalty);
            EXPECT_EQ(p.checked(h, AI_PENALTY), s.penalty);
        }
        // Even a click that reached the box of an asset would leave it unmarked.
        p.select_row(h, AI_TYPES, ACC_ASSET);
        // Sends the click notification straight to the dialog, past the refusal press gives for a
        // disabled box, so the handler itself has to look at the type.
        p.SendMessage(h, WM_COMMAND, AI_PENALTY, BN_CLICKED);
        EXPECT_EQ(account(0).penalty_applies, 0);
        EXPECT_EQ(p.checked(h, AI_PENALTY), 0);
        p.select_row(h, AI_TYPES, ACC_TAX_FREE);
        // Choosing the asset cleared the mark, so this single click sets it to 1, the value
        // expected after OK.
        p.press(h, AI_PENALTY);
        type_fields(p, h, VALID);
        p.press(h, AI_OK);
    });
    EXPECT_EQ(account(0).accounttype, ACC_TAX_FREE);
    EXPECT_EQ(account(0).penalty_applies, 1);

    // An account edited from Vazarument Savings to Equity loses its mark.
    account(0).accounttype = ACC_RETIREMENT;
    editing(0, [](HeadlessPlatform& p, HWND h) {
        // The mark is still there from the addition above; only the type was changed by hand, to
        // one that may keep it.
        EXPECT_EQ(p.checked(h, AI_PENALTY), 1);
        p.select_row(h, AI_TYPES, ACC_EQUITY);
        p.press(h, AI_OK);
    });
    EXPECT_EQ(account(0).accounttype, ACC_EQUITY);
    EXPECT_EQ(account(0).penalty_applies, 0);
}

// The limits themselves are accepted and the nearest tried value beyond them is refused: 0 and
// 100000000 for an amount, -99 and 99 for the three rate fields. An empty amount passes. A comma
// must group three digits, so "1,234" passes and "12,34" does not.
TEST_F(AccountInformation, AmountsAndRatesAreCheckedWithinTheirBoundsInOrder) {
    struct Case {
        int field;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {AI_AMOUNT, "0", true},
        {AI_AMOUNT, "-1", false},
        {AI_AMOUNT, "100000000", true},
        {AI_AMOUNT, "", true},
        {AI_AMOUNT, "$1,234.50", true},  // money as people write it
        {AI_AMOUNT, "1,234", true},
        {AI_AMOUNT, "12,34", false},
        {AI_AMOUNT, "lots", false},
        {AI_RATE, "99", true},
        {AI_RATE, "5%", false},
        {AI_RATE, "1,000", false},  // grouping is for money only
        {AI_RATE, "99.01", false},
        {AI_RATE, "-99", true},
        {AI_RATE, "-99.01", false},
        {AI_RANDOM_MIN, "99", true},
        {AI_RANDOM_MIN, "99.01", false},
        {AI_RANDOM_MIN, "-99.01", false},
        {AI_RANDOM_MAX, "-99", true},
        {AI_RANDOM_MAX, "99.01", false},
        {AI_RANDOM_MAX, "-99.01", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
        // Each case starts from a fresh table and an empty message list, so neither a value stored
        // by an accepted case nor an earlier refusal can affect the next.
        reset_program_state();
        ws.messages.clear();
        add_account("Savings", ACC_INVESTMENT, 1000, 5);
        editing(0, [&](HeadlessPlatform& p, HWND h) {
            p.type_text(h, c.field, c.text);
            p.press(h, AI_OK);
            EXPECT_EQ(p.ended(h), c.accepted);
            // A refused OK leaves the dialog open, so the script has to end it by Cancel.
            if (!c.accepted) p.press(h, AI_CANCEL);
        });
        if (c.accepted) {
            EXPECT_TRUE(ws.messages.empty());
            continue;
        }
        // The three rate fields share one message and caption; only the amount has its own.
        const bool amount = c.field == AI_AMOUNT;
        ASSERT_EQ(ws.messages.size(), 1u);
        EXPECT_EQ(ws.messages[0].text, load_string(amount ? 2 : 11));
        EXPECT_EQ(ws.messages[0].caption, amount ? "AMOUNT ERROR" : "RATE ERROR");
        EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONHAND);
        EXPECT_EQ(ws.messages[0].owner, 0) << "the accounts dialogs' messages have no owner";
    }
    // The first refusal stops OK: a bad amount hides a bad rate.
    ws.messages.clear();
    // This edits the account the last case left in the table. Both values are out of range, yet a
    // single message is expected.
    editing(0, [](HeadlessPlatform& p, HWND h) {
        p.type_text(h, AI_AMOUNT, "-1");
        p.type_text(h, AI_RATE, "200");
        p.press(h, AI_OK);
        p.press(h, AI_CANCEL);
    });
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].caption, "AMOUNT ERROR");
}

// However the user leaves without OK, and also after an OK that a check stopped, the
// table is as it was when the dialog opened.
TEST_F(AccountInformation, CancelPutsBackWhatARefusedOkStored) {
    enum Leave { CANCEL_BUTTON, ESCAPE, CLOSE_BOX };
    for (Leave leave : {CANCEL_BUTTON, ESCAPE, CLOSE_BOX}) {
        SCOPED_TRACE(leave);
        reset_program_state();
        add_account("Savings", ACC_RETIREMENT, 1000, 8, "2");
        // The free entry holds what an account deleted earlier left there.
        add_account("Old", ACC_TAX_FREE, 5, 5);
        last_account().penalty_applies = 1;
        // Lowering the count to 1 makes the second entry free without wiping it, so its old bytes,
        // mark included, are there to be restored.
        scenario.AccountData.no_of_accounts = 1;
        const std::vector<uint8_t> before = table_bytes();
        auto refused_then_leave = [leave](HeadlessPlatform& p, HWND h) {
            // The rate 150 is over the limit of 99 and is checked after the name and the amount.
            // Those two are therefore already stored when OK stops, which gives the later Cancel
            // something to undo.
            type_fields(p, h, {"Renamed", "500", "150", "1", "2", "9"});
            p.select_row(h, AI_TYPES, ACC_RETIREMENT);
            p.press(h, AI_PENALTY);
            p.press(h, AI_OK);
            EXPECT_FALSE(p.ended(h));
            const account_info& a = *open_account_entry();
            EXPECT_EQ(account_name(a), "Renamed") << "stored in the copy as each field passed";
            EXPECT_EQ(a.accountamt, 500.0f);
            if (leave == CANCEL_BUTTON) p.press(h, AI_CANCEL);
            if (leave == ESCAPE) p.cancel_key(h);
            if (leave == CLOSE_BOX) p.close_window(h);
            EXPECT_TRUE(p.ended(h));
        };
        EXPECT_EQ(editing(0, refused_then_leave), 1);
        EXPECT_EQ(table_bytes(), before) << "the account edited";
        // The same script now runs on the free entry, which the comparison before it has shown to
        // be untouched by the edit.
        EXPECT_EQ(adding(refused_then_leave), 1);
        EXPECT_EQ(table_bytes(), before) << "the free entry, the count and ID";
    }
}

// The table holds 49 accounts: an addition that finds it full (it filled while the
// dialog was open, or the dialog was opened on the last entry) stores nothing.
TEST_F(AccountInformation, OkRefusesAFiftiethAccount) {
    for (int i = 0; i < MAX_ACCOUNTS; ++i) add_account("Account", ACC_ASSET, 1, 1);
    // All the entries are filled, then the count drops to 48, so the dialog can open on the last
    // one.
    scenario.AccountData.no_of_accounts = MAX_ACCOUNTS - 1;
    adding([](HeadlessPlatform& p, HWND h) {
        ++scenario.AccountData.no_of_accounts;  // as Read Accounts from the main menu meanwhile
        // Taken after the count was raised, so the comparison below covers only what OK does to a
        // full table.
        const std::vector<uint8_t> full = table_bytes();
        type_fields(p, h, VALID);
        p.press(h, AI_OK);
        EXPECT_FALSE(p.ended(h));
        EXPECT_EQ(table_bytes(), full);
        p.press(h, AI_CANCEL);
    });
    // Cancel keeps the count raised during the dialog; it does not go back to the 48 that stood
    // when the dialog opened.
    EXPECT_EQ(scenario.AccountData.no_of_accounts, MAX_ACCOUNTS);
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, "Maximum number of accounts reached!");
    EXPECT_EQ(ws.messages[0].caption, "Account Warning");
    EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONEXCLAMATION);
}

// A run while the dialog is open (the event bar's Run, Print Schedule) sorts the table into
// access order: OK stores into the account edited, wherever it stands then.
TEST_F(AccountInformation, AnEditAcrossARunGoesToItsAccountWhereverTheRunPutIt) {
    // The access orders run against the order of insertion, so the sort is bound to swap the two
    // accounts.
    const int first = add_account("Alpha", ACC_INVESTMENT, 100, 5, "2");
    const int second = add_account("Beta", ACC_INVESTMENT, 200, 6, "1");
    ws.on_dialog("accountinfo", [](HeadlessPlatform& p, HWND h) {
        // The fields are filled before the sort. At OK the position the dialog was opened on holds
        // Beta, and storing by position would overwrite the wrong account.
        type_fields(p, h, VALID);
        sortaccsorder(scenario);
        ASSERT_EQ(account(0).id, 1) << "Beta first now";
        p.press(h, AI_OK);
    });
    ASSERT_EQ(account(0).id, first);
    edit_account(0);
    ASSERT_EQ(scenario.AccountData.no_of_accounts, 2);
    // Both accounts are looked up by id, since their positions at the start no longer hold.
    const account_info& edited = account(get_acc_index(scenario, first));
    const account_info& other = account(get_acc_index(scenario, second));
    EXPECT_STREQ(edited.accountname, "Brokerage");
    EXPECT_EQ(edited.accountamt, 2500.0f);
    EXPECT_STREQ(other.accountname, "Beta");
    EXPECT_EQ(other.accountamt, 200.0f);
}

TEST_F(AccountInformation, OpensOnlyOnAnEntryOfTheTable) {
    add_account("Savings", ACC_INVESTMENT, 1, 1);
    // With edit_on 0 the call is an addition and selected is not passed.
    struct Case {
        int16_t edit_on, selected, count;
        bool opens;
    };
    // An edit needs a position from 0 to below the count: with one account, 0 opens while 1 and -1
    // do not. An addition still opens at a count of 49, where it is OK that refuses, but not at a
    // negative count or at ACCOUNT_SLOTS.
    const Case cases[] = {{1, 0, 1, true},  {1, 1, 1, false},  {1, -1, 1, false},           {0, 0, 1, true},
                          {0, 0, 49, true}, {0, 0, -2, false}, {0, 0, ACCOUNT_SLOTS, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.edit_on) + " " + std::to_string(c.selected) + " " + std::to_string(c.count));
        ws.dialogs_opened.clear();
        scenario.AccountData.no_of_accounts = c.count;
        if (c.opens) ws.on_dialog("accountinfo", [](HeadlessPlatform& p, HWND h) { p.press(h, AI_CANCEL); });
        EXPECT_EQ(c.edit_on ? DoAccInfoDlg(0, c.selected) : DoAccInfoDlg(0), c.opens ? 1 : 0);
        // The count of opened dialogs backs up the result: a refusal must come before a dialog
        // appears, not after one was shown and closed.
        EXPECT_EQ(ws.dialogs_opened.size(), c.opens ? 1u : 0u);
    }
}

}  // namespace
}  // namespace qm::test
