// The Qt back end's windows: menus, modal dialogs in a nested loop, owners, message boxes,
// WinExec, painting and the mouse, the program icon.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include "common/winsys/about_box.h"
#include "common/winsys/qt/qt_test_app.h"
#include "common/winsys/qt_program_icon.h"

namespace qm::test {
namespace {

// Runs the Qt back end's windows with a simulated person and checks the answers, the message log
// and the widgets. Calls that open a modal dialog or run the message loop block, so a test queues
// its actions with soon() beforehand; they run inside the nested loop and must end it, or the call
// does not return. Captured variables carry what was seen inside back to the checks after the
// call. The window system is the fixture's, fresh for each test.
constexpr int kOk = 101;

// A menu with the states the tests need: command 1 has a shortcut, 3 starts greyed, 202 starts
// checked, and 5 is the item that others are inserted in front of.
WindowTemplate planner_window() {
    WindowTemplate t;
    t.class_name = "Vazaru";
    t.title = "Quillmoor";
    t.menu = {{"&File", {{"&New", 1, "Ctrl+N"}, {"", 0, MF_SEPARATOR}, {"&Save", 3, MF_GRAYED}, {"E&xit", 5}}},
              {"&Type", {{"&Line Graph", 201}, {"&Bar Graph", 202, MF_CHECKED}}}};
    return t;
}

DialogTemplate one_button(const std::string& name) {
    return dialog(name, {ControlSpec(kOk, ControlKind::DefButton, "&OK")});
}

// Runs `step` once the event loop runs, i.e. inside a modal dialog's nested loop.
void soon(std::function<void()> step) { QTimer::singleShot(0, qApp, std::move(step)); }

// Separators have no text of their own, so they are written as "-" to make their place visible in
// a comparison.
QStringList action_texts(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

class QtWindowsTest : public QtWsTest {
protected:
    HWND main_window() {
        const HWND h = ws.CreateWindow(planner_window(), log.proc("main"));
        ws.ShowWindow(h, SW_SHOWNORMAL);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ws.window_widget(h)));
        return h;
    }
    // The index is the menu's place in the bar and must exist. Tests ask again after inserting
    // items instead of keeping the pointer, since the menu may have been rebuilt.
    QMenu* popup(HWND h, int index) {
        auto* main = qobject_cast<QMainWindow*>(ws.window_widget(h));
        return main->menuBar()->actions().at(index)->menu();
    }
};

TEST_F(QtWindowsTest, MenuBarMirrorsTheMenuAndGreyedItemsSendNothing) {
    const HWND h = main_window();
    EXPECT_EQ(ws.window_widget(h)->windowTitle(), "Quillmoor");
    EXPECT_EQ(action_texts(popup(h, 0)), (QStringList{"&New", "-", "&Save", "E&xit"}));
    QAction* save = ws.menu_action(h, 3);
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(ws.menu_action(h, 202)->isChecked());
    ws.EnableMenuItem(ws.GetMenu(h), 3, MF_ENABLED);
    // The action fetched before the change is the one checked, so enabling an item must update it
    // in place.
    EXPECT_TRUE(save->isEnabled());
    ws.CheckMenuItem(ws.GetMenu(h), 201, MF_CHECKED);
    ws.CheckMenuItem(ws.GetMenu(h), 202, MF_UNCHECKED);
    EXPECT_TRUE(ws.menu_action(h, 201)->isChecked());
    EXPECT_FALSE(ws.menu_action(h, 202)->isChecked());

    log.lines.clear();
    ws.menu_action(h, 3)->trigger();
    ws.menu_action(h, 201)->trigger();  // the click does not take the mark away: the program decides
    EXPECT_TRUE(ws.menu_action(h, 201)->isChecked());
    ws.EnableMenuItem(ws.GetMenu(h), 1, MF_DISABLED);  // refuses, but is drawn normally
    EXPECT_TRUE(ws.menu_action(h, 1)->isEnabled());
    ws.menu_action(h, 1)->trigger();
    // Three items were triggered but two commands arrive: item 1 looks enabled, yet the window
    // system holds back its command.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"main:COMMAND,3,0", "main:COMMAND,201,0"}));

    ws.InsertMenu(ws.GetMenu(h), 5, MF_STRING, 999, "Reread Datafile");
    // The 5 names the command to insert before, not a position. "Reread Datafile" goes in front of
    // Exit first, then the separator goes in front of Exit too and so ends up between them.
    ws.InsertMenu(ws.GetMenu(h), 5, MF_SEPARATOR, 998, "");
    EXPECT_EQ(action_texts(popup(h, 0)), (QStringList{"&New", "-", "&Save", "Reread Datafile", "-", "E&xit"}));
    ws.menu_action(h, 999)->trigger();
    EXPECT_TRUE(log.has("main:COMMAND,999,0"));
}

TEST_F(QtWindowsTest, ShortcutsStandBesideTheirItemsAndChooseThemFromTheKeyboard) {
    const HWND h = main_window();
    QWidget* main = ws.window_widget(h);
    // Qt hands a shortcut to the active window, so the key press below would do nothing without
    // this and the wait.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    EXPECT_EQ(ws.menu_action(h, 1)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_TRUE(ws.menu_action(h, 5)->shortcut().isEmpty());
    log.lines.clear();
    QTest::keyClick(main, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"main:COMMAND,1,0"}));
    // A rebuilt menu keeps them; a greyed item takes none.
    ws.InsertMenu(ws.GetMenu(h), 5, MF_STRING, 999, "Reread Datafile");
    ws.EnableMenuItem(ws.GetMenu(h), 1, MF_GRAYED);
    QTest::keyClick(main, Qt::Key_N, Qt::ControlModifier);
    // Still 1 from the first key press: the greyed item sent nothing. Enabling it again brings the
    // count to 2.
    EXPECT_EQ(log.count("main:COMMAND,1,0"), 1);
    ws.EnableMenuItem(ws.GetMenu(h), 1, MF_ENABLED);
    QTest::keyClick(main, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(log.count("main:COMMAND,1,0"), 2);
}

TEST(QtWindowPlacement, AFrameGoesWhollyIntoTheAvailableAreaCentred) {
    struct Case {
        QRect available;
        QSize size;
        QMargins frame;
        QRect placed;
    };
    const QMargins title(0, 30, 0, 0);
    // The frame's margins are added to the size, each side is cut to the available area, and the
    // rest is halved. First case: 450 + 30 is 480 high, so x is (1600 - 600) / 2 = 500 and y is
    // (1000 - 480) / 2 = 260. Third case: 1400 + 4 is cut to 1280, and 300 + 22 = 322 high gives y
    // (1024 - 322) / 2 = 351.
    const Case cases[] = {
        {{0, 0, 1600, 1000}, {600, 450}, title, {500, 260, 600, 480}},
        {{0, 32, 1600, 968}, {600, 950}, title, {500, 32, 600, 968}},  // taller than the screen below its panel
        {{1920, 0, 1280, 1024}, {1400, 300}, {2, 20, 2, 2}, {1920, 351, 1280, 322}},  // the second screen, too narrow
        {{0, 0, 800, 600}, {800, 570}, title, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) {
        const QRect f = frame_on_screen(c.available, c.size, c.frame);
        EXPECT_EQ(f, c.placed) << c.size.width() << "x" << c.size.height();
        EXPECT_TRUE(c.available.contains(f));
    }
}

TEST_F(QtWindowsTest, MainWindowsOpenWhollyOnTheScreenWithTheirClientAreaBelowTheMenuBar) {
    // The second size covers a window that has to shrink because it asks for more than the screen
    // holds.
    for (const QSize size : {QSize(600, 450), QSize(3000, 2500)}) {
        WindowTemplate t = planner_window();
        t.width = size.width();
        t.height = size.height();
        const HWND h = ws.CreateWindow(t, {});
        ws.ShowWindow(h, SW_SHOWNORMAL);
        QWidget* top = ws.window_widget(h);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        EXPECT_TRUE(top->screen()->availableGeometry().contains(top->frameGeometry())) << size.width();
        // The client area's origin is where the program's own drawing starts; it must agree with
        // the client widget and lie no higher than the lower edge of the menu bar.
        const Point origin = ws.ClientToScreen(h, {0, 0});
        EXPECT_EQ(QPoint(origin.x, origin.y), ws.client_widget(h)->mapToGlobal(QPoint(0, 0)));
        const QMenuBar* bar = qobject_cast<QMainWindow*>(top)->menuBar();
        EXPECT_GE(origin.y, bar->mapToGlobal(QPoint(0, bar->height())).y());
        ws.DestroyWindow(h);
    }
}

TEST_F(QtWindowsTest, ModalDialogWaitsInANestedLoopWhileWindowsWithoutItsOwnershipStayUsable) {
    const HWND main = main_window();
    const HWND bar = ws.CreateDialog(one_button("events"), main, log.proc("bar"));
    bool bar_enabled_inside = false;
    // Queued before DialogBox, which blocks until the schedule dialog ends.
    soon([&] {
        // The schedule window has no owner: the main window's menu and the bar still work.
        ws.menu_action(main, 1)->trigger();
        // A disabled button ignores a mouse click, so the bar's command in the log shows that the
        // bar really took input.
        QTest::mouseClick(qobject_cast<QPushButton*>(ws.control_widget(bar, kOk)), Qt::LeftButton);
        bar_enabled_inside = ws.window_widget(bar)->isEnabled();
        // A second step, so that the dialog is closed in a later turn of the loop, after the
        // clicks above. The dialog opened last is at the front of the list of windows.
        soon([&] {
            const HWND sched = ws.windows().front();
            QTest::mouseClick(qobject_cast<QPushButton*>(ws.control_widget(sched, kOk)), Qt::LeftButton);
        });
    });
    const int code = ws.DialogBox(one_button("schedule"), 0,
                                  log.proc("sched", [](HWND h, unsigned msg, std::intptr_t w, std::intptr_t) {
                                      // The value given to EndDialog is what DialogBox returns,
                                      // here 1.
                                      if (msg == WM_COMMAND && w == kOk) platform().EndDialog(h, 1);
                                      return 0;
                                  }));
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(bar_enabled_inside);
    EXPECT_TRUE(log.has("main:COMMAND,1,0"));
    EXPECT_TRUE(log.has("bar:COMMAND,101,0"));
    EXPECT_TRUE(log.has("sched:COMMAND,101,0"));
}

TEST_F(QtWindowsTest, ModalDialogWithAnOwnerDisablesItUntilItEnds) {
    const HWND bar = ws.CreateDialog(one_button("events"), 0, log.proc("bar"));
    shown(bar);
    // Starts with the opposite of the expected value, so the test fails if the step inside the
    // loop does not run.
    bool owner_enabled_inside = true;
    soon([&] {
        owner_enabled_inside = ws.window_widget(bar)->isEnabled();
        // The dialog has no procedure to end it, so it is ended from outside. The owner must be
        // enabled again by the time DialogBox returns 4.
        ws.EndDialog(ws.windows().front(), 4);
    });
    EXPECT_EQ(ws.DialogBox(one_button("withdrawal"), bar, {}), 4);
    EXPECT_FALSE(owner_enabled_inside);
    EXPECT_TRUE(ws.window_widget(bar)->isEnabled());
}

TEST_F(QtWindowsTest, DestroyingTheOwnerEndsTheLoopAndTheWidgets) {
    const HWND main = main_window();
    const HWND view = ws.CreateDialog(one_button("event_list"), main, log.proc("view"));
    // A QPointer turns null when its widget is deleted, so it can be asked afterwards where a
    // plain pointer would dangle.
    QPointer<QWidget> view_widget = ws.window_widget(view);
    soon([&] { ws.DestroyWindow(main); });
    // The main window owns both dialogs, so both get their DESTROY message. A dialog that is
    // destroyed instead of ended returns DIALOG_CANCELLED, which is how the blocked caller gets
    // free.
    EXPECT_EQ(ws.DialogBox(one_button("fundamentals"), main, log.proc("fund")), DIALOG_CANCELLED);
    EXPECT_TRUE(log.has("view:DESTROY"));
    EXPECT_TRUE(log.has("fund:DESTROY"));
    // Widgets deleted with deleteLater() wait for an event loop. This delivers those deletions at
    // once, before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view_widget.isNull());
}

// The program's icon, as its pixels, for comparing what a widget shows.
QImage pixels(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

TEST_F(QtWindowsTest, EveryWindowAndTheAboutBoxShowTheProgramIcon) {
    // Images of different formats can differ though they look alike, so both sides of the
    // comparisons are converted to one format first.
    const QImage icon32 = program_icon_image(32).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icon32.isNull()) << "the icon is built into the program";
    EXPECT_EQ(pixels(QApplication::windowIcon().pixmap(32, 32)), icon32);
    const HWND h = main_window();
    EXPECT_EQ(pixels(ws.window_widget(h)->windowIcon().pixmap(32, 32)), icon32);

    QImage shown;
    QImage dialog_icon;
    soon([&] {
        const HWND about = ws.windows().front();
        QWidget* box = ws.window_widget(about);
        dialog_icon = pixels(box->windowIcon().pixmap(32, 32));
        // The box's text labels have no pixmap, so the label that has one is the icon.
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->pixmap().isNull()) shown = pixels(label->pixmap());
        ws.EndDialog(about, 1);
    });
    ws.DialogBox(about_box_template("about", "About", "Quillmoor", {"Quillmoor"}), h, ABOUTDLGPROC);
    EXPECT_EQ(dialog_icon, icon32);
    ASSERT_FALSE(shown.isNull()) << "the About box shows an icon";
    EXPECT_EQ(shown, pixels(program_icon().pixmap(shown.width(), shown.height())));
    // Rules out that the box shows the style's general information icon in place of the program's.
    EXPECT_NE(shown, pixels(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                .pixmap(shown.width(), shown.height())));
}

TEST_F(QtWindowsTest, MessageBoxAnswersAndIcons) {
    struct Case {
        unsigned style;
        const char* press;  // the button text the person presses
        int answer;
        QMessageBox::Icon icon;
    };
    // The button in each row has to be one that the style provides. If none matches, nothing is
    // clicked and MessageBox goes on waiting.
    const Case cases[] = {
        {MB_YESNO | MB_ICONEXCLAMATION, "&Yes", IDYES, QMessageBox::Warning},
        {MB_YESNO | MB_ICONSTOP, "&No", IDNO, QMessageBox::Critical},
        {MB_OK | MB_ICONSTOP, "OK", IDOK, QMessageBox::Critical},
        {MB_YESNOCANCEL | MB_ICONQUESTION, "&Yes", IDYES, QMessageBox::Question},
        {MB_YESNOCANCEL | MB_ICONQUESTION, "&No", IDNO, QMessageBox::Question},
        {MB_YESNOCANCEL, "Cancel", IDCANCEL, QMessageBox::NoIcon},
    };
    for (const auto& c : cases) {
        QMessageBox::Icon seen = QMessageBox::NoIcon;
        QString text;
        soon([&] {
            // MessageBox does not hand out its widget, so the box is looked for among the
            // top-level widgets, passing over hidden ones.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible()) continue;
                seen = box->icon();
                text = box->text();
                for (QAbstractButton* b : box->buttons())
                    if (b->text().remove('&') == QString(c.press).remove('&')) b->click();
            }
        });
        EXPECT_EQ(ws.MessageBox(0, "Cannot print file!", "Print Schedule", c.style), c.answer) << c.press;
        EXPECT_EQ(seen, c.icon);
        EXPECT_EQ(text, "Cannot print file!");
    }
}

TEST_F(QtWindowsTest, TheSaveDialogGivesThePathChosenAndNothingWhenCancelled) {
    const HWND h = main_window();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One round accepts the suggested name unchanged and the other cancels; the owner must be
    // disabled during both and usable after both.
    for (const bool accept : {true, false}) {
        bool owner_was_disabled = false;
        QString title;
        QStringList filters;
        soon([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                if (!dialog || !dialog->isVisible()) continue;
                owner_was_disabled = !ws.IsWindowEnabled(h);
                title = dialog->windowTitle();
                filters = dialog->nameFilters();
                QDialog* as_dialog = dialog;  // accept() is public there: it checks the name as OK does
                if (accept)
                    as_dialog->accept();
                else
                    as_dialog->reject();
            }
        });
        const std::string chosen = ws.GetSaveFileName(
            h, {"Export Graph", dir.path().toStdString(), "graph.svg", {"SVG picture (*.svg)", "CSV table (*.csv)"}});
        // An accepted dialog gives the directory and the name joined into one path, a cancelled
        // one the empty string.
        EXPECT_EQ(chosen, accept ? dir.filePath("graph.svg").toStdString() : "");
        EXPECT_TRUE(owner_was_disabled);
        EXPECT_TRUE(ws.IsWindowEnabled(h)) << "the owner takes input again";
        EXPECT_EQ(title, "Export Graph");
        EXPECT_EQ(filters, (QStringList{"SVG picture (*.svg)", "CSV table (*.csv)"}));
    }
}

TEST_F(QtWindowsTest, WinExecStartsTheProgramBesideUsWithoutAShell) {
    // WinExec looks for a program beside the running one, so the probe script is put there and
    // removed at the end.
    const QString probe = QString::fromStdString(running_program_dir()) + "/qm_exec_probe";
    {
        QFile f(probe);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes its working directory and its arguments, one to a line, into a
        // temporary name and renames it when done. The test waits for the final name and so does
        // not read a half-written file.
        f.write(
            "#!/bin/sh\npwd > probe.tmp\nfor a in \"$@\"; do echo \"[$a]\" >> probe.tmp; done\nmv probe.tmp "
            "probe.out\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    // The started program takes over the current directory, which is how its output lands in the
    // temporary one.
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    // The ending .exe is dropped to find the script. Quotes hold "two words" together, blanks part
    // the rest, and the blank at the end adds no argument. A shell would have run the touch
    // command and split the line at the semicolon. A result above 32 means success.
    EXPECT_GT(ws.WinExec("qm_exec_probe.exe plotinf.tmp \"two words\" $(touch x);y 3 ", SW_SHOWNORMAL), 32);
    EXPECT_EQ(ws.WinExec("no_such_program.exe 1", SW_SHOWNORMAL), 2);
    QDir::setCurrent(before);
    const QString out = work.filePath("probe.out");
    // WinExec returns without waiting for the program, so its output may take a while to appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(out); }, 5000));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // The canonical path is compared because the script may report the directory with symbolic
    // links resolved.
    EXPECT_EQ(lines, (QStringList{QDir(work.path()).canonicalPath(), "[plotinf.tmp]", "[two words]", "[$(touch]",
                                  "[x);y]", "[3]"}));
    EXPECT_FALSE(QFile::exists(work.filePath("x")));
    QFile::remove(probe);
}

TEST_F(QtWindowsTest, PaintGivesACanvasAndTheMouseItsMessages) {
    bool painted_with_canvas = false;
    WindowTemplate t;
    t.class_name = "Quillgraph";
    t.title = "Quillgraph";
    t.width = 600;
    t.height = 450;
    const HWND plot = ws.CreateWindow(t, log.proc("plot", [&](HWND h, unsigned msg, std::intptr_t, std::intptr_t) {
        if (msg == WM_PAINT) painted_with_canvas = platform().PaintCanvas(h) != nullptr;
        if (msg == WM_LBUTTONDOWN) {
            platform().SetCapture(h);
            platform().SetCursor(Cursor::Cross);
        }
        if (msg == WM_LBUTTONUP) platform().ReleaseCapture();
        return 0;
    }));
    ws.ShowWindow(plot, SW_SHOWNORMAL);
    QWidget* client = ws.client_widget(plot);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ws.window_widget(plot)));
    ws.InvalidateRect(plot);
    // InvalidateRect marks the area and UpdateWindow paints it at once, so the flag can be checked
    // without running the event loop.
    ws.UpdateWindow(plot);
    EXPECT_TRUE(painted_with_canvas);
    EXPECT_EQ(ws.GetClientRect(plot).right, client->width());

    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(40, 30));
    // The procedure captures the mouse on the press and lets go on the release, so the capture is
    // checked between the two and is gone at the end.
    EXPECT_EQ(ws.GetCapture(), plot);
    EXPECT_EQ(client->cursor().shape(), Qt::CrossCursor);
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(40, 30));
    QTest::mouseDClick(client, Qt::LeftButton, {}, QPoint(50, 60));
    EXPECT_TRUE(log.has("plot:LBUTTONDOWN,40,30"));
    EXPECT_TRUE(log.has("plot:LBUTTONDBLCLK"));
    EXPECT_EQ(ws.GetCapture(), 0);
}

TEST_F(QtWindowsTest, PostedMessagesAndTheQuitEndTheLoop) {
    const HWND main = main_window();
    soon([&] {
        ws.PostMessage(main, WM_COMMAND, 77, 0);
        ws.PostQuitMessage(0);
        // A quit does not overtake messages already posted when the loop meets it, so 78 still
        // arrives. The loop then returns the 0 given to PostQuitMessage.
        ws.PostMessage(main, WM_COMMAND, 78, 0);  // before the loop sees the quit
    });
    EXPECT_EQ(ws.MessageLoop(), 0);
    EXPECT_TRUE(log.has("main:COMMAND,77,0"));
    EXPECT_TRUE(log.has("main:COMMAND,78,0"));
}

TEST_F(QtWindowsTest, CloseBoxAndEscapeReachTheProcedure) {
    const HWND view = ws.CreateDialog(one_button("event_list"), 0, log.proc("view"));
    shown(view);
    ws.window_widget(view)->close();
    QTest::keyClick(ws.window_widget(view), Qt::Key_Escape);
    // One command from the close box, which comes after CLOSE, and one from Escape; 2 is the id of
    // Cancel.
    EXPECT_EQ(log.count("view:COMMAND,2,0"), 2);
    EXPECT_TRUE(log.has("view:CLOSE"));
    EXPECT_TRUE(ws.window_widget(view)->isVisible());  // the procedure ignores Cancel

    const HWND main = main_window();
    // A main window differs from a dialog here: its procedure does nothing about the close request
    // either, yet the window is destroyed.
    ws.window_widget(main)->close();
    EXPECT_FALSE(ws.IsWindow(main));
}

TEST_F(QtWindowsTest, ADialogWithoutCloseBoxShowsNoneAndRefusesTheCloseRequest) {
    DialogTemplate t = one_button("event_list");
    // Set before creation, since the window's flags are taken from the template.
    t.close_box = false;
    const HWND view = ws.CreateDialog(t, 0, log.proc("view", [](HWND h, unsigned msg, std::intptr_t w, std::intptr_t) {
        if (msg == WM_COMMAND && w == kOk) platform().DestroyWindow(h);
        return 0;
    }));
    QWidget* widget = shown(view);
    EXPECT_FALSE(widget->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(widget->windowFlags() & Qt::WindowTitleHint);
    // What the window manager may still send (Alt+F4) does not reach the procedure.
    widget->close();
    EXPECT_FALSE(log.has("view:CLOSE"));
    EXPECT_TRUE(widget->isVisible());
    // The dialog's own button is then the way out, as its procedure destroys the window on that
    // command.
    qobject_cast<QPushButton*>(ws.control_widget(view, kOk))->click();
    EXPECT_FALSE(ws.IsWindow(view));
}

}  // namespace
}  // namespace qm::test
