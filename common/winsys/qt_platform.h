#pragma once
// The Qt Widgets back end of our window system: each window and dialog of the window
// system is shown as widgets (see qt_window.h), kept in step with its state; modal
// DialogBox runs a nested event loop; message boxes are QMessageBox; WinExec starts the
// program with QProcess::startDetached (no shell); WinHelp shows the page of the manual
// in the help window, and F1 asks for the help of the window it is pressed in. Needs a QApplication; installs itself as the platform while it lives.
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>

#include "common/winsys/qt_help_viewer.h"
#include "common/winsys/qt_window.h"
#include "common/winsys/ws_model.h"

class QAction;
class QDialog;

namespace qm {

class QtPlatform : public WindowSystem {
public:
    QtPlatform();
    ~QtPlatform() override;

    int MessageLoop() override;
    void PumpMessages() override;
    // QFileDialog in Qt's own form, the same on every desktop.
    std::string GetSaveFileName(HWND owner, const SaveFileRequest& request) override;

    // The widgets that show a window, for the programs' main and for tests.
    QWidget* window_widget(HWND h) const;
    QWidget* control_widget(HWND dlg, int id) const;
    QWidget* client_widget(HWND h) const;
    QWidget* list_header(HWND dlg, int id) const;
    QAction* menu_action(HWND h, int id) const;
    QtHelpViewer* help_viewer() const { return help_; }
    // F1 pressed in the top-level widget `window`: the help of its window (help_key).
    bool help_pressed(QWidget* window);

protected:
    void run_modal(HWND dlg) override;
    int show_message_box(HWND owner, const std::string& text, const std::string& caption, unsigned style) override;
    int start_program(const ProgramRequest& request, int show) override;
    void show_help(const HelpRequest& request) override;
    void beep() override;
    void paint_now(HWND h) override;

    void window_created(HWND h) override;
    void window_destroying(HWND h) override;
    void window_changed(HWND h) override;
    void window_moved(HWND h) override;
    void window_raised(HWND h) override;
    void modal_ended(HWND h) override;
    void control_changed(HWND h, int id) override;
    void rows_added(HWND h, int id) override;
    void list_reset(HWND h, int id) override;
    void list_state_changed(HWND h, int id) override;
    void menu_item_changed(HWND h, int key) override;
    void menu_rebuilt(HWND h) override;
    void focus_changed() override;
    void capture_changed() override;
    void cursor_changed() override;
    void invalidated(HWND h) override;
    void posted() override { schedule_dispatch(); }
    void quit_requested(int) override { schedule_dispatch(); }
    void timer_changed(HWND h, int id) override;

private:
    QtWindowParts* parts(HWND h);
    const QtWindowParts* parts(HWND h) const;
    QtListBinding* list(HWND h, int id);
    void schedule_dispatch();
    // Shows a message box or the save dialog and waits until it is answered.
    void run_owned(HWND owner, QDialog& dialog);
    void user_focus(QWidget* now);

    std::map<HWND, QtWindowParts> parts_;
    QObject context_;  // receiver of the back end's own connections and queued calls
    bool dispatch_queued_ = false;
    bool syncing_focus_ = false;
    QPointer<QWidget> grabbed_;
    QPointer<QtHelpViewer> help_;
    std::unique_ptr<QObject> help_key_;  // the F1 filter on the application
    std::optional<PlatformInstall> installed_;  // from the end of construction to the start of destruction
};

}  // namespace qm
