#pragma once
// The widgets of one window of the Qt back end: a dialog laid out from its template (labels
// beside their fields, lists that stretch, buttons in rows), or a main window with its menu
// bar and client area. The widgets turn what the person does into the window system's user
// actions (clicks into WM_COMMAND, row double clicks into the double-click notification,
// mouse and keys into their messages); sync_* copy the window system's state onto them.
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <optional>

#include "common/winsys/qt_list_box.h"
#include "common/winsys/ws_model.h"

class QAction;
class QEventLoop;
class QMenuBar;
class QTimer;

namespace qm {

class QtClientArea : public QWidget {
    Q_OBJECT
public:
    QtClientArea(WindowSystem& system, HWND h);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    void send_mouse(unsigned msg, QMouseEvent* e);
    WindowSystem& system_;
    HWND h_;
};

class QtDialogWindow : public QDialog {
    Q_OBJECT
public:
    QtDialogWindow(WindowSystem& system, HWND h);
    void reject() override;  // Escape
    // The window system puts its frame's corner there: before the window manager has
    // framed it the frame can only be reckoned, so the place is taken again once it is known.
    void place_frame_at(const QPoint& corner, const QSize& client_size);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // by_user: the window system moved or sized it, that is the person did.
    void report_geometry(bool by_user);
    // Once it is shown with its frame known: where the program put it, wholly on the screen.
    void settle();
    void wait_for_frame(int tries);
    static constexpr int FRAME_WAITS = 20;
    static constexpr int FRAME_WAIT_MS = 25;
    WindowSystem& system_;
    HWND h_;
    std::optional<QPoint> wanted_corner_;  // where the program put the frame, until it is settled
    bool settled_ = false;  // shown, framed and placed: what moves or sizes it now is the person
};

class QtMainWindow : public QMainWindow {
    Q_OBJECT
public:
    QtMainWindow(WindowSystem& system, HWND h);
    void report_geometry();

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    WindowSystem& system_;
    HWND h_;
    bool placed_ = false;  // fitted onto the screen with its frame known
};

struct QtWindowParts {
    QPointer<QWidget> top;
    QPointer<QtClientArea> client;  // main windows
    std::map<int, QPointer<QWidget>> controls;
    std::map<int, QPointer<QtListBinding>> lists;
    std::map<int, QPointer<QWidget>> headers;
    std::map<int, QPointer<QAction>> actions;  // by menu item key
    std::map<int, QPointer<QTimer>> timers;    // by timer id
    QEventLoop* loop = nullptr;                // while DialogBox waits for this dialog
};

// Where a new main window's frame goes: the client size asked for within its frame,
// shrunk to the screen's available area and centred in it.
QRect frame_on_screen(const QRect& available, const QSize& size, const QMargins& frame);

// The frame around a top-level window's client: its own once the window manager has
// framed it; before, that of another framed window of the program (one window manager
// frames them alike), else a title bar's height.
QMargins frame_margins(const QWidget* top);

// Moves a shown top-level window whose frame reaches beyond its screen's available area
// wholly into it (shrunk where it is larger).
void keep_on_screen(QWidget* top);

// Puts the frame of a top-level window at frame.topLeft(), whether it is shown (Qt places
// its frame) or not yet (Qt places its client then); client_size, where valid, sizes it.
void place_frame(QWidget* top, const QPoint& frame_corner, const QSize& client_size = QSize());

// Builds the top-level widget of a new window with everything in it, hidden; a main
// window placed wholly on the screen.
QtWindowParts make_window_widgets(WindowSystem& system, const Window& w);
// Builds (again) the menu bar of a main window.
void build_menu_bar(WindowSystem& system, const Window& w, QtWindowParts& parts);

void sync_window(QWidget* top, const Window& w);
void sync_control(QtWindowParts& parts, const Control& c);
void sync_action(QAction* action, const MenuItem& item);
Qt::CursorShape qt_cursor(Cursor c);

}  // namespace qm
