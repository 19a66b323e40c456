// The loan and mortgage dialogs through the Qt back end, offscreen: fields named by their
// labels, Tab through them in the order OK checks them, Enter for OK, Escape for Cancel,
// and the loan's account list in the fixed-pitch font.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/loan_dialog.h"
#include "planner/dialogs/mortgage_dialog.h"
#include "planner/model/records_io.h"
#include "planner/model/state.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"

namespace qm::test {
namespace {

struct QtAppFirst {
    QtAppFirst() { ensure_lasting_qt_app(); }
};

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
const std::vector<Field> MORTGAGE_FIELDS = {
    {MORT_NAME, "Description"},      {MORT_START_AGE, "Start Age"},
    {MORT_PAYOFF_AGE, "Payoff Age"}, {MORT_RATE, "Rate"},
    {MORT_AMOUNT, "Amount "},        {MORT_TAXES, "Taxes"},
    {MORT_CLOSING, "Closing Costs"}, {MORT_DOWN_PAYMENT, "Down Payment / Equity"},
    {MORT_YEARS, "No Of Years"},     {MORT_APPRECIATION, "Appreciation Rate"},
    {MORT_SELL_AGE, "Sell Age"}};

struct Dialog {
    const char* caption;
    DialogOpener opener;
    int PlannerState::*hDlg;
    std::vector<Field> fields;
    int payment, ok, cancel, calculate;
};

const Dialog DIALOGS[] = {
    {"LOAN", DoLoanDlg, &PlannerState::loan_hDlg, LOAN_FIELDS, LOAN_PAYMENT, LOAN_OK, LOAN_CANCEL, LOAN_CALCULATE},
    {"Mortgage", DoMortDlg, &PlannerState::mort_hDlg, MORTGAGE_FIELDS, MORT_PAYMENT, MORT_OK, MORT_CANCEL,
     MORT_CALCULATE},
};

class LoanDialogsQt : public CleanState, private QtAppFirst {
protected:
    QtPlatform ws;

    // Runs the dialog's opener while `user` acts on it. Should the user's steps go astray,
    // the dialog still ends and the test fails instead of hanging.
    int16_t with_user(const Dialog& d, const std::function<void(HWND, QWidget*)>& user) {
        QTimer act;  // timers on the stack end with the call
        act.setSingleShot(true);
        QObject::connect(&act, &QTimer::timeout, [&] {
            const HWND h = planner.*d.hDlg;
            QWidget* w = ws.window_widget(h);
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
            user(h, w);
        });
        act.start(0);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] { ws.EndDialog(planner.*d.hDlg, 99); });
        guard.start(20000);
        return d.opener(0);
    }

    // The controls among `ids` in the order the tab key visits them, from the window on.
    std::vector<int> tab_order(HWND h, const std::vector<int>& ids) {
        std::map<QWidget*, int> by_widget;
        for (int id : ids) by_widget[ws.control_widget(h, id)] = id;
        std::vector<int> order;
        QWidget* start = ws.window_widget(h);
        for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
            auto found = by_widget.find(w);
            if (found != by_widget.end() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                order.push_back(found->second);
        }
        return order;
    }
};

TEST_F(LoanDialogsQt, FieldsCarryTheirLabelsTabInTheOrderOfTheChecksAndOkIsTheDefault) {
    for (const Dialog& d : DIALOGS) {
        SCOPED_TRACE(d.caption);
        reset_program_state();
        QString title;
        std::vector<std::string> problems;
        std::vector<int> order;
        bool ok_default = false, payment_enabled = true;
        with_user(d, [&](HWND h, QWidget* w) {
            title = w->windowTitle();
            std::vector<int> ids;
            for (const Field& f : d.fields) {
                ids.push_back(f.id);
                QWidget* c = ws.control_widget(h, f.id);
                if (!c) {
                    problems.push_back(std::string(f.label) + ": no control");
                } else if (c->accessibleName().toStdString() != f.label) {
                    problems.push_back(f.label + (": named " + c->accessibleName().toStdString()));
                }
            }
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
            DATA& e = add_event(d.opener == DoLoanDlg ? EVENT_LOAN : EVENT_MORTGAGE, "Old", 40, 60);
            e.amount = 50000;
            e.rate = 6;
            e.no_years = 20;
            planner.el_edit_flag = 1;
            scenario.current_event = 0;
            const int rate = d.opener == DoLoanDlg ? LOAN_RATE : MORT_RATE;
            const int16_t code = with_user(d, [&](HWND h, QWidget*) {
                auto* field = qobject_cast<QLineEdit*>(ws.control_widget(h, rate));
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, "9.5");
                qobject_cast<QPushButton*>(ws.control_widget(h, d.calculate))->click();
                field->setFocus();
                QTest::keyClick(field, c.key);
            });
            scenario.current_event = 1;
            planner.el_edit_flag = 0;
            EXPECT_EQ(code, 1);
            EXPECT_EQ(scenario.data[0].rate, c.rate);
            EXPECT_EQ(planner.loan_is_up + planner.mort_is_up, 0);
        }
    }
}

TEST_F(LoanDialogsQt, TheLoansAccountListShowsTheAccountLinesInTheFixedPitchFont) {
    add_account("Savings", ACC_INVESTMENT, 1500, 4);
    add_account("Brokerage", ACC_INVESTMENT, 2500, 7);
    bool fixed = false;
    QStringList lines;
    with_user(DIALOGS[0], [&](HWND h, QWidget*) {
        auto* combo = qobject_cast<QComboBox*>(ws.control_widget(h, LOAN_ACCOUNT));
        ASSERT_NE(combo, nullptr);
        fixed = QFontInfo(combo->font()).fixedPitch();
        for (int i = 0; i < combo->count(); ++i) lines << combo->itemText(i);
        qobject_cast<QPushButton*>(ws.control_widget(h, LOAN_CANCEL))->click();
    });
    EXPECT_TRUE(fixed);
    EXPECT_EQ(lines, (QStringList{"Brokerage                        Investment Savings     7.000      2500.00",
                                  "Savings                          Investment Savings     4.000      1500.00"}));
}

}  // namespace
}  // namespace qm::test
