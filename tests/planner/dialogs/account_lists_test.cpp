// The accounts as lines of the editor's list and of the event dialogs' combo boxes, also
// from a damaged table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "accounts_fixture.h"
#include "planner/dialogs/account_lists.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

using Rows = std::vector<std::string>;
constexpr int COMBO = 117;

class AccountLists : public AccountsDialogs {
protected:
    HWND editor = ws.make_dialog({EA_LIST, EA_SORT});
    HWND combo = ws.make_dialog({COMBO});
};

TEST_F(AccountLists, ComboBoxesListTheAccountsByNameWithoutTheOrder) {
    add_account("Savings", ACC_TAX_FREE, 1000, 8, "1");
    last_account().penalty_applies = 1;
    add_account("House", ACC_ASSET, 90000, 3, "2");
    ws.ListAddString(combo, COMBO, "a line of before");
    fill_accs_list(combo, COMBO);
    EXPECT_EQ(ws.rows(combo, COMBO),
              (Rows{"House                            Asset                  3.000     90000.00",
                    "Savings                        x Tax Free Savings       8.000      1000.00"}));
    EXPECT_EQ(account_name(account(0)), "House") << "positions are table indexes";
    send_cb_item(combo, COMBO, "one more");
    EXPECT_EQ(ws.rows(combo, COMBO).back(), "one more");
}

TEST_F(AccountLists, ACountOutsideTheTableEmptiesItAndStartsTheIdsAgain) {
    for (int16_t count : {int16_t{-3}, int16_t{50}, int16_t{31000}}) {
        SCOPED_TRACE(count);
        reset_program_state();
        add_account("Savings", ACC_INVESTMENT, 1, 1);
        scenario.AccountData.ID = 40;
        scenario.AccountData.no_of_accounts = count;
        fill_accounts(editor, EA_LIST);
        EXPECT_TRUE(ws.rows(editor, EA_LIST).empty());
        EXPECT_EQ(scenario.AccountData.no_of_accounts, 0);
        EXPECT_EQ(scenario.AccountData.ID, 0);
        scenario.AccountData.no_of_accounts = count;
        scenario.AccountData.ID = 40;
        fill_accs_list(combo, COMBO);
        EXPECT_TRUE(ws.rows(combo, COMBO).empty());
        EXPECT_EQ(scenario.AccountData.no_of_accounts, 0);
        EXPECT_EQ(scenario.AccountData.ID, 0);
    }
    // 49 is a full table, no damage.
    for (int i = 0; i < MAX_ACCOUNTS; ++i) add_account("Account", ACC_ASSET, 1, 1);
    fill_accounts(editor, EA_LIST);
    EXPECT_EQ(ws.rows(editor, EA_LIST).size(), 49u);
}

// A damaged entry shows what lies inside its own fields: a name or an order without its
// NUL ends with the field, a type outside the five has no name.
TEST_F(AccountLists, ADamagedEntryShowsNothingFromBeyondItsFields) {
    add_account("", 7, 12, 3);
    account_info& a = last_account();
    std::memset(a.accountname, 'N', sizeof a.accountname);
    std::memset(a.order, '9', sizeof a.order);
    a.penalty_applies = 1;
    // The name, no mark, a blank type column, the rate and the amount.
    const std::string line = std::string(30, 'N') + "   " + std::string(20, ' ') + "   3.000" + "        12.00";
    fill_accounts(editor, EA_LIST);
    EXPECT_EQ(ws.rows(editor, EA_LIST), (Rows{line + "    9999"}));
    fill_accs_list(combo, COMBO);
    EXPECT_EQ(ws.rows(combo, COMBO), (Rows{line}));
}

}  // namespace
}  // namespace qm::test
