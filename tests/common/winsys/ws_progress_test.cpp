// The progress bar and the large-type text of the headless window system.
#include <gtest/gtest.h>

#include "common/winsys/headless_platform.h"
#include "common/winsys/ws_test_support.h"

namespace qm::test {
namespace {

constexpr int kBar = 301;
constexpr int kChance = 302;
constexpr int kPaths = 303;
constexpr int kRun = 304;

TEST(ProgressTest, ShowsAValueTakenIntoItsRange) {
    HeadlessPlatform ws;
    const HWND h = ws.CreateDialog(dialog("chance", {control(kPaths, ControlKind::Edit), control(kBar, ControlKind::Progress),
                                                     control(kRun, ControlKind::DefButton, "&Run")}),
                                   0, {});
    EXPECT_EQ(ws.progress(h, kBar).value, 0);
    EXPECT_EQ(ws.progress(h, kBar).max, 100);
    const struct {
        int value, max;
        int shown, shown_max;
    } cases[] = {{250, 1000, 250, 1000}, {1000, 1000, 1000, 1000}, {1200, 1000, 1000, 1000},
                 {-5, 1000, 0, 1000},    {3, 0, 1, 1},              {0, -10, 0, 1}};
    for (const auto& c : cases) {
        ws.SetProgress(h, kBar, c.value, c.max);
        EXPECT_EQ(ws.progress(h, kBar).value, c.shown) << c.value << " of " << c.max;
        EXPECT_EQ(ws.progress(h, kBar).max, c.shown_max) << c.value << " of " << c.max;
    }
    // Only a progress bar takes a position.
    ws.SetProgress(h, kPaths, 5, 10);
    EXPECT_EQ(ws.progress(h, kPaths).value, 0);
    // A bar is no field: the focus goes to the first that takes it.
    ws.DestroyWindow(h);
    const HWND bar_first = ws.CreateDialog(
        dialog("bar first", {control(kBar, ControlKind::Progress), control(kRun, ControlKind::DefButton, "&Run")}), 0,
        [](HWND, unsigned msg, std::intptr_t, std::intptr_t) { return msg == WM_INITDIALOG ? 1 : 0; });
    EXPECT_EQ(ws.window(bar_first)->focus_control, kRun);
    // A person cannot press it.
    EXPECT_FALSE(ws.press(bar_first, kBar));
}

TEST(ProgressTest, LargeTypeIsAStaticTextsStyle) {
    HeadlessPlatform ws;
    const HWND h = ws.CreateDialog(dialog("chance", {control(kChance, ControlKind::Static, "", SS_LARGE)}), 0, {});
    ws.SetDlgItemText(h, kChance, "57.3%");
    EXPECT_EQ(ws.text(h, kChance), "57.3%");
    EXPECT_TRUE(ws.control(h, kChance)->spec.style & SS_LARGE);
}

}  // namespace
}  // namespace qm::test
