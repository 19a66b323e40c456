// The deposit dialog's own fields: what it shows of the record and what OK stores.
#include "planner/dialogs/deposit_dialog.h"

#include <gtest/gtest.h>

#include "common/winsys/headless_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/state.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

class DepositDialog : public test::CleanState {
protected:
    HeadlessPlatform ws;
};

// The script first checks what the dialog shows, then fills in new values and presses OK. `d`
// refers to the event in the scenario itself, so the checks after the call read what OK stored.
TEST_F(DepositDialog, ShowsItsRecordAndOkStoresEveryFieldAndTheChosenAccount) {
    test::add_account("Savings", ACC_INVESTMENT, 1000, 5);
    const int house = test::add_account("House fund", ACC_TAX_FREE, 0, 3);
    DATA& d = test::add_event(EVENT_DEPOSIT, "Salary", 30, 64.5f);
    d.amount = 123456.78f;
    // The record keeps the apply rate in sell_age; the 2.5 set here is shown in INCO_APPLY_RATE,
    // and the -1 typed there comes back in this field.
    d.sell_age = 2.5f;
    d.once = 1;
    // This is an account id, not a list row. Savings was added first and has id 0, but the list
    // goes by name, so it is row 1; choosing row 0 below must store the id of House fund.
    d.to = 0;
    ws.on_dialog("income", [&](HeadlessPlatform& p, HWND dlg) {
        EXPECT_EQ(p.title(dlg), "Deposit");
        EXPECT_EQ(p.text(dlg, INCO_NAME), "Salary");
        EXPECT_EQ(p.text(dlg, INCO_START_AGE), "30.00 ");
        EXPECT_EQ(p.text(dlg, INCO_END_AGE), "64.50 ");
        // The padding after the number is part of the field's text and is compared with it.
        EXPECT_EQ(p.text(dlg, INCO_AMOUNT), "123456.78   ");
        EXPECT_EQ(p.text(dlg, INCO_APPLY_RATE), "2.50  ");
        EXPECT_EQ(p.checked(dlg, INCO_ONCE), 1);
        EXPECT_EQ(p.checked(dlg, INCO_INFLATE), 0);
        EXPECT_EQ(p.selection(dlg, INCO_ACCOUNT), 1) << "Savings, after House fund";

        p.type_text(dlg, INCO_NAME, "Pension");
        p.type_text(dlg, INCO_START_AGE, "65");
        p.type_text(dlg, INCO_END_AGE, "");  // one-time: any number, and empty is 0
        p.type_text(dlg, INCO_AMOUNT, "20000");
        p.type_text(dlg, INCO_APPLY_RATE, "-1");
        p.press(dlg, INCO_INFLATE);
        p.select_row(dlg, INCO_ACCOUNT, 0);
        p.press(dlg, INCO_OK);
    });
    EXPECT_EQ(DoIncoDlg(0, 0), 1);
    EXPECT_EQ(event_name(d), "Pension");
    EXPECT_EQ(d.start_age, 65.0f);
    EXPECT_EQ(d.end_age, 0.0f);
    EXPECT_EQ(d.amount, 20000.0f);
    EXPECT_EQ(d.sell_age, -1.0f);
    EXPECT_EQ(d.inflate_flag, 1);
    EXPECT_EQ(d.to, house);
    EXPECT_EQ(d.type, EVENT_DEPOSIT);
    EXPECT_EQ(planner.tmp_id, house);
}

}  // namespace
}  // namespace qm
