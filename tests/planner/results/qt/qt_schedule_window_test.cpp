// The schedule window through the Qt back end, offscreen: the run's rows in the list
// view, the column header above it, and clicks that reach the window's procedure.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QTimer>

#include "../schedule_test_scenario.h"
#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "planner/model/state.h"
#include "planner/results/schedule_window.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

TEST(ScheduleWindowQt, ShowsTheRunUnderItsHeaderAndAnswersClicks) {
    ensure_lasting_qt_app();
    test::TempWorkingDir dir;
    test::write_small_scenario("small.ret");
    QtPlatform ws;

    int rows_at_open = -1, rows_listed = -1, rows_detailed = -1;
    QString title, header_name;
    bool header_shown = false, mark_shown = false;
    QTimer user;  // timers on the stack end with the test
    user.setSingleShot(true);
    QObject::connect(&user, &QTimer::timeout, [&] {
        const HWND h = planner.schedule_hDlg;
        title = ws.window_widget(h)->windowTitle();
        auto* view = qobject_cast<QListView*>(ws.control_widget(h, 101));
        ASSERT_NE(view, nullptr);
        rows_at_open = view->model()->rowCount();
        rows_listed = ws.ListGetCount(h, 101);
        QWidget* header = ws.list_header(h, 101);
        header_shown = header && header->isVisible();
        if (header) header_name = header->accessibleName();
        auto* detailed = qobject_cast<QCheckBox*>(ws.control_widget(h, 114));
        ASSERT_NE(detailed, nullptr);
        detailed->click();
        mark_shown = detailed->isChecked();
        rows_detailed = view->model()->rowCount();
        qobject_cast<QAbstractButton*>(ws.control_widget(h, 102))->click();
    });
    user.start(0);
    // Should the clicks go astray, the window still ends and the test fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { ws.EndDialog(planner.schedule_hDlg, 99); });
    guard.start(20000);

    EXPECT_EQ(DoScheDlg(0), 1);
    EXPECT_EQ(title, " Financial Schedule");
    EXPECT_GT(rows_at_open, 20);
    EXPECT_EQ(rows_at_open, rows_listed);
    EXPECT_TRUE(header_shown);
    EXPECT_TRUE(header_name.contains("Net Worth")) << header_name.toStdString();
    EXPECT_TRUE(mark_shown);
    EXPECT_EQ(planner.do_detailed, 1);
    EXPECT_GT(rows_detailed, rows_at_open);
    EXPECT_EQ(planner.schedule_is_up, 0);
}

}  // namespace
}  // namespace qm
