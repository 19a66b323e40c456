// The Account Rate dialog that the fundamentals open for one account.
#include <gtest/gtest.h>

#include <string>

#include "accounts_fixture.h"
#include "planner/dialogs/account_rate.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/string_table.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

// Drives the Account Rate dialog on a scripted window system and checks which rate reaches the
// account table. The fixture adds two accounts; open() names one by its index in
// planner.Selected_Item, registers the user's script and then runs the dialog. The scripts act and
// check while the dialog is up, and the tests look at the table, the messages and the dialogs
// opened afterwards.
class AccountRate : public AccountsDialogs {
protected:
    void SetUp() override {
        add_account("Checking", ACC_INVESTMENT, 100, 2);
        add_account("Savings", ACC_INVESTMENT, 1000, 5.5f);
    }
    int16_t open(int16_t selected, HeadlessPlatform::Script script) {
        planner.Selected_Item = selected;
        ws.on_dialog("account", std::move(script));
        return DoAccDlg(0);
    }
};

TEST_F(AccountRate, ShowsTheAccountAndKeepsAnAcceptedRateAsItsCurrentRate) {
    EXPECT_EQ(open(1,
                   [](HeadlessPlatform& p, HWND h) {
                       EXPECT_EQ(p.title(h), "Account Rate");
                       EXPECT_EQ(p.text(h, AR_NAME), "Savings");
                       EXPECT_FALSE(p.enabled(h, AR_NAME));
                       EXPECT_EQ(p.text(h, AR_RATE), "5.500   ");
                       EXPECT_EQ(planner.index, 1);
                       p.type_text(h, AR_RATE, "99");
                       p.press(h, AR_OK);
                       EXPECT_TRUE(p.ended(h));
                   }),
              1);
    EXPECT_EQ(account(1).currentrate, 99.0f);
    EXPECT_EQ(account(1).accountrate, 5.5f) << "the account's own rate stays";
    EXPECT_TRUE(ws.messages.empty());
}

TEST_F(AccountRate, ARefusedRateKeepsTheDialogAndCancelStoresNothing) {
    enum Leave { CANCEL_BUTTON, ESCAPE };
    for (Leave leave : {CANCEL_BUTTON, ESCAPE}) {
        SCOPED_TRACE(leave);
        ws.messages.clear();
        open(0, [leave](HeadlessPlatform& p, HWND h) {
            p.type_text(h, AR_RATE, "99.01");
            p.press(h, AR_OK);
            EXPECT_FALSE(p.ended(h));
            // -4 is not put to the check because the dialog is left without OK, so the one message
            // expected below comes from 99.01 and the rate stays at the 2 the account was added
            // with.
            p.type_text(h, AR_RATE, "-4");
            if (leave == CANCEL_BUTTON) p.press(h, AR_CANCEL);
            if (leave == ESCAPE) p.cancel_key(h);
            EXPECT_TRUE(p.ended(h));
        });
        EXPECT_EQ(account(0).currentrate, 2.0f);
        ASSERT_EQ(ws.messages.size(), 1u);
        EXPECT_EQ(ws.messages[0].text, load_string(11));
        EXPECT_EQ(ws.messages[0].caption, "RATE ERROR");
        EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONHAND);
    }
}

TEST_F(AccountRate, OpensNothingForAnAccountThatDoesNotExist) {
    // With two accounts the indexes are 0 and 1, so 2 is the first one past the end.
    for (int16_t selected : {int16_t{-1}, int16_t{2}, int16_t{49}, int16_t{32000}}) {
        SCOPED_TRACE(selected);
        EXPECT_EQ(open(selected, {}), 0);
    }
    // With the count at 0 even index 0 is refused, though an entry was filled in there.
    scenario.AccountData.no_of_accounts = 0;
    EXPECT_EQ(open(0, {}), 0);
    EXPECT_TRUE(ws.dialogs_opened.empty());
}

}  // namespace
}  // namespace qm::test
