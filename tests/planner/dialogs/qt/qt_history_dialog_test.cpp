// The historical test dialog through the Qt back end, offscreen, on the bundled example:
// a user types the stocks share, runs, and reads the result as the screen shows it.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <string>

#include "common/base/cfmt.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/history_dialog.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"
#include "planner/simulation/history_test.h"
#include "qt_dialog_user.h"
#include "support/example_scenario.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

class HistoryDialogQt : public QtDialogUser {
protected:
    // Constructed before SetUp is called and destroyed after the test body, so the example is
    // opened and used with the directory in place.
    TempWorkingDir dir;

    void SetUp() override { open_example_scenario(); }
};

TEST_F(HistoryDialogQt, RunsOnTheExampleAndShowsTheShareInLargeTypeWithTheBarAtItsEnd) {
    HistoryTestOptions options;
    // Must equal the share typed into the dialog below, as both runs have to use the same mix for
    // their results to match.
    options.stocks_share = 75;
    options.run = window_run_options(RateSource::history);
    // Computed without the dialog and before it opens, so it is an independent yardstick for the
    // share, the summary and nothing the dialog itself produced.
    const HistoryTestResult expected = run_history_test(scenario, options);

    std::string share, summary, stocks_name;
    // Values that no finished run shows: if the lambda stops early, neither the bar nor the row
    // count can match.
    int bar_value = -1, bar_max = -2, rows = -1;
    bool large = false, finished = false;
    const int16_t code =
        with_user([] { return DoHistoryDlg(0); },
                  [&](HWND h, QWidget* w) {
                      EXPECT_EQ(w->windowTitle(), "Historical Test");
                      stocks_name = accessible_name(h, HT_STOCKS);
                      auto* stocks = qobject_cast<QLineEdit*>(ws.control_widget(h, HT_STOCKS));
                      auto* run = qobject_cast<QPushButton*>(ws.control_widget(h, HT_RUN));
                      auto* bar = qobject_cast<QProgressBar*>(ws.control_widget(h, HT_PROGRESS));
                      auto* figure = qobject_cast<QLabel*>(ws.control_widget(h, HT_SUCCESS));
                      auto* note = qobject_cast<QLabel*>(ws.control_widget(h, HT_SUMMARY));
                      ASSERT_TRUE(stocks && run && bar && figure && note);
                      // The field is emptied first, as the keys would otherwise be added to
                      // whatever share it already shows.
                      stocks->clear();
                      QTest::keyClicks(stocks, "75");
                      // Returns once the button is usable again or 15 seconds have passed; the
                      // readings that follow are meaningful only in the first case, which
                      // `finished` records.
                      finished = click_and_wait(run);
                      bar_value = bar->value();
                      bar_max = bar->maximum();
                      share = figure->text().toStdString();
                      summary = note->text().toStdString();
                      large = figure->font().pointSizeF() > note->font().pointSizeF();
                      rows = qobject_cast<QListView*>(ws.control_widget(h, HT_TABLE))->model()->rowCount();
                      // The dialog is left through OK this time, so this has to follow the last
                      // reading of its widgets.
                      QTest::mouseClick(ws.control_widget(h, HT_OK), Qt::LeftButton);
                  });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(stocks_name, "Stocks share (%)");
    // Stops the test if the run was cut short, so the checks below do not report a string of
    // follow-up failures.
    ASSERT_TRUE(finished) << "the test ends";
    EXPECT_EQ(bar_max, 108);
    EXPECT_EQ(bar_value, 108);
    // The share is a fraction and is shown as a percentage with one decimal, so 0.75 would read
    // "75.0%".
    EXPECT_EQ(share, cfmt("%.1f%%", 100 * expected.success_share));
    EXPECT_TRUE(large);
    // The label shows the summary without its closing line break, which is added again to match
    // history_summary.
    EXPECT_EQ(summary + "\n", history_summary(expected));
    // The same number as the bar's maximum: the table has as many rows as the bar has steps.
    EXPECT_EQ(rows, 108);
}

}  // namespace
}  // namespace qm::test
