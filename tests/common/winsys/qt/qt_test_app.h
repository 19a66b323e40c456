#pragma once
// The Qt back end tests share one offscreen QApplication and a fixture with a fresh Qt
// window system per test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "common/winsys/ws_test_support.h"

namespace qm::test {

struct QtAppFirst {
    QtAppFirst() { ensure_lasting_qt_app(); }
};

class QtWsTest : public ::testing::Test, private QtAppFirst {
protected:
    ~QtWsTest() override { QCoreApplication::processEvents(); }

    // Shows a window's widgets and lets Qt lay them out.
    QWidget* shown(HWND h) {
        QWidget* w = ws.window_widget(h);
        if (w) {
            w->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        return w;
    }
    template <class T>
    T* widget(HWND dlg, int id) {
        return qobject_cast<T*>(ws.control_widget(dlg, id));
    }

    MessageLog log;  // outlives the window system, whose procedures write into it
    QtPlatform ws;
};

}  // namespace qm::test
