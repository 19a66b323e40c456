// Where the Qt back end's windows open: wholly on the screen, and where the person last
// left them while the program runs (a dialog of the same template, the help window).
#include <QScreen>
#include <QWindow>

#include "common/winsys/qt/qt_test_app.h"

namespace qm::test {
namespace {

constexpr int kOk = 101;

DialogTemplate one_button(const std::string& name, bool hidden = false) {
    DialogTemplate t = dialog(name, {ControlSpec(kOk, ControlKind::DefButton, "&OK")});
    t.hidden = hidden;
    return t;
}

QRect screen_area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

class WindowPlacesQt : public QtWsTest {};

// Put near the screen's corner, a dialog shows wholly on the screen.
TEST_F(WindowPlacesQt, ADialogNeverOpensPartlyOffTheScreen) {
    const HWND dlg = ws.CreateDialog(one_button("corner", true), 0, {});
    ASSERT_NE(dlg, 0);
    const QRect area = screen_area();
    ws.SetWindowPos(dlg, area.right() - 20, area.bottom() - 20);
    ws.ShowWindow(dlg, SW_SHOW);
    QWidget* w = ws.window_widget(dlg);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_TRUE(area.contains(w->frameGeometry())) << w->frameGeometry().x() << "," << w->frameGeometry().y();
    ws.DestroyWindow(dlg);
}

// The person moves and sizes the help window; asked again after it was closed, it opens
// where they left it, not beside the window that asks.
TEST_F(WindowPlacesQt, TheHelpWindowOpensAgainWhereThePersonLeftIt) {
    const HWND dlg = ws.CreateDialog(one_button("asker"), 0, {});
    ws.SetWindowPos(dlg, 0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ws.window_widget(dlg)));
    ws.WinHelp(dlg, "./quillgraph.hlp", HELP_INDEX, 0);
    QtHelpViewer* v = ws.help_viewer();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    EXPECT_TRUE(screen_area().contains(v->frameGeometry()));

    const QRect left{30, 20, 420, 330};
    v->windowHandle()->setGeometry(left);
    QTRY_COMPARE(v->geometry(), left);
    QTest::keyClick(v, Qt::Key_Escape);
    ASSERT_FALSE(v->isVisible());
    ws.WinHelp(dlg, "./quillgraph.hlp", HELP_INDEX, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    EXPECT_EQ(v->geometry(), left);
    ws.DestroyWindow(dlg);
}

}  // namespace
}  // namespace qm::test
