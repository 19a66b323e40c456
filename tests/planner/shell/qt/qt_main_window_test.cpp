// The main window through the Qt back end, offscreen: the menus show their shortcuts
// beside the items, and the keys choose them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QTimer>

#include "common/print/printer_settings.h"
#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "planner/model/state.h"
#include "planner/shell/event_bar.h"
#include "planner/shell/finance.h"
#include "planner/shell/main_menu.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

struct QtAppFirst {
    QtAppFirst() { ensure_lasting_qt_app(); }
};

class MainWindowQt : public test::CleanState, private QtAppFirst {
protected:
    ~MainWindowQt() override { QCoreApplication::processEvents(); }

    test::TempWorkingDir dir;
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
        if (bar_opened) ws.press(planner.event_hDlg, EB_OK);
    });
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    QTest::keyClick(widget, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(bar_opened);
    EXPECT_EQ(widget->windowTitle(), "Quillmoor - ./temp1.ret");
    EXPECT_TRUE(ws.menu_action(main, CM_RUN_PLAN)->isEnabled());
    ws.DestroyWindow(main);
}

}  // namespace
}  // namespace qm
