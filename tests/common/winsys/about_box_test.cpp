// The About box of both programs: its template and when it closes.
#include <gtest/gtest.h>

#include "common/winsys/about_box.h"
#include "common/winsys/headless_platform.h"

namespace qm {
namespace {

// Checks, field by field, a template built from a name, a caption, an icon and two lines, then
// runs a box without lines in the headless window system, where a script plays the person.
TEST(AboutBox, ShowsTheIconAboveItsLinesCentred) {
    const DialogTemplate t = about_box_template("about", " About", "icon", {"Name", "Version 1.0"});
    EXPECT_EQ(t.name, "about");
    EXPECT_EQ(t.caption, " About");
    // An assertion, since the lines below index three controls and would read past the end of a
    // shorter list.
    ASSERT_EQ(t.controls.size(), 3u);
    EXPECT_EQ(t.controls[0].kind, ControlKind::Icon);
    EXPECT_EQ(t.controls[0].text, "icon");
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(t.controls[i].kind, ControlKind::Static);
        EXPECT_EQ(t.controls[i].style, ES_CENTER);
        EXPECT_EQ(t.controls[i].id, -1);
    }
    EXPECT_EQ(t.controls[1].text, "Name");
    EXPECT_EQ(t.controls[2].text, "Version 1.0");
}

TEST(AboutBox, StaysForTheMouseMovingAndClosesOnAClick) {
    HeadlessPlatform ws;
    bool open_after_move = false;
    ws.on_dialog("about", [&](HeadlessPlatform& p, HWND dlg) {
        p.mouse(dlg, WM_MOUSEMOVE, 3, 4);
        open_after_move = !p.ended(dlg);
        p.mouse(dlg, WM_LBUTTONDOWN, 3, 4);
    });
    // The script has to be registered first, because this call does not return until the box has
    // ended.
    EXPECT_EQ(ws.DialogBox(about_box_template("about", "", "icon", {}), 0, ABOUTDLGPROC), 1);
    EXPECT_TRUE(open_after_move);
}

}  // namespace
}  // namespace qm
