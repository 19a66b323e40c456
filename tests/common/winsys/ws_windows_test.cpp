// Windows and dialogs of the headless window system: owners, modal and modeless dialogs,
// scripts, closing and focus.
#include <gtest/gtest.h>

#include "common/winsys/headless_platform.h"
#include "common/winsys/ws_test_support.h"

namespace qm::test {
namespace {

// Takes headless windows and dialogs through creation, input, ending and destruction, and checks
// return values, window state and the messages their procedures log. A script registered with
// on_dialog plays the person: it must be registered before its dialog opens, and it runs inside
// DialogBox or CreateDialog, before that call returns. Ending a dialog sets the code DialogBox
// gives back, while destroying it without one counts as cancelled. The later tests follow screen
// rectangles, written as left, top, right, bottom, through moves and through the placing of new
// windows.
constexpr int kOk = 101;
// Not the same as IDCANCEL, which is 2: a close box sends command 2, and a procedure that looks
// for 102 does not react to it.
constexpr int kCancel = 102;

// The name matters beyond the log: it selects the script that runs for the dialog and the
// remembered place its next window takes.
DialogTemplate ok_cancel(const std::string& name) {
    return dialog(name,
                  {control(kOk, ControlKind::DefButton, "&OK"), control(kCancel, ControlKind::Button, "&CANCEL")});
}

// A window made from this starts hidden, so a test that gives it input calls ShowWindow first.
WindowTemplate main_window() {
    WindowTemplate t;
    t.class_name = "Vazaru";
    t.title = "Quillmoor";
    t.menu = {{"&File", {{"&New", 1}, {"E&xit", 5}}}};
    return t;
}

// A dialog procedure that ends its dialog with 1 on OK and 0 on Cancel.
DlgProc ending_proc(MessageLog& log, const std::string& name) {
    // The handler goes through platform() because it has no reference to the fixture's object. The
    // 1 for WM_INITDIALOG lets the platform set the first focus, and other messages get 0.
    return log.proc(name, [](HWND h, unsigned msg, std::intptr_t w, std::intptr_t) {
        if (msg == WM_COMMAND && w == kOk) platform().EndDialog(h, 1);
        if (msg == WM_COMMAND && w == kCancel) platform().EndDialog(h, 0);
        return msg == WM_INITDIALOG ? 1 : 0;
    });
}

// The test framework builds a new fixture for each test, so the log and the list of windows start
// empty.
class WindowsTest : public ::testing::Test {
protected:
    HeadlessPlatform ws;
    MessageLog log;
};

TEST_F(WindowsTest, DestroyingAnOwnerDestroysWhatItOwnsFirst) {
    const HWND main = ws.CreateWindow(main_window(), log.proc("main"));
    // The owners form a chain, main to bar to view, while the last dialog has no owner and must
    // survive.
    const HWND bar = ws.CreateDialog(ok_cancel("events"), main, log.proc("bar"));
    const HWND view = ws.CreateDialog(ok_cancel("event_list"), bar, log.proc("view"));
    const HWND other = ws.CreateDialog(ok_cancel("other"), 0, log.proc("other"));
    ASSERT_TRUE(main && bar && view && other);

    // Drops the lines logged during creation, so that only the destruction is examined.
    log.lines.clear();
    ws.DestroyWindow(main);
    // The deepest owned window goes first, so an owner still exists while the windows it owns are
    // being destroyed.
    const std::vector<std::string> destroys = {"view:DESTROY", "bar:DESTROY", "main:DESTROY"};
    std::vector<std::string> seen;
    // Keeps only the destroy lines, since other messages logged in between do not matter for the
    // order.
    for (const auto& l : log.lines)
        if (l.find(":DESTROY") != std::string::npos) seen.push_back(l);
    EXPECT_EQ(seen, destroys);
    EXPECT_FALSE(ws.IsWindow(main) || ws.IsWindow(bar) || ws.IsWindow(view));
    EXPECT_TRUE(ws.IsWindow(other));
}

TEST_F(WindowsTest, ModalDialogReturnsTheEndCodeAndRunsNestedScripts) {
    // The script runs while the outer DialogBox waits, so the inner DialogBox is a modal dialog
    // nested in another.
    ws.on_dialog("outer", [](HeadlessPlatform& p, HWND h) {
        p.set_text(h, kOk, "typed");
        EXPECT_EQ(p.DialogBox(ok_cancel("inner"), h, {}), DIALOG_CANCELLED);  // no script: cancelled, no hang
        p.press(h, kCancel);
    });
    EXPECT_EQ(ws.DialogBox(ok_cancel("outer"), 0, ending_proc(log, "outer")), 0);

    // Two scripts under one name wait in line and are used up one per opening: the first run gives
    // 1, the second 0, and the third finds none left and is cancelled.
    ws.on_dialog("outer", [](HeadlessPlatform& p, HWND h) { p.press(h, kOk); });
    ws.on_dialog("outer", [](HeadlessPlatform& p, HWND h) { p.press(h, kCancel); });
    EXPECT_EQ(ws.DialogBox(ok_cancel("outer"), 0, ending_proc(log, "outer")), 1);
    EXPECT_EQ(ws.DialogBox(ok_cancel("outer"), 0, ending_proc(log, "outer")), 0);
    EXPECT_EQ(ws.DialogBox(ok_cancel("outer"), 0, ending_proc(log, "outer")), DIALOG_CANCELLED);
    // Openings are recorded in order, the cancelled ones too: outer and its inner, then three more
    // outers.
    EXPECT_EQ(ws.dialogs_opened, (std::vector<std::string>{"outer", "inner", "outer", "outer", "outer"}));
    EXPECT_TRUE(ws.windows().empty());  // every modal dialog is gone when DialogBox returns
}

TEST_F(WindowsTest, ModalWithoutOwnerLeavesOtherWindowsUsable) {
    const HWND main = ws.CreateWindow(main_window(), log.proc("main"));
    ws.ShowWindow(main, SW_SHOWNORMAL);
    const HWND bar = ws.CreateDialog(ok_cancel("events"), main, log.proc("bar"));
    // Both start false, so the test also fails if the script never runs.
    bool menu_ok = false, bar_ok = false;
    ws.on_dialog("schedule", [&](HeadlessPlatform& p, HWND h) {
        // No owner was named for the modal dialog, so neither the main window nor its bar is
        // disabled while it waits.
        menu_ok = p.choose_menu(main, 1);
        bar_ok = p.press(bar, kOk);
        // Ends the modal dialog through its procedure, which gives 1 for OK.
        p.press(h, kOk);
    });
    EXPECT_EQ(ws.DialogBox(ok_cancel("schedule"), 0, ending_proc(log, "schedule")), 1);
    EXPECT_TRUE(menu_ok);
    EXPECT_TRUE(bar_ok);
    EXPECT_TRUE(log.has("main:COMMAND,1,0"));
    EXPECT_TRUE(log.has("bar:COMMAND,101,0"));
}

TEST_F(WindowsTest, ModalWithOwnerTakesTheOwnersInputUntilItEnds) {
    const HWND bar = ws.CreateDialog(ok_cancel("events"), 0, log.proc("bar"));
    const HWND disabled_before = ws.CreateDialog(ok_cancel("print"), 0, log.proc("print"));
    ws.EnableWindow(disabled_before, false);
    // Starts true, the opposite of what is expected, so a script that never ran cannot pass for a
    // refused press.
    bool pressed_owner = true;
    ws.on_dialog("withdrawal", [&](HeadlessPlatform& p, HWND h) {
        // The owner is disabled only while the modal dialog is open, so this has to be checked
        // from inside the script.
        EXPECT_FALSE(p.IsWindowEnabled(bar));
        pressed_owner = p.press(bar, kOk);
        p.press(h, kOk);
    });
    // A script may end the dialog directly. The 7 comes back from DialogBox although the dialog
    // has no procedure.
    ws.on_dialog("inner", [](HeadlessPlatform& p, HWND h) { p.EndDialog(h, 7); });
    EXPECT_EQ(ws.DialogBox(ok_cancel("withdrawal"), bar, ending_proc(log, "with")), 1);
    EXPECT_FALSE(pressed_owner);
    EXPECT_FALSE(log.has("bar:COMMAND,101,0"));
    // The owner was enabled before the dialog opened, so it is enabled again afterwards.
    EXPECT_TRUE(ws.IsWindowEnabled(bar));
    // An owner that was disabled before stays disabled afterwards.
    EXPECT_EQ(ws.DialogBox(ok_cancel("inner"), disabled_before, {}), 7);
    EXPECT_FALSE(ws.IsWindowEnabled(disabled_before));
}

TEST_F(WindowsTest, DestroyedModalDialogReturnsCancelledOrItsEndCode) {
    const HWND main = ws.CreateWindow(main_window(), log.proc("main"));
    // The main window's menu closes the open schedule window (no owner, so the menu works).
    HWND schedule = 0;
    ws.on_dialog("schedule", [&](HeadlessPlatform& p, HWND h) {
        schedule = h;
        // Destroyed without an end code, the dialog counts as cancelled, and DialogBox still
        // returns.
        p.DestroyWindow(h);
    });
    EXPECT_EQ(ws.DialogBox(ok_cancel("schedule"), 0, log.proc("schedule")), DIALOG_CANCELLED);
    EXPECT_TRUE(log.has("schedule:DESTROY"));

    ws.on_dialog("schedule", [](HeadlessPlatform& p, HWND h) {
        // The end code is set first and the destruction after it does not replace it, so DialogBox
        // returns 1.
        p.EndDialog(h, 1);
        p.DestroyWindow(h);
    });
    EXPECT_EQ(ws.DialogBox(ok_cancel("schedule"), 0, {}), 1);

    // A modal dialog goes with its owner.
    ws.on_dialog("with_owner", [&](HeadlessPlatform& p, HWND) { p.DestroyWindow(main); });
    // The script destroys the owner, and the waiting dialog is destroyed with it and has no end
    // code.
    EXPECT_EQ(ws.DialogBox(ok_cancel("with_owner"), main, log.proc("owned")), DIALOG_CANCELLED);
    EXPECT_TRUE(log.has("owned:DESTROY"));
    EXPECT_FALSE(ws.IsWindow(main));
}

TEST_F(WindowsTest, EndDialogDuringInitialisationNeedsNoScript) {
    // The dialog ends before a script would be looked for. Without that end, a dialog with no
    // script would return DIALOG_CANCELLED and not 5.
    const int code = ws.DialogBox(ok_cancel("quick"), 0, [](HWND h, unsigned msg, std::intptr_t, std::intptr_t) {
        if (msg == WM_INITDIALOG) platform().EndDialog(h, 5);
        return 0;
    });
    EXPECT_EQ(code, 5);
}

TEST_F(WindowsTest, ModelessDialogRunsItsScriptAndStaysOpen) {
    // For a modeless dialog the script runs during CreateDialog, so the text is already there when
    // the handle comes back.
    ws.on_dialog("event_list", [](HeadlessPlatform& p, HWND h) { p.SetDlgItemText(h, kOk, "seen"); });
    const HWND view = ws.CreateDialog(ok_cancel("event_list"), 0, log.proc("view"));
    ASSERT_TRUE(ws.IsWindow(view));
    EXPECT_EQ(ws.text(view, kOk), "seen");
    // A dialog destroyed by its own WM_INITDIALOG is reported as not created: the caller gets 0,
    // not the handle of a window already gone.
    EXPECT_EQ(ws.CreateDialog(ok_cancel("refused"), 0,
                              [](HWND h, unsigned msg, std::intptr_t, std::intptr_t) {
                                  if (msg == WM_INITDIALOG) platform().DestroyWindow(h);
                                  return 0;
                              }),
              0);
    // EndDialog on a modeless dialog closes it.
    ws.EndDialog(view, 1);
    EXPECT_FALSE(ws.IsWindow(view));
    EXPECT_TRUE(ws.ended(view));
}

TEST_F(WindowsTest, GoneWindowsStayReadable) {
    HWND seen = 0;
    ws.on_dialog("initial", [&](HeadlessPlatform& p, HWND h) {
        // DialogBox returns only a code, so the script has to save the handle for the checks
        // afterwards.
        seen = h;
        p.SetDlgItemText(h, kOk, "30.000");
        p.CheckDlgButton(h, kCancel, 1);
        p.press(h, kOk);
    });
    ws.DialogBox(ok_cancel("initial"), 0, ending_proc(log, "init"));
    EXPECT_FALSE(ws.IsWindow(seen));
    // The handle still leads to the texts and check marks the dialog had when it closed, so a test
    // can look at them after DialogBox returns.
    EXPECT_EQ(ws.text(seen, kOk), "30.000");
    EXPECT_EQ(ws.checked(seen, kCancel), 1);
    EXPECT_TRUE(ws.ended(seen));
}

TEST_F(WindowsTest, CreateWindowSendsCreateAndMayBeRefused) {
    const HWND main = ws.CreateWindow(main_window(), log.proc("main"));
    EXPECT_TRUE(log.has("main:CREATE"));
    EXPECT_FALSE(ws.window(main)->visible);  // until ShowWindow
    EXPECT_EQ(ws.GetWindowText(main), "Quillmoor");
    ws.SetWindowText(main, "Quillmoor - ./temp1.ret");
    EXPECT_EQ(ws.GetWindowText(main), "Quillmoor - ./temp1.ret");
    // Answering WM_CREATE with -1 refuses the window, and CreateWindow then returns 0.
    EXPECT_EQ(ws.CreateWindow(main_window(), [](HWND, unsigned msg, std::intptr_t,
                                                std::intptr_t) { return msg == WM_CREATE ? -1 : 0; }),
              0);
}

TEST_F(WindowsTest, CloseBoxIsCancelForDialogsAndDestroysMainWindows) {
    const HWND view = ws.CreateDialog(ok_cancel("v"), 0, log.proc("view"));
    // True means that the request was delivered, not that the window closed: this one stays open.
    EXPECT_TRUE(ws.close_window(view));
    EXPECT_TRUE(log.has("view:CLOSE"));
    // The procedure left WM_CLOSE unanswered, so it is turned into the command IDCANCEL, which is
    // 2.
    EXPECT_TRUE(log.has("view:COMMAND,2,0"));
    EXPECT_TRUE(ws.IsWindow(view));  // the procedure ignores IDCANCEL
    EXPECT_TRUE(ws.cancel_key(view));
    // One command came from the close box and one from the cancel key, which sends the same id.
    EXPECT_EQ(log.count("view:COMMAND,2,0"), 2);

    const HWND main = ws.CreateWindow(main_window(), log.proc("main"));
    ws.ShowWindow(main, SW_SHOWNORMAL);
    // For a main window an unanswered close request means destruction, not a cancel command.
    EXPECT_TRUE(ws.close_window(main));
    EXPECT_FALSE(ws.IsWindow(main));

    // A procedure that answers the close request keeps its window.
    const HWND about = ws.CreateDialog(
        ok_cancel("WOW"), 0, [](HWND, unsigned msg, std::intptr_t, std::intptr_t) { return msg == WM_CLOSE ? 1 : 0; });
    ws.close_window(about);
    EXPECT_TRUE(ws.IsWindow(about));
}

TEST_F(WindowsTest, ADialogWithoutCloseBoxCannotBeClosedByOne) {
    DialogTemplate t = ok_cancel("event_list");
    t.close_box = false;
    const HWND view = ws.CreateDialog(t, 0, ending_proc(log, "view"));
    // The request is refused before any message is sent, so the procedure learns nothing of it.
    EXPECT_FALSE(ws.close_window(view));
    EXPECT_FALSE(log.has("view:CLOSE"));
    EXPECT_FALSE(log.has("view:COMMAND,2,0"));
    EXPECT_TRUE(ws.IsWindow(view));
    // Its buttons still close it.
    EXPECT_TRUE(ws.press(view, kOk));
    EXPECT_FALSE(ws.IsWindow(view));
}

TEST_F(WindowsTest, FocusMessagesAndDefaultFocus) {
    // The first two controls are ones the default focus has to pass over: a static text, and a
    // field that is disabled. That leaves 104.
    DialogTemplate t =
        dialog("fields", {control(-1, ControlKind::Static, "Name"), control(103, ControlKind::Edit, "", WS_DISABLED),
                          control(104, ControlKind::Edit), control(kOk, ControlKind::DefButton, "&OK")});
    // Answering 1 to WM_INITDIALOG asks the platform to choose the focus. With 0 it stays unset,
    // as the second dialog shows.
    const HWND a = ws.CreateDialog(t, 0, log.proc("a", [](HWND, unsigned msg, std::intptr_t, std::intptr_t) {
        return msg == WM_INITDIALOG ? 1 : 0;
    }));
    EXPECT_EQ(ws.window(a)->focus_control, 104);  // the first enabled field
    // GetFocus names the window that has the focus. The control within it is kept in
    // focus_control.
    EXPECT_EQ(ws.GetFocus(), a);
    const HWND b = ws.CreateDialog(ok_cancel("b"), a, log.proc("b"));
    EXPECT_EQ(ws.window(b)->focus_control, -1);  // answered 0: sets its own focus
    EXPECT_TRUE(log.has("a:KILLFOCUS"));
    EXPECT_TRUE(log.has("b:SETFOCUS"));
    ws.SetDlgItemFocus(b, kCancel);
    EXPECT_EQ(ws.window(b)->focus_control, kCancel);
    ws.DestroyWindow(b);
    EXPECT_EQ(ws.GetFocus(), a);  // back to the owner
}

TEST_F(WindowsTest, BringToTopAndMoving) {
    const HWND main = ws.CreateWindow(main_window(), {});
    const HWND bar = ws.CreateDialog(ok_cancel("events"), 0, {});
    // The list runs from the top window down, and a new window starts on top.
    EXPECT_EQ(ws.windows().front(), bar);
    ws.BringWindowToTop(main);
    EXPECT_EQ(ws.windows().front(), main);

    // This sets the size of the client area, whose own coordinates start at 0,0 wherever the
    // window is.
    ws.resize(main, 600, 450);
    EXPECT_EQ(ws.GetClientRect(main), (Rect{0, 0, 600, 450}));
    // The rectangle is the frame in screen coordinates, and the two numbers after it are the width
    // and height of the client area.
    ws.moved_to(main, {40, 30, 640, 480}, 600, 450);
    const Rect r = ws.GetWindowRect(main);
    // Taken before the move, because the dialog's size is later compared with it: SetWindowPos
    // must change the place only.
    const Rect before = ws.GetWindowRect(bar);
    ws.SetWindowPos(bar, r.left, r.top);
    const Rect after = ws.GetWindowRect(bar);
    EXPECT_EQ(after.left, 40);
    EXPECT_EQ(after.top, 30);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

TEST_F(WindowsTest, TheClientAreaLiesWhereTheBackEndSaysAndMovesWithItsWindow) {
    const HWND main = ws.CreateWindow(main_window(), {});
    // Without a word on it, the client area starts at the frame's corner.
    ws.moved_to(main, {40, 30, 640, 480}, 600, 420);
    EXPECT_EQ(ws.ClientToScreen(main, {0, 0}), (Point{40, 30}));
    // Below a title bar and a menu bar.
    ws.moved_to(main, {40, 30, 640, 480}, 596, 400, Point{42, 76});
    EXPECT_EQ(ws.ClientToScreen(main, {0, 0}), (Point{42, 76}));
    // The point is added to the client area's corner: 42 + 10 = 52 and 76 + 5 = 81.
    EXPECT_EQ(ws.ClientToScreen(main, {10, 5}), (Point{52, 81}));
    ws.SetWindowPos(main, 100, 50);
    // The corner keeps its distance from the frame, 2 across and 46 down, so a frame at 100,50
    // puts it at 102,96.
    EXPECT_EQ(ws.ClientToScreen(main, {0, 0}), (Point{102, 96}));
    ws.resize(main, 300, 200);
    // A new size leaves the corner where it was.
    EXPECT_EQ(ws.ClientToScreen(main, {0, 0}), (Point{102, 96}));
    // For an unknown window the point comes back unchanged.
    EXPECT_EQ(ws.ClientToScreen(4242, {7, 8}), (Point{7, 8}));  // no such window
}

// Differs from an ordinary dialog only in the flag that ties it to the main window and has it
// placed by that window.
DialogTemplate tool(const std::string& name) {
    DialogTemplate t = ok_cancel(name);
    t.tool_window = true;
    return t;
}

// Edges that only touch do not count. A window with its top at 100 does not overlap a bar with its
// bottom at 100, since 100 < 100 is false.
bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Tool windows open beside the main window where the screen has room, else below its
// menu bar, each right of those already there; never over the menu bar, which lies
// between the frame's top and the client area's. Other dialogs are left where they are.
TEST_F(WindowsTest, ToolWindowsOpenBesideTheMainWindowOrBelowItsMenuBar) {
    const HWND main = ws.CreateWindow(main_window(), {});
    ws.moved_to(main, {120, 80, 764, 584}, 640, 460, Point{122, 102});
    const HWND beside = ws.CreateDialog(tool("events"), 0, {});
    // The tie to the main window is separate from ownership: tool_of is set although the owner is
    // 0.
    EXPECT_EQ(ws.window(beside)->tool_of, main);
    EXPECT_EQ(ws.window(beside)->owner, 0);
    // The dialog is 400 wide, and 764 + 400 = 1164 still fits on a screen 1280 wide. It starts at
    // the frame's right edge, level with the top of the client area.
    EXPECT_EQ(ws.GetWindowRect(beside), (Rect{764, 102, 1164, 402}));
    // Removed so that it does not count as a tool window already there when the next ones are
    // placed.
    ws.DestroyWindow(beside);

    // A main window in the middle of the screen: no room beside it.
    ws.moved_to(main, {300, 60, 944, 564}, 640, 460, Point{302, 100});
    // The strip from the frame's top at 60 to the client area's top at 100, across the whole
    // frame.
    const Rect menu_bar{300, 60, 944, 100};
    const HWND first = ws.CreateDialog(tool("events"), 0, {});
    const HWND second = ws.CreateDialog(tool("event_list"), first, {});
    const HWND other = ws.CreateDialog(ok_cancel("withdrawal"), 0, {});
    // Beside the main window it would end at 944 + 400 = 1344, past 1280, so it starts at the
    // client area's corner instead.
    EXPECT_EQ(ws.GetWindowRect(first), (Rect{302, 100, 702, 400}));
    // Starts at the right edge of the first, 702, and ends at 702 + 400 = 1102, still on the
    // screen.
    EXPECT_EQ(ws.GetWindowRect(second), (Rect{702, 100, 1102, 400}));
    EXPECT_EQ(ws.ClientToScreen(second, {0, 0}), (Point{702, 100}));
    for (const HWND h : {first, second}) EXPECT_FALSE(overlap(ws.GetWindowRect(h), menu_bar)) << h;
    EXPECT_EQ(ws.window(other)->tool_of, 0);
    EXPECT_EQ(ws.GetWindowRect(other), (Rect{0, 0, 400, 300}));
}

// What the person gave a window, place and size, the next window of its template takes
// while the program runs, moved wholly onto the screen; another template keeps its own.
TEST_F(WindowsTest, APlaceAndSizeTheUserChoseAreKeptForTheNextWindowOfTheTemplate) {
    const HWND main = ws.CreateWindow(main_window(), {});
    ws.moved_to(main, {300, 60, 944, 564}, 640, 460, Point{302, 100});
    const HWND view = ws.CreateDialog(tool("event_list"), 0, {});
    // The final true marks the move as the person's, and only such a move is remembered. The frame
    // is 900 by 560, with the client area 2 across and 28 down from its corner.
    ws.moved_to(view, {50, 200, 950, 760}, 896, 530, Point{52, 228}, true);
    // The place is kept for the template, not for the window, so it outlives this one.
    ws.DestroyWindow(view);
    const HWND again = ws.CreateDialog(tool("event_list"), 0, {});
    EXPECT_EQ(ws.GetWindowRect(again), (Rect{50, 200, 950, 760}));
    // The size and corner of the client area are restored along with the frame. With the frame
    // alone, drawing and mouse positions would be off by the borders.
    EXPECT_EQ(ws.GetClientRect(again), (Rect{0, 0, 896, 530}));
    EXPECT_EQ(ws.ClientToScreen(again, {0, 0}), (Point{52, 228}));
    const HWND unrelated = ws.CreateDialog(ok_cancel("withdrawal"), 0, {});
    EXPECT_EQ(ws.GetWindowRect(unrelated), (Rect{0, 0, 400, 300}));

    // Left partly off the screen (1280 x 800), it comes back wholly on it.
    ws.moved_to(again, {1000, 600, 1900, 1160}, 896, 530, Point{1002, 628}, true);
    ws.DestroyWindow(again);
    const HWND back = ws.CreateDialog(tool("event_list"), 0, {});
    // The frame keeps its 900 by 560 and is moved back by what stuck out: 1900 - 1280 = 620 gives
    // left 380, and 1160 - 800 = 360 gives top 240.
    EXPECT_EQ(ws.GetWindowRect(back), (Rect{380, 240, 1280, 800}));
    // The client area moves along with the frame: 380 + 2 = 382 and 240 + 28 = 268.
    EXPECT_EQ(ws.ClientToScreen(back, {0, 0}), (Point{382, 268}));
    // A move the program made itself (no person's) is not kept.
    ws.moved_to(back, {10, 10, 910, 570}, 896, 530, Point{12, 38});
    ws.DestroyWindow(back);
    EXPECT_EQ(ws.GetWindowRect(ws.CreateDialog(tool("event_list"), 0, {})), (Rect{380, 240, 1280, 800}));
}

TEST_F(WindowsTest, HiddenDialogTakesNoInputUntilShown) {
    DialogTemplate t = ok_cancel("print_sch");
    t.hidden = true;
    const HWND abort = ws.CreateDialog(t, 0, log.proc("abort"));
    // A press on a hidden dialog is refused, though the dialog exists and its button is enabled.
    EXPECT_FALSE(ws.press(abort, kOk));
    ws.ShowWindow(abort, SW_SHOW);
    EXPECT_TRUE(ws.press(abort, kOk));
    EXPECT_TRUE(log.has("abort:COMMAND,101,0"));
}

TEST_F(WindowsTest, EndSessionAsksEveryMainWindow) {
    // Neither main window is shown in this test, so hidden ones are asked too.
    ws.CreateWindow(main_window(), log.proc("planner"));
    ws.CreateWindow(main_window(), log.proc("plotter"));
    ws.CreateDialog(ok_cancel("view"), 0, log.proc("view"));
    ws.end_session();
    for (const char* line :
         {"planner:QUERYENDSESSION", "plotter:QUERYENDSESSION", "planner:ENDSESSION", "plotter:ENDSESSION"})
        EXPECT_TRUE(log.has(line)) << line;
    // The dialog has no owner either, but it is not a main window and so is not asked.
    EXPECT_FALSE(log.has("view:QUERYENDSESSION"));
}

}  // namespace
}  // namespace qm::test
