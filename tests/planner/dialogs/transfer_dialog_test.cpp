// The transfer dialog's own fields: what it shows of the record and what OK stores.
#include "planner/dialogs/transfer_dialog.h"

#include <gtest/gtest.h>

#include "common/winsys/headless_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/state.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

class TransferDialog : public test::CleanState {
protected:
    HeadlessPlatform ws;
};

TEST_F(TransferDialog, ShowsItsRecordAndOkStoresEveryFieldAndBothAccounts) {
    // Savings is added first yet the dialog lists it after IRA, so a list row and a position in
    // the account table differ for both accounts.
    const int savings = test::add_account("Savings", ACC_INVESTMENT, 1000, 5);
    const int ira = test::add_account("IRA", ACC_RETIREMENT, 9000, 7);
    // t refers to the record itself, so the checks after the dialog see what OK wrote.
    DATA& t = test::add_event(EVENT_TRANSFER, "Rollover", 55, 60);
    t.amount = 7000;
    t.sell_age = 1;
    t.inflate_flag = 1;
    t.from = static_cast<int16_t>(savings);
    t.to = static_cast<int16_t>(ira);
    ws.on_dialog("transfer", [&](HeadlessPlatform& p, HWND dlg) {
        EXPECT_EQ(p.title(dlg), "Transfer");
        EXPECT_EQ(p.text(dlg, TRAN_NAME), "Rollover");
        EXPECT_EQ(p.text(dlg, TRAN_START_AGE), "55.00 ");
        EXPECT_EQ(p.text(dlg, TRAN_END_AGE), "60.00 ");
        // Texts are compared with their padding: an amount fills 12 characters here, an age 6.
        EXPECT_EQ(p.text(dlg, TRAN_AMOUNT), "7000.00     ");
        EXPECT_EQ(p.text(dlg, TRAN_APPLY_RATE), "1.00  ");
        EXPECT_EQ(p.checked(dlg, TRAN_ONCE), 0);
        EXPECT_EQ(p.checked(dlg, TRAN_INFLATE), 1);
        EXPECT_EQ(p.selection(dlg, TRAN_FROM), 1) << "Savings, after IRA";
        EXPECT_EQ(p.selection(dlg, TRAN_TO), 0);

        p.type_text(dlg, TRAN_NAME, "Back again");
        p.type_text(dlg, TRAN_AMOUNT, "800");
        p.press(dlg, TRAN_ONCE);
        // An end age of 0 lies below the start age of 55 and is still stored, here with TRAN_ONCE
        // on.
        p.type_text(dlg, TRAN_END_AGE, "0");
        p.select_row(dlg, TRAN_FROM, 0);
        p.select_row(dlg, TRAN_TO, 1);
        p.press(dlg, TRAN_OK);
    });
    EXPECT_EQ(DoTranDlg(0, 0), 1);
    EXPECT_EQ(event_name(t), "Back again");
    // The start age was not typed over, so 55 must survive being shown as text and read back.
    EXPECT_EQ(t.start_age, 55.0f);
    EXPECT_EQ(t.end_age, 0.0f);
    EXPECT_EQ(t.amount, 800.0f);
    EXPECT_EQ(t.once, 1);
    // The record holds what add_account returned, not list rows: row 0 as source comes back as
    // ira.
    EXPECT_EQ(t.from, ira);
    EXPECT_EQ(t.to, savings);
    EXPECT_EQ(t.type, EVENT_TRANSFER);
}

}  // namespace
}  // namespace qm
