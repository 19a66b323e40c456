#pragma once
// A user at a modal dialog shown through the Qt back end, offscreen: what the dialog tests
// of this folder share.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "support/state_fixture.h"

namespace qm::test {

struct QtAppFirst {
    QtAppFirst() { ensure_lasting_qt_app(); }
};

class QtDialogUser : public CleanState, private QtAppFirst {
protected:
    QtPlatform ws;

    // Runs a modal opener while `user` acts on the dialog it shows.
    int16_t with_user(const std::function<int16_t()>& open, const std::function<void(HWND, QWidget*)>& user) {
        QTimer act;  // timers on the stack end with the call
        act.setSingleShot(true);
        QObject::connect(&act, &QTimer::timeout, [&] {
            const HWND h = ws.windows().front();
            QWidget* w = ws.window_widget(h);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            user(h, w);
        });
        act.start(0);
        // Should the user's steps go astray, the dialog still ends and the test fails instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (!ws.windows().empty()) ws.EndDialog(ws.windows().front(), 99);
        });
        guard.start(20000);
        return open();
    }

    // Empties a field and types text into it, key by key.
    static void type_into(QLineEdit* field, const char* text) {
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Clicks a button that the work it starts disables, and waits up to 15 s for the work
    // to end: whether the button is usable again.
    static bool click_and_wait(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QElapsedTimer waited;
        waited.start();
        while (!button->isEnabled() && waited.elapsed() < 15000) QTest::qWait(10);
        return button->isEnabled();
    }

    std::string accessible_name(HWND h, int id) { return ws.control_widget(h, id)->accessibleName().toStdString(); }

    // The controls among `ids` in the order the tab key visits them, from the window on.
    std::vector<int> tab_order(HWND h, const std::vector<int>& ids) {
        std::map<QWidget*, int> by_widget;
        for (int id : ids) by_widget[ws.control_widget(h, id)] = id;
        std::vector<int> order;
        QWidget* start = ws.window_widget(h);
        for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
            auto found = by_widget.find(w);
            if (found != by_widget.end() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                order.push_back(found->second);
        }
        return order;
    }
};

}  // namespace qm::test
