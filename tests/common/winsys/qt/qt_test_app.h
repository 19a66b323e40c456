#pragma once
// The Qt back end tests share one QApplication (offscreen, set by CTest) and a fixture
// with a fresh Qt window system per test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include "common/winsys/qt_platform.h"
#include "common/winsys/ws_test_support.h"

namespace qm::test {

inline QApplication& qt_app() {
    static int argc = 1;
    static char name[] = "common_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);  // lives to the end of the program
    return *app;
}

struct QtAppFirst {
    QtAppFirst() { qt_app(); }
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
