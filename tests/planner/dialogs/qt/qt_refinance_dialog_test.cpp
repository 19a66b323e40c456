// The refinance analysis through the Qt back end, offscreen: fields named by their labels,
// Tab through them in the order the analysis checks them, OK the default, and the
// disabled results readable after DO ANALYSIS.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/refinance_dialog.h"
#include "planner/model/state.h"
#include "qt_dialog_user.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

// Works the refinance analysis in real Qt widgets, from callbacks that run while DoRefDlg has the
// dialog open. One test compares names and Tab order with the two field tables, where CHECKED also
// gives the expected order and RESULTS the fields Tab must pass over. The other types a worked
// example, runs the analysis, reads the results and confirms with Enter, after which the planner
// state is checked. Whatever the callbacks see is kept in locals until the dialog has closed.
struct Field {
    int id;
    const char* label;
};

// In the order the analysis checks them.
const std::vector<Field> CHECKED = {{REF_START_AGE, "Start Age of Mortgage"},
                                    {REF_AMOUNT, "Amount "},
                                    {REF_RATE, "Rate"},
                                    {REF_YEARS, "No of Years"},
                                    {REF_AGE, "Age at Refinancing"},
                                    {REF_NEW_AMOUNT, "Amount "},
                                    {REF_NEW_RATE, "Rate"},
                                    {REF_NEW_YEARS, "No of Years"},
                                    {REF_CLOSING, "Closing Costs"},
                                    {REF_POINTS, "Mortgage Points"}};
// Labels are matched letter by letter and some occur twice among the fields, so it is the id that
// identifies a field.
const std::vector<Field> RESULTS = {{REF_PAYMENT, "Montly Payment"},
                                    {REF_NEW_PAYMENT, "Monthly Payment"},
                                    {REF_REFINANCED_AMOUNT, "Refinanced Amount"},
                                    {REF_TOTAL_COSTS, "Total Mortgage Costs"},
                                    {REF_BREAK_EVEN, "Months to Break Even"}};

class RefinanceDialogQt : public QtDialogUser {
protected:
    // Hides the base's with_user and fixes the function that opens the dialog, so a test passes
    // its user alone.
    int16_t with_user(const std::function<void(HWND, QWidget*)>& user) {
        return QtDialogUser::with_user([] { return DoRefDlg(0); }, user);
    }
    QLineEdit* edit(HWND h, int id) { return qobject_cast<QLineEdit*>(ws.control_widget(h, id)); }
    QPushButton* button(HWND h, int id) { return qobject_cast<QPushButton*>(ws.control_widget(h, id)); }
};

TEST_F(RefinanceDialogQt, FieldsCarryTheirLabelsTabInTheOrderOfTheChecksAndOkIsTheDefault) {
    QString title;
    std::vector<std::string> problems;
    std::vector<int> order, with_marks;
    bool ok_default = false;
    with_user([&](HWND h, QWidget* w) {
        title = w->windowTitle();
        std::vector<int> ids;
        // Both tables go into ids, though the results are expected to drop out of the order below.
        for (const std::vector<Field>* fields : {&CHECKED, &RESULTS}) {
            for (const Field& f : *fields) {
                ids.push_back(f.id);
                if (accessible_name(h, f.id) != f.label)
                    problems.push_back(f.label + (": named " + accessible_name(h, f.id)));
            }
        }
        order = tab_order(h, ids);
        // The marks are added at the end of ids but expected in the middle of with_marks, each
        // behind its cost: the order comes from tabbing, not from the list passed in.
        ids.push_back(REF_INCLUDE_CLOSING);
        ids.push_back(REF_INCLUDE_POINTS);
        with_marks = tab_order(h, ids);
        ok_default = button(h, REF_OK)->isDefault();
        button(h, REF_CANCEL)->click();
    });
    EXPECT_EQ(title, "Refinance Analysis");
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    std::vector<int> checks;
    for (const Field& f : CHECKED) checks.push_back(f.id);
    EXPECT_EQ(order, checks) << "the results take no focus";
    EXPECT_EQ(with_marks,
              (std::vector<int>{REF_START_AGE, REF_AMOUNT, REF_RATE, REF_YEARS, REF_AGE, REF_NEW_AMOUNT, REF_NEW_RATE,
                                REF_NEW_YEARS, REF_CLOSING, REF_INCLUDE_CLOSING, REF_POINTS, REF_INCLUDE_POINTS}))
        << "each mark after the cost it adds";
    EXPECT_TRUE(ok_default);
}

// Typed as a user types, analysed, read from the disabled fields; Enter then keeps the inputs.
TEST_F(RefinanceDialogQt, TheDisabledResultsShowTheAnalysisAndEnterKeepsTheInputs) {
    // REF_NEW_AMOUNT is left out on purpose of the example: it stays at zero and the analysis
    // fills in the balance still owed, 94969.88.
    const std::pair<int, const char*> typed[] = {{REF_START_AGE, "30"}, {REF_AMOUNT, "100000"}, {REF_RATE, "8"},
                                                 {REF_YEARS, "30"},     {REF_AGE, "35"},        {REF_NEW_RATE, "6"},
                                                 {REF_NEW_YEARS, "30"}, {REF_CLOSING, "3000"},  {REF_POINTS, "1"}};
    std::vector<std::pair<QString, bool>> results;  // text, enabled
    std::vector<int> cut;                           // fields too narrow for their text
    with_user([&](HWND h, QWidget*) {
        for (const auto& [id, text] : typed) {
            QLineEdit* field = edit(h, id);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        button(h, REF_ANALYSE)->click();
        for (int id : {REF_NEW_AMOUNT, REF_NEW_PAYMENT, REF_REFINANCED_AMOUNT, REF_TOTAL_COSTS, REF_BREAK_EVEN}) {
            QLineEdit* field = edit(h, id);
            results.emplace_back(field->text(), field->isEnabled());
            // Compares widths in pixels in the field's own font. The text is trimmed first,
            // because the padding after a figure may run out of sight without harm.
            if (QFontMetrics(field->font()).horizontalAdvance(field->text().trimmed()) > field->contentsRect().width())
                cut.push_back(id);
        }
        edit(h, REF_POINTS)->setFocus();
        QTest::keyClick(edit(h, REF_POINTS), Qt::Key_Return);
    });
    // The costs are 3000 closing plus one point, 1 per cent of 94969.88: 3000 + 949.70 = 3949.70.
    // The new payment is 164.37 a month below the old 733.76; the months to break even also depend
    // on the savings rate and the tax rate.
    EXPECT_EQ(results, (std::vector<std::pair<QString, bool>>{{"94969.88    ", true},
                                                              {"569.39      ", false},
                                                              {"94969.88    ", false},
                                                              {"3949.70     ", false},
                                                              {"26  ", false}}));
    EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
    EXPECT_EQ(planner.rfsa, 35.0f);
    // The user typed nothing here: the kept amount is the one the analysis wrote into the field.
    EXPECT_EQ(planner.rfamt, 94969.88f);
    EXPECT_EQ(planner.points, 1.0f);
}

}  // namespace
}  // namespace qm::test
