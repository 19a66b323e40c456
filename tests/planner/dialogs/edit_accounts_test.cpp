// The Edit Accounts dialog and its turns with Account Information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts_fixture.h"
#include "planner/dialogs/account_lists.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/string_table.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

using Rows = std::vector<std::string>;

// Scripts given to one template are used in the order they were registered, one for each opening.
// A test that goes back and forth between the two dialogs therefore registers a script for every
// opening it expects.
class EditAccounts : public AccountsDialogs {
protected:
    // The script runs inside DoEditAccountsDlg, so it may capture a test's locals by reference,
    // and what it stored in them can be checked as soon as this returns.
    int16_t open(HeadlessPlatform::Script script) {
        ws.on_dialog("editaccounts", std::move(script));
        return DoEditAccountsDlg(0);
    }
    static void leave(HeadlessPlatform& p, HWND h) { EXPECT_TRUE(p.press(h, EA_OK)); }
};

TEST_F(EditAccounts, ListsTheAccountsInColumnsUnderTheirLabels) {
    // Added before House but expected after it, so the rows also show the sorting.
    add_account("Savings", ACC_RETIREMENT, 1000, 8, "1");
    last_account().penalty_applies = 1;
    add_account("House", ACC_ASSET, 250000.5f, -2.25f, "2");
    last_account().penalty_applies = 1;  // no mark: the penalty never concerns an asset
    Rows rows;
    const Window* shown = nullptr;
    EXPECT_EQ(open([&](HeadlessPlatform& p, HWND h) {
                  rows = p.rows(h, EA_LIST);
                  shown = p.window(h);
                  EXPECT_EQ(shown->title, "Edit Accounts");
                  const Control* list = shown->control(EA_LIST);
                  EXPECT_TRUE(list->fixed_font);
                  EXPECT_TRUE(list->notifies());
                  EXPECT_EQ(list->list.extent, 800);
                  EXPECT_EQ(list->spec.header, account_columns_header());
                  leave(p, h);
              }),
              1);
    // By name, each entry in its columns: name, mark, type, rate, amount, order.
    EXPECT_EQ(rows, (Rows{"House                            Asset                 -2.250    250000.50    2  ",
                          "Savings                        x Vazarument Savings     8.000      1000.00    1  "}));
    EXPECT_EQ(account_name(account(0)), "House") << "the table itself is sorted";

    const std::vector<std::string> header = account_columns_header();
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0], "Account                        P Account Type        Rate    Amount           Order");
    // Every label starts where its column starts in the lines.
    struct Column {
        const char* label;
        std::size_t start, width;
        const char* in_savings_line;
    };
    // Start and width are counted in characters of the fixed font. Most columns adjoin: Account
    // Type starts at 33 and is 20 wide, which leads to Rate at 53, whose 8 lead to Amount at 61.
    const Column columns[] = {{"Account", 0, 30, "Savings"},
                              {"P", 31, 1, "x"},
                              {"Account Type", 33, 20, "Vazarument Savings"},
                              {"Rate", 53, 8, "8.000"},
                              {"Amount", 61, 13, "1000.00"},
                              {"Order", 78, 3, "1"}};
    for (const Column& c : columns) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(header[0].find(c.label), c.start);
        // Looks for the value anywhere within its column, so it does not matter on which side the
        // column is padded.
        EXPECT_NE(rows[1].substr(c.start, c.width).find(c.in_savings_line), std::string::npos);
    }
}

TEST_F(EditAccounts, TheSortBoxListsByAccessOrderAsTextSoOneTenTwo) {
    // As text the orders sort "1", "10", "2", which gives Gamma, Beta, Alpha. Sorted as numbers
    // they would give Gamma, Alpha, Beta, so the expected rows tell the two apart.
    add_account("Alpha", ACC_INVESTMENT, 1, 1, "2");
    add_account("Beta", ACC_INVESTMENT, 1, 1, "10");
    add_account("Gamma", ACC_INVESTMENT, 1, 1, "1");
    // Takes the text up to the first space, which works because these account names are single
    // words.
    auto names = [](const Rows& rows) {
        std::vector<std::string> n;
        for (const std::string& r : rows) n.push_back(r.substr(0, r.find(' ')));
        return n;
    };
    using Names = std::vector<std::string>;
    const Names by_name = {"Alpha", "Beta", "Gamma"}, by_order = {"Gamma", "Beta", "Alpha"};
    // Two openings, each pressing the box once: the mode is kept for the next opening.
    struct Opening {
        int16_t checked;
        Names at_open;
        Names after_press;
    };
    // The first opening starts unchecked and by name, and the press turns it to access order; the
    // second must find the box checked and the rows in that order, and its press turns them back.
    for (const Opening& o : {Opening{0, by_name, by_order}, Opening{1, by_order, by_name}}) {
        open([&](HeadlessPlatform& p, HWND h) {
            EXPECT_EQ(p.checked(h, EA_SORT), o.checked);
            EXPECT_EQ(names(p.rows(h, EA_LIST)), o.at_open);
            p.press(h, EA_SORT);
            // o.checked is the state before the press, so the stored mode must be the opposite of
            // it.
            EXPECT_EQ(planner.sort_order, o.checked ? 0 : 1);
            EXPECT_EQ(names(p.rows(h, EA_LIST)), o.after_press);
            leave(p, h);
        });
        EXPECT_EQ(account_name(account(0)), o.after_press[0]) << "list positions stay table indexes";
    }
}

TEST_F(EditAccounts, TheFortyNinthAccountIsAddedThenAddWarns) {
    // Leaves room for exactly one account. Numbering from 100 keeps the names equally long, so
    // sorting them as text keeps them in the order they were added.
    for (int i = 0; i < MAX_ACCOUNTS - 1; ++i)
        add_account(("Account " + std::to_string(100 + i)).c_str(), ACC_ASSET, 1, 1);
    // Noted before the dialogs run, to check that the new account takes its id from this counter
    // and that the counter moves on by one.
    const uint16_t next_id = scenario.AccountData.ID;
    // Three scripts make up the sequence: this editor asks for a new account, Account Information
    // fills it in, and the editor that opens afterwards finds the table full.
    ws.on_dialog("editaccounts", [](HeadlessPlatform& p, HWND h) { p.press(h, EA_ADD); });
    ws.on_dialog("accountinfo", [](HeadlessPlatform& p, HWND h) {
        type_fields(p, h, VALID);
        p.press(h, AI_OK);
    });
    HWND second = 0;
    ws.on_dialog("editaccounts", [&](HeadlessPlatform& p, HWND h) {
        second = h;
        EXPECT_EQ(p.rows(h, EA_LIST).size(), 49u);
        // At the limit, Add shows its warning and opens no Account Information, as the list of
        // opened dialogs confirms below.
        EXPECT_TRUE(p.press(h, EA_ADD));
        EXPECT_FALSE(p.ended(h)) << "the editor stays";
        leave(p, h);
    });
    EXPECT_EQ(DoEditAccountsDlg(0), 1);
    EXPECT_EQ(ws.dialogs_opened, (std::vector<std::string>{"editaccounts", "accountinfo", "editaccounts"}));
    EXPECT_EQ(scenario.AccountData.no_of_accounts, 49);
    EXPECT_EQ(account_name(account(48)), "Brokerage") << "sorted by name, after the \"Account\" ones";
    EXPECT_EQ(account(48).id, next_id);
    EXPECT_EQ(scenario.AccountData.ID, next_id + 1);
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].owner, second);
    EXPECT_EQ(ws.messages[0].text, "Maximum number of accounts reached!");
    EXPECT_EQ(ws.messages[0].caption, "Account Warning");
    EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONEXCLAMATION);
}

// Which events keep their account from being deleted: the kinds that refer to accounts,
// through either field, within the scenario's events.
TEST_F(EditAccounts, AnAccountThatAnEventNeedsIsNotDeleted) {
    struct Case {
        const char* what;
        int type;
        bool through_from;  // else through `to`
        bool in_scenario;
        bool required;
    };
    // A kind of event that does not refer to an account may still hold the same number in one of
    // these fields as a flag or a leftover. Those rows expect the deletion to go through, although
    // the number equals the id of Savings.
    const Case cases[] = {
        {"source of a transfer", EVENT_TRANSFER, true, true, true},
        {"destination of a transfer", EVENT_TRANSFER, false, true, true},
        {"account of a deposit", EVENT_DEPOSIT, false, true, true},
        {"account of a loan", EVENT_LOAN, false, true, true},
        {"account of a rate change", EVENT_RATE_CHANGE, false, true, true},
        {"a withdrawal's smart flag", EVENT_WITHDRAWAL, true, true, false},
        {"a withdrawal's unused field", EVENT_WITHDRAWAL, false, true, false},
        {"a mortgage's refinance flag", EVENT_MORTGAGE, false, true, false},
        {"a transfer after the last event", EVENT_TRANSFER, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program_state();
        ws.messages.clear();
        // Checking gets id 1 and Savings id 2.
        scenario.AccountData.ID = 1;  // ids that no flag of 0 matches
        add_account("Checking", ACC_INVESTMENT, 10, 1);
        const int id = add_account("Savings", ACC_INVESTMENT, 20, 2);
        DATA& d = add_event(c.type, "event", 40, 50);
        (c.through_from ? d.from : d.to) = static_cast<int16_t>(id);
        // The event stays in the table, but the count now says there are none, so its reference
        // must no longer hold the account.
        if (!c.in_scenario) scenario.current_event = 0;
        // A window that the planner takes for its open scenario view, so that the test can see
        // whether the refusal closes it.
        const HWND view = ws.make_dialog({101}, "event_list");
        planner.view_is_up = 1;
        planner.view_hDlg = view;
        HWND editor = 0;
        open([&](HeadlessPlatform& p, HWND h) {
            editor = h;
            // Row 1 is Savings, after Checking by name, and its id is the one written into the
            // event.
            p.select_row(h, EA_LIST, 1);
            EXPECT_TRUE(p.press(h, EA_DELETE));
            EXPECT_FALSE(p.ended(h));
            EXPECT_EQ(p.rows(h, EA_LIST).size(), c.required ? 2u : 1u);
            leave(p, h);
        });
        EXPECT_EQ(scenario.AccountData.no_of_accounts, c.required ? 2 : 1);
        EXPECT_EQ(account_name(account(c.required ? 1 : 0)), c.required ? "Savings" : "Checking");
        EXPECT_EQ(planner.view_is_up, c.required ? 0 : 1) << "the scenario view closes for the changes";
        EXPECT_EQ(ws.IsWindow(view), !c.required);
        if (!c.required) {
            // This test queues no answer to the question, and the deletion goes ahead all the
            // same.
            ASSERT_EQ(ws.messages.size(), 1u) << "only the question before deleting";
            EXPECT_EQ(ws.messages[0].text, "Delete the account \"Savings\"?");
            continue;
        }
        // Both messages belong to the refusal. The question before deleting is missing, so the
        // events are checked before the user is asked.
        ASSERT_EQ(ws.messages.size(), 2u);
        EXPECT_EQ(ws.messages[0].text, "This account is required by an event.");
        EXPECT_EQ(ws.messages[1].text, "Make the necessary changes to your Financial Scenario.");
        for (const ShownMessage& m : ws.messages) {
            EXPECT_EQ(m.caption, "Cannot delete this account!");
            EXPECT_EQ(m.style, MB_OK | MB_ICONEXCLAMATION);
            EXPECT_EQ(m.owner, editor);
        }
    }
}

// DELETE asks first, naming the account; No keeps it, Yes deletes it.
TEST_F(EditAccounts, DeleteAsksFirstNamingTheAccount) {
    add_account("Checking", ACC_INVESTMENT, 10, 1);
    add_account("Savings", ACC_INVESTMENT, 20, 2);
    // Used in this order: the first press of DELETE is answered No, the second Yes.
    ws.answers = {IDNO, IDYES};
    HWND editor = 0;
    open([&](HeadlessPlatform& p, HWND h) {
        editor = h;
        p.select_row(h, EA_LIST, 1);
        EXPECT_TRUE(p.press(h, EA_DELETE));
        EXPECT_EQ(p.rows(h, EA_LIST).size(), 2u) << "No keeps it";
        // Savings is not selected again, so the selection has to survive the No for this press to
        // name and delete the same account.
        EXPECT_TRUE(p.press(h, EA_DELETE));
        EXPECT_EQ(p.rows(h, EA_LIST).size(), 1u) << "Yes deletes it";
        leave(p, h);
    });
    EXPECT_EQ(scenario.AccountData.no_of_accounts, 1);
    EXPECT_EQ(account_name(account(0)), "Checking");
    ASSERT_EQ(ws.messages.size(), 2u);
    for (const ShownMessage& m : ws.messages) {
        EXPECT_EQ(m.text, "Delete the account \"Savings\"?");
        EXPECT_EQ(m.caption, "Delete Account");
        EXPECT_EQ(m.style, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(m.owner, editor);
    }
}

TEST_F(EditAccounts, ADepositProtectsTheAccountWithIdZeroThroughItsUnusedSourceField) {
    // The state is fresh, so First gets id 0 and Second id 1. The deposit below sets `to` to 1 and
    // leaves `from` at 0, which equals the id of First.
    add_account("First", ACC_INVESTMENT, 10, 1);
    const int other = add_account("Second", ACC_INVESTMENT, 10, 1);
    add_event(EVENT_DEPOSIT, "bonus", 40, 41).to = static_cast<int16_t>(other);
    open([](HeadlessPlatform& p, HWND h) {
        p.select_row(h, EA_LIST, 0);
        p.press(h, EA_DELETE);
        leave(p, h);
    });
    EXPECT_EQ(scenario.AccountData.no_of_accounts, 2);
    // The pair of messages of a refusal; a question before deleting would have made a different
    // count.
    EXPECT_EQ(ws.messages.size(), 2u);
}

TEST_F(EditAccounts, AddAndEditCloseTheListForAccountInformationWhichOpensItAgain) {
    add_account("Savings", ACC_RETIREMENT, 1000, 8);
    add_account("Bonds", ACC_INVESTMENT, 500, 4);
    struct Seen {
        int16_t accounts_is_up;
        std::string name;  // the account name shown: none for a new account
        int16_t Selected_Item, Selected_Type;
    };
    std::vector<Seen> seen;  // in each Account Information opened
    // Takes down the planner's state while Account Information is up, since it changes again when
    // the editor comes back. The entries are in the order of the openings.
    auto look = [&](HeadlessPlatform& p, HWND h) {
        seen.push_back({planner.accounts_is_up, p.text(h, AI_NAME), planner.Selected_Item, planner.Selected_Type});
    };
    // Registers one turn of the editor and checks around it that the planner marks the editor as
    // open under its current handle, which is new at each opening. `act` is copied into the script
    // because the parameter is gone by the time the script runs.
    auto editor = [&](std::function<void(HeadlessPlatform&, HWND)> act) {
        ws.on_dialog("editaccounts", [&, act](HeadlessPlatform& p, HWND h) {
            EXPECT_EQ(planner.accounts_is_up, 1);
            EXPECT_EQ(planner.accounts_hDlg, h);
            act(p, h);
        });
    };
    editor([](HeadlessPlatform& p, HWND h) {
        EXPECT_TRUE(p.press(h, EA_EDIT)) << "without a selection: nothing";
        EXPECT_FALSE(p.ended(h));
        p.press(h, EA_ADD);
    });
    ws.on_dialog("accountinfo", [&](HeadlessPlatform& p, HWND h) {
        look(p, h);
        type_fields(p, h, VALID);
        p.press(h, AI_OK);
    });
    editor([](HeadlessPlatform& p, HWND h) {
        p.select_row(h, EA_LIST, 2);  // Savings, after Bonds and Brokerage
        p.press(h, EA_EDIT);
    });
    ws.on_dialog("accountinfo", [&](HeadlessPlatform& p, HWND h) {
        look(p, h);
        // Leaving Account Information by Cancel must lead back to the editor just as OK does.
        p.press(h, AI_CANCEL);
    });
    // A double click does the same as selecting the row and pressing Edit. Row 0 is Bonds.
    editor([](HeadlessPlatform& p, HWND h) { p.double_click_row(h, EA_LIST, 0); });
    ws.on_dialog("accountinfo", [&](HeadlessPlatform& p, HWND h) {
        look(p, h);
        p.press(h, AI_OK);
    });
    // Cleared by the last editor's script, so it stays true if the outer call came back before the
    // sequence reached that point.
    bool returned_early = true;
    editor([&](HeadlessPlatform& p, HWND h) {
        returned_early = false;
        leave(p, h);
    });

    EXPECT_EQ(DoEditAccountsDlg(0), 1);
    EXPECT_FALSE(returned_early) << "the whole sequence completes inside the call";
    EXPECT_EQ(ws.dialogs_opened, (std::vector<std::string>{"editaccounts", "accountinfo", "editaccounts", "accountinfo",
                                                           "editaccounts", "accountinfo", "editaccounts"}));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].accounts_is_up, 0) << "the list is closed meanwhile";
    EXPECT_EQ(seen[0].name, "") << "a new account";
    EXPECT_EQ(seen[1].name, "Savings");
    // This is the index in the table, equal to the list row because the table is sorted along with
    // the list: Bonds 0, Brokerage 1, Savings 2.
    EXPECT_EQ(seen[1].Selected_Item, 2);
    EXPECT_EQ(seen[1].Selected_Type, ACC_RETIREMENT);
    EXPECT_EQ(seen[2].name, "Bonds");
    EXPECT_EQ(seen[2].Selected_Item, 0);
    EXPECT_EQ(seen[2].Selected_Type, ACC_INVESTMENT);
    EXPECT_EQ(planner.accounts_is_up, 0);
    // The two accounts from the start and the one added; neither of the two edits adds another.
    EXPECT_EQ(scenario.AccountData.no_of_accounts, 3);
}

TEST_F(EditAccounts, ASecondRequestBringsTheOpenEditorForward) {
    open([](HeadlessPlatform& p, HWND h) {
        // Called while the first editor is still up. It returns 0 at once and opens no second
        // dialog, so the script goes on with the same window.
        EXPECT_EQ(DoEditAccountsDlg(0), 0);
        EXPECT_EQ(p.windows().front(), h);
        leave(p, h);
    });
    EXPECT_EQ(opened("editaccounts"), 1);
}

// New and Open close the editor, or its owner goes: the sequence ends there.
TEST_F(EditAccounts, TheSequenceEndsWhenItsWindowIsDestroyed) {
    // The window goes without OK or Cancel, and the planner's mark for an open editor must be
    // cleared all the same, or a later request would look for a window that is gone.
    open([](HeadlessPlatform& p, HWND) { p.DestroyWindow(planner.accounts_hDlg); });
    EXPECT_EQ(planner.accounts_is_up, 0);
    EXPECT_EQ(opened("editaccounts"), 1);

    ws.dialogs_opened.clear();
    // Here Account Information is the one destroyed. The editor that normally follows it must not
    // open again, and the outer call reports a cancelled dialog.
    ws.on_dialog("accountinfo", [](HeadlessPlatform& p, HWND h) { p.DestroyWindow(h); });
    EXPECT_EQ(open([](HeadlessPlatform& p, HWND h) { p.press(h, EA_ADD); }), DIALOG_CANCELLED);
    EXPECT_EQ(ws.dialogs_opened, (std::vector<std::string>{"editaccounts", "accountinfo"}));
    EXPECT_EQ(scenario.AccountData.no_of_accounts, 0);
}

TEST_F(EditAccounts, EscapeLeavesLikeOkAndHelpShowsItsTopic) {
    EXPECT_EQ(open([](HeadlessPlatform& p, HWND h) {
                  p.press(h, EA_HELP);
                  EXPECT_FALSE(p.ended(h));
                  EXPECT_TRUE(p.cancel_key(h));
              }),
              1);
    EXPECT_EQ(planner.accounts_is_up, 0);
    ASSERT_EQ(ws.help_requests.size(), 1u);
    EXPECT_EQ(ws.help_requests[0].file, "./finance.hlp");
    EXPECT_EQ(ws.help_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(ws.help_requests[0].data, 513u);
}

// The table shrank under the open list (Read Accounts from the main menu): rows that no
// account backs any longer are neither edited nor deleted.
TEST_F(EditAccounts, ASelectionBeyondTheTableDoesNothing) {
    for (const char* n : {"A", "B", "C"}) add_account(n, ACC_ASSET, 1, 1);
    open([](HeadlessPlatform& p, HWND h) {
        // Lowered behind the dialog's back: the list still has three rows, while index 0 is the
        // only one left in the table. Row 2 can be selected but has no account.
        scenario.AccountData.no_of_accounts = 1;
        p.select_row(h, EA_LIST, 2);
        p.press(h, EA_EDIT);
        p.press(h, EA_DELETE);
        EXPECT_FALSE(p.ended(h));
        leave(p, h);
    });
    // Together with the unchanged count below, this shows that neither button acted on the stale
    // row.
    EXPECT_EQ(opened("accountinfo"), 0);
    EXPECT_EQ(scenario.AccountData.no_of_accounts, 1);
}

}  // namespace
}  // namespace qm::test
