// The Qt Widgets back end of the window system.
#include "common/winsys/qt_platform.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QSessionManager>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>

#include "common/draw/qt_string.h"
#include "common/winsys/qt_help_viewer.h"

namespace qm {

namespace {

// F1 in any window of the program asks for that window's help; no shortcut of a menu
// takes the key before it.
class HelpKey : public QObject {
public:
    explicit HelpKey(QtPlatform& system) : system_(system) {}

protected:
    // The filter sits on the application, so it sees an event before the event's receiver does.
    // Accepting the ShortcutOverride makes Qt deliver F1 as an ordinary key press instead of
    // running a menu shortcut, and that press is what reaches help_pressed().
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1) return false;
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();  // the key press follows
            return true;
        }
        if (!receiver->isWidgetType()) return false;  // its widget gets it next
        system_.help_pressed(static_cast<QWidget*>(receiver)->window());
        // The press is consumed even when help_pressed() finds no window for it, as with F1 in a
        // message box.
        return true;
    }

private:
    QtPlatform& system_;
};

// Keeps a window above the window that owns it.
void stay_above(QWidget* window, QWidget* owner) {
    if (!window || !owner) return;
    // winId() forces the native window into being; before that, windowHandle() of a widget that
    // was never shown is null and no transient parent could be set.
    window->winId();
    owner->winId();
    if (window->windowHandle() && owner->windowHandle())
        window->windowHandle()->setTransientParent(owner->windowHandle());
}

// Only the icon bits of the style count. A style with none of the three icons below, a plain MB_OK
// for instance, shows no icon.
QMessageBox::Icon message_icon(unsigned style) {
    switch (style & MB_ICONMASK) {
        case MB_ICONSTOP: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONEXCLAMATION: return QMessageBox::Warning;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

QtPlatform::QtPlatform() {
    QApplication::setQuitOnLastWindowClosed(false);  // the programs end by PostQuitMessage
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The right and bottom edges passed on are exclusive, so they come from width and height:
        // a screen 1920 wide at left 0 gives 1920, where QRect::right() would give 1919.
        const QRect a = screen->availableGeometry();
        set_screen_area({a.left(), a.top(), a.left() + a.width(), a.top() + a.height()});
    }
    QObject::connect(qApp, &QApplication::focusChanged, &context_, [this](QWidget*, QWidget* now) { user_focus(now); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &context_, [this](QSessionManager&) { end_session(); });
    help_key_ = std::make_unique<HelpKey>(*this);
    if (qApp) qApp->installEventFilter(help_key_.get());
    installed_.emplace(this);
}

QtPlatform::~QtPlatform() {
    // The platform is uninstalled before any widget goes. Deleting a top widget takes its child
    // widgets with it, and a QPointer whose widget is already gone yields null, which delete
    // ignores. The help viewer has no parent, so it is deleted by hand.
    installed_.reset();
    for (auto& [h, p] : parts_) delete p.top.data();
    delete help_.data();
}

QtWindowParts* QtPlatform::parts(HWND h) {
    auto it = parts_.find(h);
    return it == parts_.end() ? nullptr : &it->second;
}

const QtWindowParts* QtPlatform::parts(HWND h) const {
    auto it = parts_.find(h);
    return it == parts_.end() ? nullptr : &it->second;
}

// Null when the window or the list is unknown, and also when the binding has been destroyed, since
// the map holds QPointers.
QtListBinding* QtPlatform::list(HWND h, int id) {
    QtWindowParts* p = parts(h);
    if (!p) return nullptr;
    auto it = p->lists.find(id);
    return it == p->lists.end() ? nullptr : it->second.data();
}

QWidget* QtPlatform::window_widget(HWND h) const {
    const QtWindowParts* p = parts(h);
    return p ? p->top.data() : nullptr;
}

QWidget* QtPlatform::control_widget(HWND dlg, int id) const {
    const QtWindowParts* p = parts(dlg);
    if (!p) return nullptr;
    auto it = p->controls.find(id);
    return it == p->controls.end() ? nullptr : it->second.data();
}

QWidget* QtPlatform::client_widget(HWND h) const {
    const QtWindowParts* p = parts(h);
    return p ? p->client.data() : nullptr;
}

QWidget* QtPlatform::list_header(HWND dlg, int id) const {
    const QtWindowParts* p = parts(dlg);
    if (!p) return nullptr;
    auto it = p->headers.find(id);
    return it == p->headers.end() ? nullptr : it->second.data();
}

QAction* QtPlatform::menu_action(HWND h, int id) const {
    const QtWindowParts* p = parts(h);
    const Window* w = window(h);
    if (!p || !w || !w->menu) return nullptr;
    // Actions are stored under the item's key, not its command id, so the id is first looked up in
    // the menu model.
    const MenuItem* item = w->menu->find(id);
    if (!item) return nullptr;
    auto it = p->actions.find(item->key);
    return it == p->actions.end() ? nullptr : it->second.data();
}

// --- the loop ---

void QtPlatform::schedule_dispatch() {
    // However many messages are posted before the event loop turns, one zero-delay timer serves
    // them all.
    if (dispatch_queued_) return;
    dispatch_queued_ = true;
    QTimer::singleShot(0, &context_, [this] {
        // Cleared before dispatching, so that a message posted by a handler queues another round
        // instead of being taken for one already covered.
        dispatch_queued_ = false;
        dispatch_posted();
        // The quit message comes after what was posted before it.
        if (quit_posted()) QCoreApplication::exit(quit_code());
    });
}

int QtPlatform::MessageLoop() {
    // QCoreApplication::exit() has no effect before exec() runs, so a quit posted earlier has to
    // skip the loop or it would never end.
    if (!quit_posted()) QApplication::exec();
    take_quit();
    return quit_code();
}

void QtPlatform::PumpMessages() {
    QCoreApplication::processEvents();
    // Delivers what is still posted at once, without waiting for the queued timer.
    dispatch_posted();
}

void QtPlatform::run_modal(HWND dlg) {
    QtWindowParts* p = parts(dlg);
    if (!p) return;
    QEventLoop loop;
    // The loop lives on this stack frame; modal_ended() and window_destroying() reach it through
    // this pointer to end the wait.
    p->loop = &loop;
    // Checked before the first exec() and after each return. A dialog that has already ended never
    // enters the loop, and a loop that was quit for another reason is entered again while the
    // dialog is still open.
    auto waiting = [&] {
        const Window* w = window(dlg);
        return w && !w->ended && !quit_posted();
    };
    while (waiting()) loop.exec();
    // The parts are looked up afresh: the dialog may have been destroyed inside the loop, which
    // erases its map entry and leaves p dangling.
    if (QtWindowParts* still = parts(dlg)) still->loop = nullptr;
}

// --- services ---

int QtPlatform::show_message_box(HWND owner, const std::string& text, const std::string& caption, unsigned style) {
    const unsigned buttons = message_buttons(style);
    const QMessageBox::StandardButtons shown = buttons == MB_YESNOCANCEL
                                                   ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                               : buttons == MB_YESNO ? QMessageBox::Yes | QMessageBox::No
                                                                     : QMessageBox::Ok;
    QMessageBox box(message_icon(style), qs(caption), qs(text), shown);
    box.setAccessibleName(qs(caption));
    stay_above(&box, window_widget(owner));
    run_owned(owner, box);
    // A box closed without a button gives the answer that changes nothing.
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        case QMessageBox::Cancel: return IDCANCEL;
        default: break;
    }
    // Also reached when run_owned() returns at once because a quit was posted: clickedButton() is
    // then null. A Yes/No box answers IDNO, and one with a lone OK button answers IDOK.
    if (buttons == MB_YESNOCANCEL) return IDCANCEL;
    return buttons == MB_YESNO ? IDNO : IDOK;
}

void QtPlatform::run_owned(HWND owner, QDialog& dialog) {
    // Like a modal dialog, it takes its owner's input; other windows stay usable.
    const bool took_owner = owner && IsWindowEnabled(owner);
    // Only an owner that was enabled is disabled here, so one that was already disabled is not
    // enabled by mistake afterwards.
    if (took_owner) EnableWindow(owner, false);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    if (!quit_posted()) loop.exec();
    // The owner may have been destroyed while the loop ran, so its handle is checked again.
    if (took_owner && IsWindow(owner)) EnableWindow(owner, true);
}

std::string QtPlatform::GetSaveFileName(HWND owner, const SaveFileRequest& request) {
    // No parent widget: run_owned disables the owner, and a child of it would be disabled
    // with it. It stays above its owner all the same.
    QFileDialog dialog(nullptr, qs(request.title), qs(request.directory));
    stay_above(&dialog, window_widget(owner));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const auto& f : request.filters) filters << qs(f);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.selectFile(qs(request.name));
    run_owned(owner, dialog);
    const QStringList chosen = dialog.selectedFiles();
    // The dialog can report a selected file even when it was cancelled, so the result decides. An
    // empty string means that nothing was chosen.
    if (dialog.result() != QDialog::Accepted || chosen.isEmpty()) return "";
    return chosen.front().toStdString();
}

int QtPlatform::start_program(const ProgramRequest& request, int) {
    // As with WinExec, a value above 31 means that the program started. A failed launch below
    // gives the same code as a missing file.
    constexpr int started = 33;
    constexpr int file_not_found = 2;
    const QFileInfo program(qs(request.program));
    if (!program.isFile() || !program.isExecutable()) return file_not_found;
    QStringList arguments;
    for (const auto& a : request.arguments) arguments << qs(a);
    // The absolute path keeps a relative program name tied to this process's current directory,
    // whatever working directory is requested for the child. Each argument is passed whole, so
    // spaces in it need no quoting.
    return QProcess::startDetached(program.absoluteFilePath(), arguments, qs(request.working_directory))
               ? started
               : file_not_found;
}

void QtPlatform::show_help(const HelpRequest& request) {
    // Quitting help only hides the viewer; the next request shows the same one again.
    if (request.command == HELP_QUIT) {
        if (help_) help_->hide();
        return;
    }
    if (!help_) help_ = new QtHelpViewer;
    QWidget* asker = window_widget(request.owner);
    // Without an owner window the active window counts as the asker, unless that is the help
    // viewer itself; then there is none.
    if (!asker && QApplication::activeWindow() != help_) asker = QApplication::activeWindow();
    help_->show_page(qs(help_page(request)), asker);
}

bool QtPlatform::help_pressed(QWidget* window) {
    for (const auto& [h, p] : parts_)
        if (p.top == window) return help_key(h);
    return false;
}

void QtPlatform::beep() { QApplication::beep(); }

void QtPlatform::paint_now(HWND h) {
    // repaint() paints before it returns, unlike the update() in invalidated(). A window without a
    // client area is painted with no canvas.
    if (QWidget* client = client_widget(h))
        client->repaint();
    else
        paint(h, nullptr);
}

// --- following the window system ---

void QtPlatform::window_created(HWND h) {
    const Window* w = window(h);
    QtWindowParts made = make_window_widgets(*this, *w);
    stay_above(made.top, window_widget(w->owner ? w->owner : w->tool_of));
    // A dialog's size is its layout's: the window system places it knowing it.
    if (w->kind == WindowKind::Dialog && made.top) {
        made.top->adjustSize();  // the size it would show in
        const QSize client = made.top->size();
        const QMargins m = frame_margins(made.top);
        // The frame is the client size plus the margins: a 300 x 200 dialog with a 30 pixel title
        // and no borders reports a 300 x 230 frame with its client at (0, 30).
        const QSize frame = client.grownBy(m);
        // Stored before moved_to() is called, so that a callback arriving from there finds the
        // window's widgets.
        parts_[h] = std::move(made);
        moved_to(h, {0, 0, frame.width(), frame.height()}, client.width(), client.height(), Point{m.left(), m.top()});
        return;
    }
    parts_[h] = std::move(made);
}

void QtPlatform::window_destroying(HWND h) {
    auto it = parts_.find(h);
    if (it == parts_.end()) return;
    // The entry leaves the map first, so lookups by this handle fail from here on, and run_modal()
    // finds no parts to reset.
    QtWindowParts p = std::move(it->second);
    parts_.erase(it);
    if (p.loop) p.loop->quit();
    // The timers are children of the top widget, which is deleted only later; stopping them now
    // keeps them from firing for a dead window.
    for (auto& [id, timer] : p.timers)
        if (timer) timer->stop();
    if (p.top) {
        p.top->hide();
        p.top->deleteLater();  // its own signal may be what destroys it
    }
}

void QtPlatform::window_changed(HWND h) {
    QtWindowParts* p = parts(h);
    if (p) sync_window(p->top, *window(h));
}

void QtPlatform::window_moved(HWND h) {
    QtWindowParts* p = parts(h);
    if (!p || !p->top) return;
    const Window* w = window(h);
    const Rect& f = w->frame;
    // A dialog also takes its client size, and remembers the corner until its frame is known; a
    // main window is only moved.
    if (auto* dialog = qobject_cast<QtDialogWindow*>(p->top.data()))
        dialog->place_frame_at(QPoint(f.left, f.top), QSize(w->client_width, w->client_height));
    else
        place_frame(p->top, QPoint(f.left, f.top));
}

void QtPlatform::window_raised(HWND h) {
    QtWindowParts* p = parts(h);
    if (!p || !p->top) return;
    p->top->raise();
    p->top->activateWindow();
}

void QtPlatform::modal_ended(HWND h) {
    QtWindowParts* p = parts(h);
    if (p && p->loop) p->loop->quit();
}

void QtPlatform::control_changed(HWND h, int id) {
    QtWindowParts* p = parts(h);
    const Control* c = control(h, id);
    if (p && c) sync_control(*p, *c);
}

void QtPlatform::rows_added(HWND h, int id) {
    if (QtListBinding* l = list(h, id)) l->rows_added();
}

void QtPlatform::list_reset(HWND h, int id) {
    if (QtListBinding* l = list(h, id)) l->reset();
}

void QtPlatform::list_state_changed(HWND h, int id) {
    if (QtListBinding* l = list(h, id)) l->apply_state();
}

void QtPlatform::menu_item_changed(HWND h, int key) {
    QtWindowParts* p = parts(h);
    const Window* w = window(h);
    if (!p || !w || !w->menu) return;
    auto it = p->actions.find(key);
    if (it == p->actions.end() || !it->second) return;
    if (const MenuItem* item = w->menu->find_key(key)) sync_action(it->second, *item);
}

void QtPlatform::menu_rebuilt(HWND h) {
    QtWindowParts* p = parts(h);
    if (p) build_menu_bar(*this, *window(h), *p);
}

void QtPlatform::focus_changed() {
    // The flag is shared with user_focus(): focus signals raised by the calls below are not
    // reported back as the person's doing.
    if (syncing_focus_) return;
    const HWND h = GetFocus();
    QtWindowParts* p = parts(h);
    if (!p || !p->top || !p->top->isVisible()) return;
    syncing_focus_ = true;
    p->top->activateWindow();
    const int id = window(h)->focus_control;
    auto c = p->controls.find(id);
    if (c != p->controls.end() && c->second)
        c->second->setFocus();
    else if (p->client)
        p->client->setFocus();
    syncing_focus_ = false;
}

void QtPlatform::user_focus(QWidget* now) {
    // A null widget means that no widget of the program has the focus; the window system keeps its
    // own record then.
    if (syncing_focus_ || !now) return;
    // Qt has moved the focus already: the window system follows without echoing it back,
    // so late activation events cannot bounce the focus between windows.
    syncing_focus_ = true;
    for (auto& [h, p] : parts_) {
        if (p.top != now->window()) continue;
        // Stored control ids are never negative, so -1 marks a focus that is on no control itself,
        // such as the client area; the window as a whole then takes it.
        int focused = -1;
        for (const auto& [id, widget] : p.controls)
            if (widget == now) focused = id;
        if (focused >= 0)
            SetDlgItemFocus(h, focused);
        else
            SetFocus(h);
        break;
    }
    syncing_focus_ = false;
}

void QtPlatform::capture_changed() {
    // The old grab is released before the new holder is looked up, so losing the capture
    // altogether ends here with no grab.
    if (grabbed_) grabbed_->releaseMouse();
    grabbed_ = nullptr;
    QWidget* client = client_widget(GetCapture());
    if (client && client->isVisible()) {
        client->grabMouse();
        grabbed_ = client;
    }
}

void QtPlatform::cursor_changed() {
    // While the mouse is grabbed, the grabbing widget shows the cursor; otherwise the client area
    // of the focused window does.
    QWidget* target = grabbed_ ? grabbed_.data() : client_widget(GetFocus());
    if (target) target->setCursor(qt_cursor(cursor()));
}

// A timer lives with its window's widgets. One killed from its own WM_TIMER is still
// running its signal: it is stopped now and deleted later.
void QtPlatform::timer_changed(HWND h, int id) {
    QtWindowParts* p = parts(h);
    if (!p || !p->top) return;
    const Window* w = window(h);
    const auto interval = w->timers.find(id);
    // The subscript creates an empty entry for an unknown id, which the branch for a killed timer
    // erases again. The reference is dead after that erase.
    QPointer<QTimer>& timer = p->timers[id];
    if (interval == w->timers.end()) {
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
        p->timers.erase(id);
        return;
    }
    if (!timer) {
        timer = new QTimer(p->top);
        QObject::connect(timer, &QTimer::timeout, timer, [this, h, id] { timer_fired(h, id); });
    }
    // Starting a running timer restarts it with the new interval. QTimer takes an int, so
    // 3000000000 ms is capped at 2147483647 instead of turning negative.
    timer->start(static_cast<int>(std::min<unsigned>(interval->second, INT_MAX)));
}

void QtPlatform::invalidated(HWND h) {
    // update() only schedules a paint, so several invalidations before the next paint event merge
    // into one.
    if (QWidget* client = client_widget(h))
        client->update();
    else if (QWidget* top = window_widget(h))
        top->update();
}

}  // namespace qm
