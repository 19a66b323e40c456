// Timers of the headless window system: WM_TIMER on the test's clock, once per interval
// reached, set again, killed, and gone with their window.
#include <gtest/gtest.h>

#include "common/winsys/headless_platform.h"
#include "common/winsys/ws_test_support.h"

namespace qm::test {
namespace {

constexpr int kProgressTimer = 1;
constexpr int kOtherTimer = 2;

class TimersTest : public ::testing::Test {
protected:
    // A procedure that logs each WM_TIMER as "name:id@clock", then hands it on.
    DlgProc timed(const std::string& name, std::function<void(HWND, int)> on_timer = {}) {
        return [this, name, on_timer](HWND h, unsigned msg, std::intptr_t w, std::intptr_t) {
            if (msg == WM_TIMER) {
                timer_log.push_back(name + ":" + std::to_string(w) + "@" + std::to_string(ws.clock_ms()));
                if (on_timer) on_timer(h, static_cast<int>(w));
            }
            return 0;
        };
    }

    HeadlessPlatform ws;
    std::vector<std::string> timer_log;
};

TEST_F(TimersTest, ComeOncePerIntervalReachedOnTheTestsClock) {
    const HWND h = ws.CreateDialog(dialog("chance", {}), 0, timed("chance"));
    ASSERT_TRUE(ws.SetTimer(h, kProgressTimer, 100));
    ws.pump();
    ws.advance_clock(99);
    EXPECT_TRUE(timer_log.empty());
    ws.advance_clock(1);
    ws.advance_clock(100);
    // Late by three intervals: one message, and the next a whole interval later.
    ws.advance_clock(350);
    ws.advance_clock(99);
    ws.advance_clock(1);
    EXPECT_EQ(timer_log, (std::vector<std::string>{"chance:1@100", "chance:1@200", "chance:1@550", "chance:1@650"}));
}

TEST_F(TimersTest, ComeInTheOrderTheyAreDueEachWithItsId) {
    const HWND h = ws.CreateDialog(dialog("chance", {}), 0, timed("chance"));
    const HWND other = ws.CreateDialog(dialog("other", {}), 0, timed("other"));
    ws.SetTimer(h, kProgressTimer, 30);
    ws.SetTimer(h, kOtherTimer, 20);
    ws.SetTimer(other, kProgressTimer, 25);
    ws.advance_clock(30);
    EXPECT_EQ(timer_log, (std::vector<std::string>{"chance:2@30", "other:1@30", "chance:1@30"}));
}

TEST_F(TimersTest, SetAgainStartsFromNowKilledOrGoneTheyStop) {
    const HWND h = ws.CreateDialog(dialog("chance", {}), 0, timed("chance"));
    ws.SetTimer(h, kProgressTimer, 100);
    ws.advance_clock(80);
    ws.SetTimer(h, kProgressTimer, 50);  // due 50 from now, not 20
    ws.advance_clock(20);
    EXPECT_TRUE(timer_log.empty());
    ws.advance_clock(30);
    EXPECT_EQ(timer_log, std::vector<std::string>{"chance:1@130"});

    EXPECT_TRUE(ws.KillTimer(h, kProgressTimer));
    EXPECT_FALSE(ws.KillTimer(h, kProgressTimer));
    EXPECT_FALSE(ws.KillTimer(h, kOtherTimer));
    ws.advance_clock(500);
    EXPECT_EQ(timer_log.size(), 1u);

    ws.SetTimer(h, kProgressTimer, 10);
    ws.DestroyWindow(h);
    ws.advance_clock(500);
    EXPECT_EQ(timer_log.size(), 1u);
    EXPECT_FALSE(ws.SetTimer(h, kProgressTimer, 10));
    EXPECT_FALSE(ws.KillTimer(h, kProgressTimer));
    ws.timer_fired(h, kProgressTimer);  // a late report for a window gone
    EXPECT_EQ(timer_log.size(), 1u);
}

// The usual end of watched work: the procedure kills its timer, or closes its dialog, in
// the timer's own message.
TEST_F(TimersTest, AProcedureMayKillItsTimerOrEndItsDialogInTheTimersMessage) {
    int left = 3;
    const HWND h = ws.CreateDialog(dialog("chance", {}), 0, timed("chance", [&](HWND dlg, int id) {
                                       if (--left == 0) ws.KillTimer(dlg, id);
                                   }));
    ws.SetTimer(h, kProgressTimer, 10);
    for (int i = 0; i < 6; ++i) ws.advance_clock(10);
    EXPECT_EQ(timer_log.size(), 3u);

    const HWND ending = ws.CreateDialog(dialog("other", {}), 0,
                                        timed("other", [&](HWND dlg, int) { ws.EndDialog(dlg, IDOK); }));
    ws.SetTimer(ending, kProgressTimer, 10);
    ws.SetTimer(ending, kOtherTimer, 10);
    ws.advance_clock(10);
    EXPECT_FALSE(ws.IsWindow(ending));
    EXPECT_EQ(timer_log.back(), "other:1@70");
    EXPECT_EQ(timer_log.size(), 4u);
}

// A modal dialog's script drives the clock while the dialog waits, as a test of a dialog
// that watches work on another thread does.
TEST_F(TimersTest, ComeToAModalDialogWhileItsScriptRuns) {
    ws.on_dialog("chance", [](HeadlessPlatform& p, HWND dlg) {
        p.SetTimer(dlg, kProgressTimer, 100);
        for (int i = 0; i < 5; ++i) p.advance_clock(100);
    });
    int seen = 0;
    const int code = ws.DialogBox(dialog("chance", {}), 0, [&](HWND dlg, unsigned msg, std::intptr_t, std::intptr_t) {
        if (msg == WM_TIMER && ++seen == 4) ws.EndDialog(dlg, IDOK);
        return 0;
    });
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(seen, 4);
}

}  // namespace
}  // namespace qm::test
