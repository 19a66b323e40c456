// The event bar and the scenario view through the Qt back end, offscreen: tool windows
// of the main window that stay above it and open clear of its menu bar, and a view that
// keeps the size the person gave it after an event dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "common/print/printer_settings.h"
#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/state.h"
#include "planner/shell/event_bar.h"
#include "planner/shell/finance.h"
#include "planner/shell/open_windows.h"
#include "planner/shell/scenario_view.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

struct QtAppFirst {
    QtAppFirst() { ensure_lasting_qt_app(); }
};

class ToolWindowsQt : public test::CleanState, private QtAppFirst {
protected:
    ~ToolWindowsQt() override { QCoreApplication::processEvents(); }

    void SetUp() override {
        main = InitVazaru();
        ASSERT_NE(main, 0);
        main_widget = qobject_cast<QMainWindow*>(ws.window_widget(main));
        ASSERT_NE(main_widget, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_widget));
    }
    void TearDown() override { ws.DestroyWindow(main); }

    // The menu bar on the screen.
    QRect menu_bar() const {
        const QMenuBar* bar = main_widget->menuBar();
        return QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    }

    // A tool window of the main window: above it, clear of its menu bar, on the screen.
    void expect_tool_window(QWidget* w) const {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowType(), Qt::Tool) << w->windowTitle().toStdString();
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_EQ(w->windowHandle()->transientParent(), main_widget->windowHandle()) << "stays above the main window";
        const QRect frame = w->frameGeometry();
        EXPECT_FALSE(frame.intersects(menu_bar())) << w->windowTitle().toStdString();
        EXPECT_GE(frame.top(), menu_bar().bottom() + 1);
        EXPECT_TRUE(w->screen()->availableGeometry().contains(frame));
    }

    test::TempWorkingDir dir;
    SettingsPathInstall settings{(dir.path() / "quillmoor.ini").string()};
    QtPlatform ws;
    HWND main = 0;
    QMainWindow* main_widget = nullptr;
};

TEST_F(ToolWindowsQt, TheEventBarAndTheViewAreToolWindowsClearOfTheMenuBar) {
    const HWND view = DoViewDlg(0);
    ASSERT_NE(view, 0);
    QWidget* view_widget = ws.window_widget(view);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_widget));
    expect_tool_window(view_widget);

    // The bar waits in its own loop: it is looked at and closed from there.
    bool looked = false;
    QTimer::singleShot(0, [&] {
        QWidget* bar = ws.window_widget(planner.event_hDlg);
        if (!bar || !QTest::qWaitForWindowExposed(bar)) return;
        looked = true;
        expect_tool_window(bar);
        EXPECT_TRUE(ws.IsWindowEnabled(main)) << "the main window stays usable beside it";
        ws.press(planner.event_hDlg, EB_OK);
    });
    DoEventDlg(main);
    EXPECT_TRUE(looked);
    close_scenario_view();
}

// The person makes the view larger through the window system; the view opened anew after
// an event dialog has that size.
TEST_F(ToolWindowsQt, TheViewKeepsTheSizeTheUserGaveItAfterAnEventDialog) {
    DoViewDlg(0);
    QWidget* view = ws.window_widget(planner.view_hDlg);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    const QSize given = view->size() + QSize(60, 40);
    view->windowHandle()->resize(given);
    QTRY_COMPARE(view->size(), given);

    QTimer::singleShot(0, [&] {
        for (const HWND h : ws.windows())
            if (ws.window(h)->template_name == "withdrawal") ws.cancel_key(h);
    });
    open_then_refresh_view(DoWithDlg, 0);
    ASSERT_EQ(planner.view_is_up, 1);
    QWidget* again = ws.window_widget(planner.view_hDlg);
    ASSERT_NE(again, view);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
    EXPECT_EQ(again->size(), given);
    close_scenario_view();
}

}  // namespace
}  // namespace qm
