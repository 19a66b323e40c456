// The main window through the Qt back end, offscreen: the menus show their shortcuts
// beside the items, and the keys choose them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/print/printer_settings.h"
#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "planner/model/state.h"
#include "planner/shell/event_bar.h"
#include "planner/shell/finance.h"
#include "planner/shell/main_menu.h"
#include "planner/shell/scenario_view.h"
#include "planner/services/plan_history.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

// A base class is constructed before the members of the fixture, so the Qt application exists by
// the time the member ws is built; a member declared after ws would come too late.
struct QtAppFirst {
    QtAppFirst() { ensure_lasting_qt_app(); }
};

class MainWindowQt : public test::CleanState, private QtAppFirst {
protected:
    // This body runs before the members are destroyed, so events still queued are handled while ws
    // and dir exist.
    ~MainWindowQt() override { QCoreApplication::processEvents(); }

    test::TempWorkingDir dir;
    // The path is taken from dir, so this member has to stay declared after it.
    SettingsPathInstall settings{(dir.path() / "quillmoor.ini").string()};
    QtPlatform ws;
};

TEST_F(MainWindowQt, TheMenusShowTheShortcutsAndCtrlNMakesANewScenario) {
    const HWND main = InitVazaru();
    ASSERT_NE(main, 0);
    QWidget* widget = ws.window_widget(main);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    const struct {
        int command;
        const char* keys;
    } shortcuts[] = {{CM_NEW, "Ctrl+N"},           {CM_OPEN, "Ctrl+O"},           {CM_SAVE, "Ctrl+S"},
                     {CM_SAVE_AS, "Ctrl+Shift+S"}, {CM_PRINT_SCHEDULE, "Ctrl+P"}, {CM_EXIT, "Ctrl+Q"},
                     {CM_RUN_PLAN, "F5"}};
    for (const auto& s : shortcuts) {
        QAction* action = ws.menu_action(main, s.command);
        ASSERT_NE(action, nullptr) << s.keys;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(s.keys))) << s.keys;
    }
    EXPECT_TRUE(ws.menu_action(main, CM_ABOUT)->shortcut().isEmpty());

    // The event bar that New opens waits in its own loop; it is closed from there.
    bool bar_opened = false;
    QTimer::singleShot(0, [&] {
        bar_opened = planner.event_is_up == 1;
        // Pressing OK is tied to the bar being up: if New opened none, the test fails at
        // bar_opened and presses nothing.
        if (bar_opened) ws.press(planner.event_hDlg, EB_OK);
    });
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    // The key press returns once the bar is closed, because New waits in the bar's loop; the timer
    // must therefore be set before it.
    QTest::keyClick(widget, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(bar_opened);
    EXPECT_EQ(widget->windowTitle(), "Quillmoor - ./temp1.ret");
    EXPECT_TRUE(ws.menu_action(main, CM_RUN_PLAN)->isEnabled());
    ws.DestroyWindow(main);
}

// Undo and Redo with the keys a person presses, the open view showing each plan.
TEST_F(MainWindowQt, CtrlZUndoesAChangeAndCtrlShiftZRedoesIt) {
    const char* src = std::getenv("QM_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
    std::filesystem::copy_file(std::filesystem::path(src) / "examples/retirement.ret", "plan.ret");
    std::ofstream("finance.dat") << "plan.ret\n";
    const HWND main = InitVazaru();
    ASSERT_NE(main, 0);
    ASSERT_EQ(planner.view_is_up, 1) << "the example has events";
    QWidget* widget = ws.window_widget(main);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    QAction* undo = ws.menu_action(main, CM_UNDO);
    QAction* redo = ws.menu_action(main, CM_REDO);
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(redo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    // A command's change of the tax rate.
    const std::string first_line = " 45.0 Initial Rates  Tax=15.00% Inflation=3.00%";
    ASSERT_EQ(ws.ListGetText(planner.view_hDlg, VIEW_LIST, 0), first_line);
    const Plan before = scenario;
    scenario.initial_values.tax_rate = 30.0f;
    record_plan_change(before);
    refill_view();
    EXPECT_TRUE(undo->isEnabled());

    // The view opened last; the keys go to the main window once it is the active one (a
    // window with its view counts as active while the view is).
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([widget] { return QApplication::activeWindow() == widget; }));
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(scenario.initial_values.tax_rate, 15.0f);
    EXPECT_EQ(ws.ListGetText(planner.view_hDlg, VIEW_LIST, 0), first_line);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    // Grey, the keys do nothing.
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(scenario.initial_values.tax_rate, 15.0f);

    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(scenario.initial_values.tax_rate, 30.0f);
    EXPECT_EQ(ws.ListGetText(planner.view_hDlg, VIEW_LIST, 0), " 45.0 Initial Rates  Tax=30.00% Inflation=3.00%");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    // The view works beside the main window: the keys pressed in its list undo there too.
    QWidget* view = ws.window_widget(planner.view_hDlg);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([view] { return QApplication::activeWindow() == view; }));
    QWidget* list = QApplication::focusWidget();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->window(), view);
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(scenario.initial_values.tax_rate, 15.0f);
    EXPECT_EQ(ws.ListGetText(planner.view_hDlg, VIEW_LIST, 0), first_line);
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(scenario.initial_values.tax_rate, 30.0f);
    ws.DestroyWindow(main);
}

}  // namespace
}  // namespace qm
