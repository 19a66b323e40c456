// The compare dialog through the Qt back end, offscreen, on the bundled example: a user
// types a second scenario file, the paths and the seed, presses Compare with the mouse,
// reads the table as the fixed-pitch list shows it, and leaves with Escape.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "common/base/clock.h"
#include "planner/dialogs/compare_dialog.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/scenario_files.h"
#include "planner/services/open_plan.h"
#include "planner/simulation/compare.h"
#include "qt_dialog_user.h"
#include "support/example_scenario.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

class CompareDialogQt : public QtDialogUser {
protected:
    TempWorkingDir dir;
    // Kept in the fixture because it is needed twice: saved as the file that the dialog reads, and
    // passed directly to compare_plans for the expected table.
    Plan later;

    void SetUp() override {
        open_example_scenario();
        later = scenario;
        // The other end age is the only change made to the copy, so any difference between the two
        // columns of results comes from it.
        later.initial_values.end_age = 80;
        // save_plan gives a true value on failure, hence ASSERT_FALSE. A fatal failure in SetUp
        // keeps the test body from running, so the dialog is never pointed at a file that was not
        // written.
        ASSERT_FALSE(save_plan(later, "later.ret"));
    }
};

TEST_F(CompareDialogQt, AUserComparesTheOpenPlanWithAFileAndReadsTheTableInTheFixedPitchList) {
    CompareOptions options;
    options.paths = 100;
    options.seed = 11;
    options.run.now = local_now();
    // The names given here must be the texts standing in the dialog's two plan fields, and in the
    // same order, as the whole table is compared as text.
    const std::string expected =
        compare_text(compare_plans({{"retirement.ret", scenario}, {"later.ret", later}}, options));

    std::vector<std::string> rows;
    std::string first_plan;
    int bar_value = -1, bar_max = -2;
    bool finished = false, fixed_pitch = false, graph_usable = false;
    const int16_t code =
        with_user([] { return DoCompareDlg(0); },
                  [&](HWND h, QWidget* w) {
                      EXPECT_EQ(w->windowTitle(), "Compare Scenarios");
                      // This field is read and not typed into: the dialog is expected to have
                      // filled it with the open plan's file name by itself.
                      first_plan = qobject_cast<QLineEdit*>(ws.control_widget(h, CP_PLAN_1))->text().toStdString();
                      // The plan fields have consecutive ids, so the second one is CP_PLAN_1 + 1.
                      type_into(qobject_cast<QLineEdit*>(ws.control_widget(h, CP_PLAN_1 + 1)), "later.ret");
                      type_into(qobject_cast<QLineEdit*>(ws.control_widget(h, CP_PATHS)), "100");
                      type_into(qobject_cast<QLineEdit*>(ws.control_widget(h, CP_SEED)), "11");
                      auto* compare = qobject_cast<QPushButton*>(ws.control_widget(h, CP_COMPARE));
                      auto* bar = qobject_cast<QProgressBar*>(ws.control_widget(h, CP_PROGRESS));
                      auto* list = qobject_cast<QListView*>(ws.control_widget(h, CP_TABLE));
                      ASSERT_TRUE(compare && bar && list);
                      finished = click_and_wait(compare);
                      bar_value = bar->value();
                      bar_max = bar->maximum();
                      fixed_pitch = QFontInfo(list->font()).fixedPitch();
                      // Read only after the comparison has ended, as the button is expected to be
                      // usable once there are results.
                      graph_usable = ws.control_widget(h, CP_GRAPH)->isEnabled();
                      const QAbstractItemModel* model = list->model();
                      // The rows are copied out as strings while the dialog is up, because its
                      // list and model may be gone once Escape has ended it.
                      for (int r = 0; r < model->rowCount(); ++r)
                          rows.push_back(model->index(r, 0).data().toString().toStdString());
                      QTest::keyClick(w, Qt::Key_Escape);
                  });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(first_plan, "retirement.ret");
    ASSERT_TRUE(finished) << "the chances come in";
    // The bar counts the paths of both plans together: 2 plans times 100 paths gives 200.
    EXPECT_EQ(bar_max, 200);
    EXPECT_EQ(bar_value, 200);
    EXPECT_TRUE(fixed_pitch);
    EXPECT_TRUE(graph_usable);
    std::string shown;
    // Each row gets a line break, the last one too, because the expected text ends its last line
    // the same way.
    for (const std::string& r : rows) shown += r + "\n";
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace qm::test
