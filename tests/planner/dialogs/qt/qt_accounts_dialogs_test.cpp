// The accounts dialogs through the Qt back end, offscreen: their controls with the labels
// as accessible names, the tab key in the order of the checks, OK as the default button,
// Escape as Cancel, and the editor's list in the fixed-pitch font under its column labels.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

#include "planner/dialogs/account_information.h"
#include "planner/dialogs/account_rate.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/edit_accounts.h"
#include "planner/model/state.h"
#include "qt_dialog_user.h"
#include "support/scenario_builder.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

using AccountsDialogsQt = QtDialogUser;

// The first column of the image with ink darker than the background, or -1.
int first_ink_column(const QImage& image) {
    // The outer loop runs over x, so the first dark pixel met lies in the leftmost inked column
    // whatever its row: with ink at (7, 2) and (5, 9) the answer is 5. A grey of 128 or more
    // counts as background, which leaves the pale edges of smoothed letters out.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) return x;
    // An image of zero width or height ends here too, since the pixel test then never runs.
    return -1;
}

// The lambda only gathers what it sees while the dialog is up; most of it is judged after the
// opener has returned, when the widgets need no longer exist.
TEST_F(AccountsDialogsQt, TheEditorShowsItsListInTheFixedPitchFontUnderAlignedLabels) {
    add_account("Account of the same letter", ACC_RETIREMENT, 1000, 8, "1");
    bool fixed = false, default_ok = false;
    // The start values differ from the expected ones and from each other. If the lambda never runs
    // or stops early, rows stays -1, and header_ink (-2) does not equal row_ink (-3), so the
    // checks at the end fail.
    int rows = -1, header_ink = -2, row_ink = -3;
    std::string header_name, sort_name;
    std::vector<int> order;
    // with_user starts its timer before it calls the opener, so the second lambda runs inside the
    // dialog's own event loop. Capturing locals by reference works because with_user returns only
    // once the opener has.
    const int16_t code =
        with_user([] { return DoEditAccountsDlg(0); },
                  [&](HWND h, QWidget* w) {
                      EXPECT_EQ(w->windowTitle(), "Edit Accounts");
                      auto* view = qobject_cast<QListView*>(ws.control_widget(h, EA_LIST));
                      QWidget* header = ws.list_header(h, EA_LIST);
                      // A failed ASSERT leaves only the lambda, not the test. No Escape is sent
                      // then, and the dialog stays up until the guard timer in with_user ends it
                      // after 20 seconds.
                      ASSERT_TRUE(view && header);
                      // QFontInfo describes the font really in use, while QFont itself holds just
                      // what was asked for. A missing fixed-pitch font replaced by a proportional
                      // one is therefore noticed.
                      fixed = QFontInfo(view->font()).fixedPitch();
                      rows = view->model()->rowCount();
                      header_name = header->accessibleName().toStdString();
                      sort_name = accessible_name(h, EA_SORT);
                      default_ok = qobject_cast<QPushButton*>(ws.control_widget(h, EA_OK))->isDefault();
                      // The order of the ids passed in does not matter, as tab_order looks them up
                      // by widget while it follows the focus chain. It drops disabled controls and
                      // those without tab focus, so the full list expected below also shows that
                      // all seven can be reached.
                      order = tab_order(h, {EA_LIST, EA_SORT, EA_OK, EA_ADD, EA_EDIT, EA_DELETE, EA_HELP});
                      // "Account" and the row's name both start with an A in the first column: the
                      // header's first letter stands right above the rows' first letter.
                      const QRect first_row = view->visualRect(view->model()->index(0, 0));
                      // The whole header is grabbed, so column 0 of the image is the header's own
                      // left edge.
                      const QImage header_image = header->grab().toImage();
                      // The grab is cut to the first row, so column 0 of this image is the row's
                      // left edge and not the viewport's. That is why the offset added below
                      // starts from first_row.topLeft().
                      const QImage rows_image = view->viewport()->grab(first_row).toImage();
                      // Both ink positions are turned into x values of the dialog window, as
                      // header and viewport are different widgets with different origins. A header
                      // at x = 12 with ink in column 3 gives 15; the row must give 15 as well.
                      // Adding image columns to widget coordinates relies on a device pixel ratio
                      // of 1.
                      header_ink = first_ink_column(header_image) + header->mapTo(w, QPoint(0, 0)).x();
                      row_ink = first_ink_column(rows_image) + view->viewport()->mapTo(w, first_row.topLeft()).x();
                      // Escape comes last because it ends the dialog: the pointers taken above
                      // must not be used after it.
                      QTest::keyClick(w, Qt::Key_Escape);
                  });
    EXPECT_EQ(code, 1) << "Escape leaves the editor";
    EXPECT_EQ(planner.accounts_is_up, 0);
    EXPECT_TRUE(fixed);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(header_name, "Account P Account Type Rate Amount Order");
    EXPECT_EQ(sort_name, "Sort by withdrawal order");
    EXPECT_TRUE(default_ok);
    EXPECT_EQ(order, (std::vector<int>{EA_LIST, EA_SORT, EA_OK, EA_ADD, EA_EDIT, EA_DELETE, EA_HELP}));
    EXPECT_GE(header_ink, 0);
    EXPECT_EQ(header_ink, row_ink);
}

TEST_F(AccountsDialogsQt, AccountInformationLabelsItsFieldsAndTabsInTheOrderOfTheChecks) {
    add_account("Savings", ACC_RETIREMENT, 1000, 8, "1");
    // A copy by value, taken before the dialog opens, so it keeps the penalty setting as it was
    // whatever the dialog does to the entry.
    const account_info before = scenario.AccountData.accinfo[0];
    planner.Selected_Type = ACC_RETIREMENT;
    std::map<int, std::string> names;
    std::vector<int> order;
    bool default_ok = false;
    // This one list drives the name lookup, the tab order query and the expected tab order, so its
    // sequence matters: moving an id here changes what the test demands. Each control listed must
    // also be enabled, or tab_order would leave it out.
    const std::vector<int> ids = {AI_NAME,  AI_AMOUNT,  AI_RATE, AI_RANDOM_MIN, AI_RANDOM_MAX, AI_ORDER,
                                  AI_TYPES, AI_PENALTY, AI_OK,   AI_CANCEL,     AI_HELP};
    const int16_t code = with_user([] { return DoAccInfoDlg(0, 0); },
                                   [&](HWND h, QWidget* w) {
                                       EXPECT_EQ(w->windowTitle(), "Account Information");
                                       for (int id : ids) names[id] = accessible_name(h, id);
                                       order = tab_order(h, ids);
                                       default_ok =
                                           qobject_cast<QPushButton*>(ws.control_widget(h, AI_OK))->isDefault();
                                       // What the user types reaches the entry only through OK; Escape takes it back.
                                       auto* name = qobject_cast<QLineEdit*>(ws.control_widget(h, AI_NAME));
                                       // The text and the check box are both changed before
                                       // Escape, so that cancelling has something to throw away.
                                       name->clear();
                                       QTest::keyClicks(name, "Typed");
                                       // A click flips the box from whatever state it had, so a
                                       // change that leaked into the account would differ from the
                                       // copy in `before` for either starting value.
                                       qobject_cast<QCheckBox*>(ws.control_widget(h, AI_PENALTY))->click();
                                       QTest::keyClick(w, Qt::Key_Escape);
                                   });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(names, (std::map<int, std::string>{{AI_NAME, "Account Name"},
                                                 {AI_AMOUNT, "Initial Amount"},
                                                 {AI_RATE, "Rate"},
                                                 {AI_RANDOM_MIN, "Random Minimum Rate"},
                                                 {AI_RANDOM_MAX, "Random Maximum Rate"},
                                                 {AI_ORDER, "Access Order"},
                                                 {AI_TYPES, "Select Account Type"},
                                                 {AI_PENALTY, "Early withdrawals subject to penalty"},
                                                 {AI_OK, "OK"},
                                                 {AI_CANCEL, "CANCEL"},
                                                 {AI_HELP, "HELP"}}));
    EXPECT_EQ(order, ids);
    EXPECT_TRUE(default_ok);
    EXPECT_EQ(account_name(scenario.AccountData.accinfo[0]), "Savings");
    EXPECT_EQ(scenario.AccountData.accinfo[0].penalty_applies, before.penalty_applies);
}

// Two rounds on the same account: the first stores 12.5 through OK, the second types 3 and
// cancels. The stored 12.5 is thus both the result of the first round and the baseline of the
// second.
TEST_F(AccountsDialogsQt, AccountRateTakesARateWithTheDefaultButtonAndEscapeCancels) {
    add_account("Savings", ACC_INVESTMENT, 1000, 5);
    planner.Selected_Item = 0;
    std::vector<int> order;
    std::string name_field, rate_field;
    // Starts as true, the opposite of what is expected, so a lambda that never ran cannot pass the
    // check.
    bool name_enabled = true;
    EXPECT_EQ(with_user([] { return DoAccDlg(0); },
                        [&](HWND h, QWidget* w) {
                            EXPECT_EQ(w->windowTitle(), "Account Rate");
                            name_field = accessible_name(h, AR_NAME);
                            rate_field = accessible_name(h, AR_RATE);
                            name_enabled = ws.control_widget(h, AR_NAME)->isEnabled();
                            // AR_NAME is asked for although it is expected to be missing from the
                            // result: the field is disabled, and tab_order skips disabled
                            // controls.
                            order = tab_order(h, {AR_NAME, AR_RATE, AR_OK, AR_CANCEL});
                            auto* rate = qobject_cast<QLineEdit*>(ws.control_widget(h, AR_RATE));
                            rate->clear();
                            QTest::keyClicks(rate, "12.5");
                            // The key goes to the line edit and not to the window or the button,
                            // so the rate is stored only if Return is passed on from the field to
                            // the default button.
                            QTest::keyClick(rate, Qt::Key_Return);  // the default button: OK
                        }),
              1);
    EXPECT_EQ(name_field, "Account Name");
    EXPECT_EQ(rate_field, "Rate");
    EXPECT_FALSE(name_enabled);
    EXPECT_EQ(order, (std::vector<int>{AR_RATE, AR_OK, AR_CANCEL}));
    // 12.5 has an exact binary form, so the float can be compared without a tolerance.
    EXPECT_EQ(scenario.AccountData.accinfo[0].currentrate, 12.5f);

    EXPECT_EQ(with_user([] { return DoAccDlg(0); },
                        [&](HWND h, QWidget* w) {
                            auto* rate = qobject_cast<QLineEdit*>(ws.control_widget(h, AR_RATE));
                            rate->clear();
                            QTest::keyClicks(rate, "3");
                            QTest::keyClick(w, Qt::Key_Escape);
                        }),
              1);
    // Both rounds return 1, so the return value cannot tell OK from Escape; only the unchanged
    // rate shows that the 3 was dropped.
    EXPECT_EQ(scenario.AccountData.accinfo[0].currentrate, 12.5f);
}

}  // namespace
}  // namespace qm::test
