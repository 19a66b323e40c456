// The initial values dialog through the Qt back end, offscreen: its fields named by their
// labels, the read-only ones disabled, Tab through the user's fields in the order OK
// checks them, Enter for OK and Escape for Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "../initial_values_fields.h"
#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/initial_values_dialog.h"
#include "planner/model/state.h"
#include "support/state_fixture.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

// Opens the initial values dialog in real Qt widgets and works it while DoInitDlg is still
// running. Each test passes open() a callback that acts as the user; a timer set up beforehand
// runs it once the window is exposed, and it has to end the dialog itself, by button or key. The
// handle dlg is set just before the callback, so edit() and button() belong inside it. What the
// callback reads goes into locals, which the tests check after open() returns.
class InitialValuesDialogQt : public test::CleanState {
protected:
    InitialValuesDialogQt() { ensure_lasting_qt_app(); }

    // Opens the dialog; the user acts once it is up. Should the user's steps go astray,
    // the dialog still ends and the test fails instead of hanging.
    int16_t open(const std::function<void(QWidget*)>& user) {
        // DoInitDlg returns only when the dialog ends, so the user's steps have to be queued
        // before the call; the zero timeout then fires from the dialog's event loop.
        QTimer step;  // timers on the stack end with the call
        step.setSingleShot(true);
        QObject::connect(&step, &QTimer::timeout, [&] {
            dlg = planner.init_hDlg;
            QWidget* w = ws.window_widget(dlg);
            // A failed ASSERT leaves just this lambda; the dialog stays up until the guard timer
            // ends it.
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
            user(w);
        });
        step.start(0);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] { ws.EndDialog(planner.init_hDlg, 99); });
        guard.start(20000);
        return DoInitDlg(0);
    }
    // The cast gives null for a missing widget or one of another class, which the label test
    // reports as "no edit field".
    QLineEdit* edit(int id) { return qobject_cast<QLineEdit*>(ws.control_widget(dlg, id)); }
    QPushButton* button(int id) { return qobject_cast<QPushButton*>(ws.control_widget(dlg, id)); }

    QtPlatform ws;
    HWND dlg = 0;
};

TEST_F(InitialValuesDialogQt, FieldsCarryTheirLabelsAndTheDerivedOnesAreDisabled) {
    // The fraction tells cutting from rounding: 30.7 has to show as 30.000, where rounding would
    // give 31.000.
    scenario.initial_values.age_now = 30.7f;
    QString title, start_age;
    std::vector<std::string> problems;
    bool ok_default = false;
    QString buttons;
    open([&](QWidget* w) {
        title = w->windowTitle();
        start_age = edit(INIT_START_AGE)->text();
        for (const test::InitialValuesField& f : test::initial_values_fields()) {
            QLineEdit* e = edit(f.id);
            if (!e) {
                problems.push_back(std::string(f.label) + ": no edit field");
                continue;
            }
            if (e->accessibleName() != f.label)
                problems.push_back(f.label + (": named " + e->accessibleName().toStdString()));
            if (e->isEnabled() != f.editable) problems.push_back(std::string(f.label) + ": enabled is wrong");
        }
        for (int id : {INIT_OK, INIT_CANCEL, INIT_HELP}) buttons += button(id)->accessibleName() + " ";
        ok_default = button(INIT_OK)->isDefault();
        button(INIT_CANCEL)->click();
    });
    EXPECT_EQ(title, "Initital Data");
    EXPECT_EQ(start_age, "30.000");
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_EQ(buttons, "OK CANCEL HELP ");
    EXPECT_TRUE(ok_default);
}

TEST_F(InitialValuesDialogQt, TabGoesThroughTheUsersFieldsInTheOrderOfTheChecks) {
    std::vector<int> order;
    open([&](QWidget* w) {
        const std::vector<int> fields = {INIT_START_AGE, INIT_END_AGE,     INIT_INFLATION_RATE,
                                         INIT_TAX_RATE,  INIT_PENALTY_AGE, INIT_PENALTY_RATE};
        edit(INIT_START_AGE)->setFocus();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            QWidget* now = w->focusWidget();
            // An id of 0 stands for focus on a widget outside the list, so a stray stop shows up
            // in the comparison.
            int id = 0;
            for (int f : fields) {
                if (ws.control_widget(dlg, f) == now) id = f;
            }
            order.push_back(id);
            QTest::keyClick(now, Qt::Key_Tab);
        }
        button(INIT_CANCEL)->click();
    });
    EXPECT_EQ(order, (std::vector<int>{INIT_START_AGE, INIT_END_AGE, INIT_INFLATION_RATE, INIT_TAX_RATE,
                                       INIT_PENALTY_AGE, INIT_PENALTY_RATE}));
}

TEST_F(InitialValuesDialogQt, EnterConfirmsAndEscapeCancels) {
    struct Case {
        Qt::Key key;
        float end_age;  // afterwards
    };
    for (const Case c : {Case{Qt::Key_Return, 90.0f}, Case{Qt::Key_Escape, 84.0f}}) {
        SCOPED_TRACE(c.key);
        // Both cases share one fixture: without the reset, the 90 stored by Enter would still be
        // there when Escape is expected to leave 84.
        reset_program_state();
        const int16_t code = open([&](QWidget*) {
            QLineEdit* end = edit(INIT_END_AGE);
            end->setFocus();
            // With the old text selected, typing replaces it instead of adding to it.
            end->selectAll();
            QTest::keyClicks(end, "90");
            QTest::keyClick(end, c.key);
        });
        // Enter and Escape both give 1, so the end age is what tells them apart.
        EXPECT_EQ(code, 1);
        EXPECT_EQ(scenario.initial_values.end_age, c.end_age);
        EXPECT_EQ(planner.init_is_up, 0);
    }
}

}  // namespace
}  // namespace qm
