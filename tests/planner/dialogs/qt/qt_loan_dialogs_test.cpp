// The loan and mortgage dialogs through the Qt back end, offscreen: fields named by their
// labels, Tab through them in the order OK checks them, Enter for OK, Escape for Cancel,
// and the loan's account list in the fixed-pitch font.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/loan_dialog.h"
#include "planner/dialogs/mortgage_dialog.h"
#include "planner/model/state.h"
#include "qt_dialog_user.h"
#include "support/scenario_builder.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

// Runs shared tests over the loan and the mortgage dialog, described by the table DIALOGS:
// caption, functions that open them, fields and control ids. The fixture wraps the chosen function
// in a lambda for QtDialogUser::with_user, whose callback then acts as the user on the open window
// and ends it. Findings go into locals and are checked once the dialog has closed. The order of
// each field list matters, because it is also the Tab order expected. A last test looks at the
// loan's account list alone.
struct Field {
    int id;
    const char* label;
};

// The editable fields in the order OK checks them.
const std::vector<Field> LOAN_FIELDS = {{LOAN_NAME, "Description"},        {LOAN_START_AGE, "Start Age"},
                                        {LOAN_PAYOFF_AGE, "Payoff Age"},   {LOAN_RATE, "Rate"},
                                        {LOAN_AMOUNT, "Amount"},           {LOAN_DOWN_PAYMENT, "Down Payment"},
                                        {LOAN_SELL_AGE, "Sell asset age"}, {LOAN_YEARS, "No of Years"},
                                        {LOAN_ACCOUNT, "Deposit To:"}};
// Labels are compared character by character, so the space that ends "Amount " counts.
const std::vector<Field> MORTGAGE_FIELDS = {
    {MORT_NAME, "Description"},      {MORT_START_AGE, "Start Age"},
    {MORT_PAYOFF_AGE, "Payoff Age"}, {MORT_RATE, "Rate"},
    {MORT_AMOUNT, "Amount "},        {MORT_TAXES, "Taxes"},
    {MORT_CLOSING, "Closing Costs"}, {MORT_DOWN_PAYMENT, "Down Payment / Equity"},
    {MORT_YEARS, "No Of Years"},     {MORT_APPRECIATION, "Appreciation Rate"},
    {MORT_SELL_AGE, "Sell Age"}};

// Besides being the expected window title, the caption tells the Escape and Enter test which event
// type and which rate field to use.
struct Dialog {
    const char* caption;
    DialogOpener opener;
    DialogEditor editor;
    std::vector<Field> fields;
    int payment, ok, cancel, calculate;
};

// Each function is named twice because it is overloaded: the member's type picks the version
// called with one argument or the one that also takes an event index. The loan has to stay first,
// since the account list test uses DIALOGS[0]. The field lists are copied in here, so they must be
// defined above.
const Dialog DIALOGS[] = {
    {"LOAN", DoLoanDlg, DoLoanDlg, LOAN_FIELDS, LOAN_PAYMENT, LOAN_OK, LOAN_CANCEL, LOAN_CALCULATE},
    {"Mortgage", DoMortDlg, DoMortDlg, MORTGAGE_FIELDS, MORT_PAYMENT, MORT_OK, MORT_CANCEL, MORT_CALCULATE},
};

class LoanDialogsQt : public QtDialogUser {
protected:
    // This name hides the base's with_user, so the call inside has to be qualified to reach it.
    int16_t with_user(const Dialog& d, const std::function<void(HWND, QWidget*)>& user) {
        return QtDialogUser::with_user([&] { return d.opener(0); }, user);
    }
    // The dialog on event i, as the scenario view's EDIT opens it.
    int16_t editing(const Dialog& d, int i, const std::function<void(HWND, QWidget*)>& user) {
        return QtDialogUser::with_user([&] { return d.editor(0, i); }, user);
    }
};

TEST_F(LoanDialogsQt, FieldsCarryTheirLabelsTabInTheOrderOfTheChecksAndOkIsTheDefault) {
    for (const Dialog& d : DIALOGS) {
        SCOPED_TRACE(d.caption);
        reset_program_state();
        QString title;
        std::vector<std::string> problems;
        std::vector<int> order;
        // The flags start at their failing values, so a callback that did not run could not pass
        // the checks below.
        bool ok_default = false, payment_enabled = true;
        with_user(d, [&](HWND h, QWidget* w) {
            title = w->windowTitle();
            std::vector<int> ids;
            for (const Field& f : d.fields) {
                ids.push_back(f.id);
                if (accessible_name(h, f.id) != f.label)
                    problems.push_back(f.label + (": named " + accessible_name(h, f.id)));
            }
            // The payment is asked for along with the fields although it is expected to be missing
            // from the result: if it took focus, order would hold one id more than checks.
            ids.push_back(d.payment);
            order = tab_order(h, ids);
            payment_enabled = ws.control_widget(h, d.payment)->isEnabled();
            ok_default = qobject_cast<QPushButton*>(ws.control_widget(h, d.ok))->isDefault();
            qobject_cast<QPushButton*>(ws.control_widget(h, d.cancel))->click();
        });
        EXPECT_EQ(title, d.caption);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        std::vector<int> checks;
        for (const Field& f : d.fields) checks.push_back(f.id);
        EXPECT_EQ(order, checks) << "the computed payment takes no focus";
        EXPECT_FALSE(payment_enabled);
        EXPECT_TRUE(ok_default);
    }
}

// After CALCULATE stored what was typed, Escape puts the edited event back; Enter confirms.
TEST_F(LoanDialogsQt, EnterConfirmsAndEscapeCancelsAlsoAfterCalculate) {
    struct Case {
        Qt::Key key;
        float rate;  // afterwards
    };
    for (const Dialog& d : DIALOGS) {
        for (const Case c : {Case{Qt::Key_Return, 9.5f}, Case{Qt::Key_Escape, 6.0f}}) {
            SCOPED_TRACE(std::string(d.caption) + (c.key == Qt::Key_Return ? " Enter" : " Escape"));
            reset_program_state();
            // After the reset this is the first event, so it has index 0, the one editing() opens
            // and the checks read. The caption is wrapped in a std::string to compare its
            // characters and not two pointers.
            DATA& e = add_event(d.caption == std::string("LOAN") ? EVENT_LOAN : EVENT_MORTGAGE, "Old", 40, 60);
            e.amount = 50000;
            e.rate = 6;
            e.no_years = 20;
            const int rate = d.caption == std::string("LOAN") ? LOAN_RATE : MORT_RATE;
            const int16_t code = editing(d, 0, [&](HWND h, QWidget*) {
                auto* field = qobject_cast<QLineEdit*>(ws.control_widget(h, rate));
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, "9.5");
                // By now the event holds 9.5, so Escape has to bring back 6; merely not storing
                // the field would leave 9.5.
                qobject_cast<QPushButton*>(ws.control_widget(h, d.calculate))->click();
                field->setFocus();
                // The key goes to the edit field, not to a button, so it has to find its way from
                // there to OK or Cancel.
                QTest::keyClick(field, c.key);
            });
            // Confirming and cancelling both give 1; the rate tells them apart.
            EXPECT_EQ(code, 1);
            EXPECT_EQ(scenario.data[0].rate, c.rate);
            EXPECT_EQ(planner.loan_is_up + planner.mort_is_up, 0);
        }
    }
}

// Brokerage is added second but expected first, so the list does not follow the order in which
// accounts were added.
TEST_F(LoanDialogsQt, TheLoansAccountListShowsTheAccountLinesInTheFixedPitchFont) {
    add_account("Savings", ACC_INVESTMENT, 1500, 4);
    add_account("Brokerage", ACC_INVESTMENT, 2500, 7);
    bool fixed = false;
    QStringList lines;
    with_user(DIALOGS[0], [&](HWND h, QWidget*) {
        auto* combo = qobject_cast<QComboBox*>(ws.control_widget(h, LOAN_ACCOUNT));
        ASSERT_NE(combo, nullptr);
        // QFontInfo describes the font really in use after matching, where the QFont itself would
        // tell just what was asked for.
        fixed = QFontInfo(combo->font()).fixedPitch();
        for (int i = 0; i < combo->count(); ++i) lines << combo->itemText(i);
        qobject_cast<QPushButton*>(ws.control_widget(h, LOAN_CANCEL))->click();
    });
    EXPECT_TRUE(fixed);
    // The padding is part of the expected text, as it lines up the columns in a fixed-pitch font;
    // the rate 7 shows as 7.000 and the amount 2500 as 2500.00.
    EXPECT_EQ(lines, (QStringList{"Brokerage                        Investment Savings     7.000      2500.00",
                                  "Savings                          Investment Savings     4.000      1500.00"}));
}

}  // namespace
}  // namespace qm::test
