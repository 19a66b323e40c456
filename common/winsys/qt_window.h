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

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void report_geometry();
    WindowSystem& system_;
    HWND h_;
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
