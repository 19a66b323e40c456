// The mortgage calculator through the Qt back end, offscreen: fields named by their labels,
// Tab in the order of the checks, OK the default, and the computed payment readable in its
// disabled field.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/mortgage_calculator.h"
#include "planner/model/state.h"
#include "qt_dialog_user.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

// Works the mortgage calculator as a user would, from a callback that runs while DoMcDlg has the
// dialog open. One test reads names, Tab order and the default button and leaves by Cancel; the
// other types four figures, calculates, reads the payment and leaves by OK. Both copy what they
// see into locals and check it after the dialog has closed.
class MortgageCalculatorQt : public QtDialogUser {};

TEST_F(MortgageCalculatorQt, FieldsCarryTheirLabelsTabInTheOrderOfTheChecksAndOkIsTheDefault) {
    const std::vector<std::pair<int, const char*>> fields = {
        {MC_RATE, "Rate"}, {MC_AMOUNT, "Amount "}, {MC_DOWN_PAYMENT, "Down Payment"}, {MC_YEARS, "No Of Years"}};
    QString title;
    std::vector<std::string> names;
    std::vector<int> order;
    std::string payment_name;
    bool ok_default = false;
    with_user([] { return DoMcDlg(0); },
              [&](HWND h, QWidget* w) {
                  title = w->windowTitle();
                  std::vector<int> ids;
                  for (const auto& [id, label] : fields) {
                      ids.push_back(id);
                      names.push_back(accessible_name(h, id));
                  }
                  payment_name = accessible_name(h, MC_PAYMENT);
                  // The payment joins the ids asked for so that a Tab stop on it would show as an
                  // extra entry in order.
                  ids.push_back(MC_PAYMENT);
                  order = tab_order(h, ids);
                  ok_default = qobject_cast<QPushButton*>(ws.control_widget(h, MC_OK))->isDefault();
                  qobject_cast<QPushButton*>(ws.control_widget(h, MC_CANCEL))->click();
              });
    EXPECT_EQ(title, "Mortgage Calculator");
    EXPECT_EQ(names, (std::vector<std::string>{"Rate", "Amount ", "Down Payment", "No Of Years"}));
    EXPECT_EQ(payment_name, "Monthly Payment");
    EXPECT_EQ(order, (std::vector<int>{MC_RATE, MC_AMOUNT, MC_DOWN_PAYMENT, MC_YEARS}))
        << "the computed payment takes no focus";
    EXPECT_TRUE(ok_default);
}

// Typed as a person types, CALCULATE shows the payment where it can be read but not edited.
TEST_F(MortgageCalculatorQt, ThePaymentIsReadableInItsDisabledField) {
    // 200000 less 20000 leaves 180000, paid over 360 months at 0.5 per cent a month: 180000 *
    // 0.005 / (1 - 1.005^-360) = 1079.19.
    const std::vector<std::pair<int, const char*>> typed = {
        {MC_RATE, "6"}, {MC_AMOUNT, "200000"}, {MC_DOWN_PAYMENT, "20000"}, {MC_YEARS, "30"}};
    QString shown, spoken;
    // Starts true, the failing value, so the check below needs a real reading.
    bool enabled = true;
    with_user([] { return DoMcDlg(0); },
              [&](HWND h, QWidget*) {
                  for (const auto& [id, text] : typed) {
                      auto* field = qobject_cast<QLineEdit*>(ws.control_widget(h, id));
                      field->setFocus();
                      // Typing over the selection replaces the text the field opened with.
                      field->selectAll();
                      QTest::keyClicks(field, text);
                  }
                  qobject_cast<QPushButton*>(ws.control_widget(h, MC_CALCULATE))->click();
                  auto* payment = qobject_cast<QLineEdit*>(ws.control_widget(h, MC_PAYMENT));
                  shown = payment->text();
                  enabled = payment->isEnabled();
                  // Asks Qt's accessibility interface for the value, as a screen reader would:
                  // being disabled must not hide the figure from it.
                  spoken = QAccessible::queryAccessibleInterface(payment)->text(QAccessible::Value);
                  qobject_cast<QPushButton*>(ws.control_widget(h, MC_OK))->click();
              });
    // The figure is left-aligned in nine characters, hence two spaces after the seven of 1079.19;
    // planner.smp is expected to hold the same padded text.
    EXPECT_EQ(shown, "1079.19  ");
    EXPECT_FALSE(enabled);
    EXPECT_EQ(spoken, "1079.19  ");
    EXPECT_EQ(planner.smp, "1079.19  ");
}

}  // namespace
}  // namespace qm::test
