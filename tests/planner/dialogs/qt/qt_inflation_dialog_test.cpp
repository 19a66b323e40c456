// The inflation calculator through the Qt back end, offscreen: fields named by their
// labels in the order CALCULATE checks them, the result readable but not editable, Enter
// for OK and the title bar's close box leaving as OK does.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/inflation_dialog.h"
#include "planner/model/state.h"
#include "qt_dialog_user.h"

namespace qm::test {
namespace {

class InflationDialogQt : public QtDialogUser {};

TEST_F(InflationDialogQt, FieldsCarryTheirLabelsTabInTheOrderOfTheChecksAndTheResultIsReadable) {
    // A vector of pairs and not a map, because the order matters: it is the order of typing and
    // the tab order expected at the end.
    const std::vector<std::pair<int, std::string>> fields = {{INF_START_AGE, "Start Age"},
                                                             {INF_END_AGE, "End Age"},
                                                             {INF_RATE, "Inflation Rate"},
                                                             {INF_AMOUNT, "Start Age Amount"}};
    std::vector<std::string> names;
    std::vector<int> order;
    QString result;
    // Both flags start at the opposite of what is expected, so they fail if the user's steps never
    // get as far as reading them.
    bool result_enabled = true, ok_default = false;
    std::string result_name;
    with_user([] { return DoInfDlg(0); },
              [&](HWND h, QWidget*) {
                  std::vector<int> ids;
                  for (const auto& [id, label] : fields) {
                      names.push_back(accessible_name(h, id));
                      ids.push_back(id);
                      auto* edit = qobject_cast<QLineEdit*>(ws.control_widget(h, id));
                      edit->setFocus();
                      edit->selectAll();
                      // Each field gets its value by its id, the last branch being the amount:
                      // 1000 at age 30, carried to age 40 at 4 per cent.
                      QTest::keyClicks(edit, id == INF_START_AGE ? "30"
                                             : id == INF_END_AGE ? "40"
                                             : id == INF_RATE    ? "4"
                                                                 : "1000");
                  }
                  // The result field is added to the ids asked for but not to the expected order,
                  // so the comparison proves that the tab key passes over it.
                  ids.push_back(INF_INFLATED);
                  order = tab_order(h, ids);
                  // click() runs the button's handler before it returns, so the result can be read
                  // straight away with no waiting.
                  qobject_cast<QPushButton*>(ws.control_widget(h, INF_CALCULATE))->click();
                  auto* inflated = qobject_cast<QLineEdit*>(ws.control_widget(h, INF_INFLATED));
                  result = inflated->text();
                  result_enabled = inflated->isEnabled();
                  result_name = accessible_name(h, INF_INFLATED);
                  ok_default = qobject_cast<QPushButton*>(ws.control_widget(h, INF_OK))->isDefault();
                  // This closes the dialog, so it has to come after everything that is read from
                  // the widgets.
                  QTest::keyClick(ws.control_widget(h, INF_AMOUNT), Qt::Key_Return);
              });
    std::vector<std::string> labels;
    std::vector<int> checks;
    for (const auto& [id, label] : fields) {
        labels.push_back(label);
        checks.push_back(id);
    }
    EXPECT_EQ(names, labels);
    EXPECT_EQ(order, checks) << "the result takes no focus";
    // Ten years at 4 per cent: 1000 times 1.04 to the tenth power is 1480.244, shown with two
    // decimals. Blanks around the figure are ignored.
    EXPECT_EQ(result.trimmed(), "1480.24");
    EXPECT_FALSE(result_enabled);
    EXPECT_EQ(result_name, "Inflated Amount");
    EXPECT_TRUE(ok_default);
    EXPECT_EQ(ws.windows().size(), 0u) << "Enter is OK";
}

TEST_F(InflationDialogQt, TheCloseBoxLeavesAsOkDoes) {
    // close() sends the window the same close event as the title bar's close box. A code of 1
    // shows that the dialog ended by it, since the guard timer would have given 99.
    const int16_t code = with_user([] { return DoInfDlg(0); }, [&](HWND, QWidget* w) { w->close(); });
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(ws.windows().empty());
}

}  // namespace
}  // namespace qm::test
