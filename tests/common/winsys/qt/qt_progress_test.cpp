// The Qt back end's progress bar, large-type text and timers: what a dialog that watches
// work on another thread shows and how it is woken.
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>

#include "common/winsys/qt/qt_test_app.h"

namespace qm::test {
namespace {

constexpr int kBar = 301;
constexpr int kChance = 302;
constexpr int kNote = 303;
constexpr int kCancel = 304;
constexpr int kTimer = 1;

DialogTemplate chance_dialog() {
    return dialog("chance", {ControlSpec(kBar, ControlKind::Progress, "", 0, "Paths run"),
                             ControlSpec(kChance, ControlKind::Static, "", SS_LARGE),
                             ControlSpec(kNote, ControlKind::Static, "of the paths last"),
                             ControlSpec(kCancel, ControlKind::Button, "Cancel")});
}

class QtProgressTest : public QtWsTest {
protected:
    // Runs Qt's events until done() holds or two seconds have passed.
    template <class Done>
    bool wait_for(Done done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 2000) QTest::qWait(5);
        return done();
    }
};

TEST_F(QtProgressTest, TheBarShowsThePositionAndTheFigureIsLarge) {
    const HWND h = ws.CreateDialog(chance_dialog(), 0, {});
    shown(h);
    auto* bar = widget<QProgressBar>(h, kBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->accessibleName(), "Paths run");
    ws.SetProgress(h, kBar, 2500, 10000);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 10000);
    EXPECT_EQ(bar->value(), 2500);
    ws.SetProgress(h, kBar, 20000, 10000);
    EXPECT_EQ(bar->value(), 10000);

    ws.SetDlgItemText(h, kChance, "57.3%");
    auto* figure = widget<QLabel>(h, kChance);
    auto* note = widget<QLabel>(h, kNote);
    EXPECT_EQ(figure->text(), "57.3%");
    EXPECT_GE(figure->font().pointSizeF(), 1.9 * note->font().pointSizeF());
    EXPECT_TRUE(figure->font().bold());
    EXPECT_GT(figure->sizeHint().height(), note->sizeHint().height());
}

TEST_F(QtProgressTest, TimersComeUntilKilledAndEndWithTheirWindow) {
    int ticks = 0;
    const HWND h = ws.CreateDialog(chance_dialog(), 0, [&](HWND dlg, unsigned msg, std::intptr_t w, std::intptr_t) {
        if (msg == WM_TIMER && w == kTimer && ++ticks == 3) ws.KillTimer(dlg, kTimer);
        return 0;
    });
    shown(h);
    ASSERT_TRUE(ws.SetTimer(h, kTimer, 10));
    EXPECT_TRUE(wait_for([&] { return ticks == 3; }));
    QTest::qWait(60);
    EXPECT_EQ(ticks, 3);

    // A running timer goes with its window, also when the window ends in its own message.
    ws.SetTimer(h, kTimer, 10);
    ticks = 0;
    const HWND ending = ws.CreateDialog(chance_dialog(), 0, [&](HWND dlg, unsigned msg, std::intptr_t, std::intptr_t) {
        if (msg == WM_TIMER) {
            ++ticks;
            ws.EndDialog(dlg, IDOK);
        }
        return 0;
    });
    ws.SetTimer(ending, kTimer, 5);
    ws.DestroyWindow(h);
    EXPECT_TRUE(wait_for([&] { return !ws.IsWindow(ending); }));
    QTest::qWait(60);
    EXPECT_EQ(ticks, 1);
}

// A modal dialog's own loop wakes it as well.
TEST_F(QtProgressTest, TimersComeToAModalDialog) {
    int ticks = 0;
    const int code = ws.DialogBox(chance_dialog(), 0, [&](HWND dlg, unsigned msg, std::intptr_t, std::intptr_t) {
        if (msg == WM_INITDIALOG) ws.SetTimer(dlg, kTimer, 10);
        if (msg == WM_TIMER) {
            ws.SetProgress(dlg, kBar, ++ticks, 4);
            if (ticks == 4) ws.EndDialog(dlg, IDOK);
        }
        return 0;
    });
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(ticks, 4);
}

}  // namespace
}  // namespace qm::test
