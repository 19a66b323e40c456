#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QScreen>
#include <QWidget>

#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "plot_file.h"
#include "plotter/plot.h"
#include "plotter/plot_menu.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "qt_image_colours.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

TEST(PlotWindowQt, OpensOnTheScreenNamedByItsGraphAndTheValueBoxLeavesNoTrace) {
    ensure_lasting_qt_app();
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr)
        << "windows need a widget application, made before any other";
    reset_plotter_state();
    TempWorkingDir dir;
    write_plot_file("plotinf.tmp", {1, 12, 2});
    QtPlatform qt;
    const HWND h = plotter_start("1");
    ASSERT_NE(h, 0);
    QApplication::processEvents();
    QWidget* client = qt.client_widget(h);
    ASSERT_NE(client, nullptr);
    QWidget* top = qt.window_widget(h);
    EXPECT_EQ(top->windowTitle(), "Quillgraph - NET WORTH");
    EXPECT_TRUE(top->screen()->availableGeometry().contains(top->frameGeometry()));
    EXPECT_EQ(qt.menu_action(h, IDM_PRINT)->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(qt.menu_action(h, IDM_EXIT)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    const Rect known = qt.GetClientRect(h);
    EXPECT_EQ(QSize(known.right, known.bottom), client->size());

    const QImage shown = client->grab().toImage();
    EXPECT_TRUE(has_colour(shown, lpColor[1]));  // series 0, the net worth

    const int x = plot.xo + 20, y = plot.yo - 20;
    ASSERT_TRUE(qt.mouse(h, WM_MOUSEMOVE, x, y));
    ASSERT_TRUE(qt.mouse(h, WM_LBUTTONDOWN, x, y));
    ASSERT_EQ(plot.am_on, 1);
    EXPECT_NE(client->grab().toImage(), shown);
    ASSERT_TRUE(qt.mouse(h, WM_LBUTTONUP, x, y));
    EXPECT_EQ(client->grab().toImage(), shown);
    EXPECT_EQ(qt.GetCapture(), 0);
}

}  // namespace
}  // namespace qm::test
