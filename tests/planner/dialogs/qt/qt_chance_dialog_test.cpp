// The chance of success dialog through the Qt back end, offscreen, on the bundled example:
// a user types the paths and the seed, runs, and reads the result as the screen shows it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <map>
#include <string>

#include "common/base/cfmt.h"
#include "planner/dialogs/chance_dialog.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/services/window_run.h"
#include "planner/simulation/chance.h"
#include "planner/simulation/safe_spending.h"
#include "qt_dialog_user.h"
#include "support/example_scenario.h"
#include "support/open_plan_run.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

class ChanceDialogQt : public QtDialogUser {
protected:
    // As a member it is constructed before SetUp runs, so the directory is in place when the
    // example is opened, and it lasts until the fixture is destroyed.
    TempWorkingDir dir;

    void SetUp() override { open_example_scenario(); }
};

TEST_F(ChanceDialogQt, RunsOnTheExampleAndShowsTheChanceInLargeTypeWithTheBarAtItsEnd) {
    // The same 200 paths and seed 11 are typed into the dialog later. A fixed seed makes the
    // random run repeatable, which is what allows the exact comparison of texts.
    ChanceOptions options;
    options.paths = 200;
    options.seed = 11;
    // Worked out directly, without the dialog, so the test compares two routes to one result: the
    // simulation call here and the run behind the button.
    const ChanceResult expected = simulate_open_plan(options);

    std::map<int, std::string> names;
    std::string chance, summary;
    int bar_value = -1, bar_max = -2, rows = -1;
    bool large = false, finished = false;
    const int16_t code =
        with_user([] { return DoChanceDlg(0); },
                  [&](HWND h, QWidget* w) {
                      EXPECT_EQ(w->windowTitle(), "Chance of Success");
                      for (int id : {CH_PATHS, CH_SEED, CH_PROGRESS, CH_CHANCE, CH_TABLE})
                          names[id] = accessible_name(h, id);
                      type_into(qobject_cast<QLineEdit*>(ws.control_widget(h, CH_PATHS)), "200");
                      type_into(qobject_cast<QLineEdit*>(ws.control_widget(h, CH_SEED)), "11");
                      auto* run = qobject_cast<QPushButton*>(ws.control_widget(h, CH_RUN));
                      auto* bar = qobject_cast<QProgressBar*>(ws.control_widget(h, CH_PROGRESS));
                      auto* figure = qobject_cast<QLabel*>(ws.control_widget(h, CH_CHANCE));
                      auto* note = qobject_cast<QLabel*>(ws.control_widget(h, CH_SUMMARY));
                      ASSERT_TRUE(run && bar && figure && note);
                      // The run goes on while events are processed, and its end is seen by the
                      // button becoming usable again. The wait of at most 15 seconds is shorter
                      // than the 20 seconds after which with_user's guard would close the dialog.
                      finished = click_and_wait(run);
                      // Everything from here is read after the run but before the click on OK,
                      // since that click ends the dialog.
                      bar_value = bar->value();
                      bar_max = bar->maximum();
                      chance = figure->text().toStdString();
                      summary = note->text().toStdString();
                      // The two labels are compared with each other and not with a fixed size, so
                      // the test holds for any base font.
                      large = figure->font().pointSizeF() > note->font().pointSizeF();
                      rows = qobject_cast<QListView*>(ws.control_widget(h, CH_TABLE))->model()->rowCount();
                      QTest::mouseClick(ws.control_widget(h, CH_OK), Qt::LeftButton);
                  });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(names, (std::map<int, std::string>{{CH_PATHS, "Number of paths"},
                                                 {CH_SEED, "Seed"},
                                                 {CH_PROGRESS, "Paths run"},
                                                 {CH_CHANCE, "Chance of success"},
                                                 {CH_TABLE, "Net worth by age"}}));
    // If the run did not finish, the figures below would only describe a half-done state, so the
    // test stops here.
    ASSERT_TRUE(finished) << "the run ends";
    EXPECT_EQ(bar_max, 200);
    EXPECT_EQ(bar_value, 200);
    // The chance is a fraction and the label shows a percentage with one decimal: 0.855 would read
    // "85.5%".
    EXPECT_EQ(chance, cfmt("%.1f%%", 100 * expected.chance));
    EXPECT_TRUE(large);
    // The label lacks the line break that ends chance_summary's text, so it is put back before
    // comparing.
    EXPECT_EQ(summary + "\n", chance_summary(expected));
    EXPECT_EQ(rows, static_cast<int>(expected.ages.size()));
}

// A person picks the withdrawal, finds its safe spending, presses Use this amount and
// answers Yes: the withdrawal has the amount shown.
TEST_F(ChanceDialogQt, FindAndUseThisAmountPutTheAnswerIntoTheWithdrawal) {
    // The position in listed_events, counted from 0, must lead to the withdrawal that the question
    // below calls "Living expenses". A change to the example's events can shift it.
    const int living = listed_events(scenario)[4];
    ChanceOptions options;
    options.paths = 200;
    options.seed = 11;
    options.run = window_run_options(RateSource::random);
    // The user types only the paths and the seed, so the 90 passed here has to agree with what the
    // dialog holds when it opens.
    const SpendingAnswer expected = find_safe_spending(scenario, SpendingEvents{living, false}, 90, options);
    std::string answer, question;
    bool finished = false;
    with_user([] { return DoChanceDlg(0); },
              [&](HWND h, QWidget*) {
                  type_into(qobject_cast<QLineEdit*>(ws.control_widget(h, CH_PATHS)), "200");
                  type_into(qobject_cast<QLineEdit*>(ws.control_widget(h, CH_SEED)), "11");
                  auto* which = qobject_cast<QComboBox*>(ws.control_widget(h, CH_WITHDRAWAL));
                  auto* find = qobject_cast<QPushButton*>(ws.control_widget(h, CH_FIND));
                  ASSERT_TRUE(which && find);
                  which->setFocus();
                  // One step down must land on the same withdrawal as `living`, or the dialog
                  // would search for another one than the expected answer was computed for.
                  QTest::keyClick(which, Qt::Key_Down);
                  finished = click_and_wait(find);
                  answer = qobject_cast<QLabel*>(ws.control_widget(h, CH_SPENDING))->text().toStdString();
                  // The question is modal, so the click on CH_USE does not return until it is
                  // answered. The answer therefore has to be scheduled before that click, and the
                  // timer fires inside the message box's own event loop.
                  QTimer yes;
                  yes.setSingleShot(true);
                  QObject::connect(&yes, &QTimer::timeout, [&] {
                      // The test has no pointer to the message box, so it is looked for among the
                      // top-level windows. The dialog itself is among them and is passed over by
                      // the cast; hidden boxes are skipped.
                      for (QWidget* w : QApplication::topLevelWidgets()) {
                          auto* box = qobject_cast<QMessageBox*>(w);
                          if (!box || !box->isVisible()) continue;
                          question = box->text().toStdString();
                          // Button texts may carry a mnemonic mark, as in "&Yes", so the mark is
                          // removed from the copy before comparing.
                          for (QAbstractButton* b : box->buttons())
                              if (b->text().remove('&') == "Yes") b->click();
                      }
                  });
                  yes.start(100);
                  QTest::mouseClick(ws.control_widget(h, CH_USE), Qt::LeftButton);
                  // Reached only after the question has been closed, so OK goes to the dialog and
                  // ends it.
                  QTest::mouseClick(ws.control_widget(h, CH_OK), Qt::LeftButton);
              });
    ASSERT_TRUE(finished) << "the search ends";
    std::string line = spending_summary(expected);
    // The label shows the summary without its last character, the closing line break.
    line.pop_back();
    EXPECT_EQ(answer, line);
    // The text stays empty if no box ever appeared, so this also proves that the question was
    // asked.
    EXPECT_EQ(question,
              "Put " + whole_amount_text(expected.search.amount) + " a year into the withdrawal \"Living expenses\"?");
    // The event keeps its amount as a float, so the expected amount is narrowed in the same way to
    // make the comparison exact.
    EXPECT_EQ(scenario.data[static_cast<std::size_t>(living)].amount, static_cast<float>(expected.search.amount));
}

}  // namespace
}  // namespace qm::test
