// The Fundamentals dialog through the Qt back end, offscreen: its fields named by their
// labels, Tab in the order of the checks and then to the account, OK the default button,
// Enter and Escape, and the account drop-down in the fixed-pitch font.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "planner/dialogs/account_lists.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/fundamentals.h"
#include "planner/model/state.h"
#include "qt_dialog_user.h"
#include "support/scenario_builder.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

class FundamentalsQt : public QtDialogUser {
protected:
    // The accounts are added in the constructor, after the base class has been built and before
    // any test body runs, so each test starts with both of them in the scenario.
    FundamentalsQt() {
        add_account("Savings", ACC_INVESTMENT, 1000, 5);
        add_account("Brokerage", ACC_INVESTMENT, 2000, 7);
    }
    // Leaves the tests with only the user's steps to write. The opener's result is passed on, and
    // tests that look only at the dialog's contents ignore it.
    int16_t open(const std::function<void(HWND, QWidget*)>& user) {
        return with_user([] { return DoFundDlg(0); }, user);
    }
};

TEST_F(FundamentalsQt, FieldsCarryTheirLabelsTabGoesInTheOrderOfTheChecksAndOkIsTheDefault) {
    // The list is the expected tab order as well as the set to look for: four fields, then the
    // account drop-down, then the button for its rate. OK is not in it, and tab_order passes over
    // controls it was not asked about, so its place in the chain is not checked here.
    const std::vector<int> ids = {FUND_DESCRIPTION,    FUND_START_AGE, FUND_TAX_RATE,
                                  FUND_INFLATION_RATE, FUND_ACCOUNTS,  FUND_CHANGE_RATE};
    std::string title;
    std::vector<std::string> names;
    std::vector<int> order;
    bool ok_default = false;
    open([&](HWND h, QWidget* w) {
        title = w->windowTitle().toStdString();
        for (int id : ids) names.push_back(accessible_name(h, id));
        order = tab_order(h, ids);
        // Checked apart from the tab order, since being the default button decides what Enter does
        // and not where Tab goes.
        ok_default = qobject_cast<QPushButton*>(ws.control_widget(h, FUND_OK))->isDefault();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(title, "Fundamentals");
    EXPECT_EQ(names, (std::vector<std::string>{"Description", "Start Age", "Tax Rate", "Inflation Rate",
                                               "Select account.", "Press to change selected account's rate"}));
    EXPECT_EQ(order, ids);
    EXPECT_TRUE(ok_default);
}

// Enter in a field presses OK; Escape cancels, and nothing typed reaches the scenario.
TEST_F(FundamentalsQt, EnterConfirmsAndEscapeCancels) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Enter");
        // Without the reset the event stored by the Enter round would still be there in the Escape
        // round, which expects none.
        reset_program_state();
        const int16_t code = open([&](HWND h, QWidget*) {
            auto* start = qobject_cast<QLineEdit*>(ws.control_widget(h, FUND_START_AGE));
            start->setFocus();
            // Selecting first lets "62" replace the field's contents; typed at the cursor it could
            // join the digits already there and give another age.
            start->selectAll();
            QTest::keyClicks(start, "62");
            // Sent to the field that was just edited, so the value has to be taken over without
            // Tab having left the field first.
            QTest::keyClick(start, key);
        });
        EXPECT_EQ(code, 1);
        EXPECT_EQ(planner.fund_is_up, 0);
        const bool confirmed = key == Qt::Key_Return;
        // Enter adds exactly one event and Escape none. The return value is 1 either way, so this
        // count and the start age are what tell the two apart: 62 after Enter, 0 after Escape.
        EXPECT_EQ(scenario.current_event, confirmed ? 1 : 0);
        EXPECT_EQ(scenario.data[0].start_age, confirmed ? 62.0f : 0.0f);
    }
}

TEST_F(FundamentalsQt, TheDropDownShowsTheAccountLinesInTheFixedPitchFont) {
    std::vector<std::string> shown;
    bool fixed = false, popup_fixed = false;
    open([&](HWND h, QWidget* w) {
        auto* combo = qobject_cast<QComboBox*>(ws.control_widget(h, FUND_ACCOUNTS));
        // On failure this leaves only the lambda. `shown` then stays empty and the comparison at
        // the end fails as well, once the guard timer has closed the dialog.
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->count(); ++i) shown.push_back(combo->itemText(i).toStdString());
        fixed = QFontInfo(combo->font()).fixedPitch();
        // The opened list has its own view and font, so a fixed-pitch combo alone would not make
        // the columns line up there.
        popup_fixed = QFontInfo(combo->view()->font()).fixedPitch();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // The expected lines are taken from accinfo in the order it has after the dialog, not in the
    // order the constructor added the accounts. The test thus demands that the drop-down follows
    // accinfo, whichever account comes first.
    const std::vector<std::string> lines = {account_line(scenario.AccountData.accinfo[0]),
                                            account_line(scenario.AccountData.accinfo[1])};
    EXPECT_EQ(shown, lines);
    EXPECT_TRUE(fixed);
    EXPECT_TRUE(popup_fixed);
}

}  // namespace
}  // namespace qm::test
