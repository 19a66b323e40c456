// Window widgets of the Qt back end and the layout of a dialog from its template.
#include "common/winsys/qt_window.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "common/draw/qt_painter_canvas.h"
#include "common/draw/qt_string.h"
#include "common/winsys/qt_program_icon.h"

namespace qm {

namespace {

// The program icon of an About box.
constexpr int ABOUT_ICON_SIZE = 48;

QString spoken(const std::string& s) { return qs(without_access_key(s)); }

// Dialog units: a quarter of the average character width, an eighth of the character height.
QSize from_dialog_units(const QFont& font, int width, int height) {
    const QFontMetrics fm(font);
    return QSize((width * fm.averageCharWidth() + 3) / 4, (height * fm.height() + 7) / 8);
}

// Twice the dialog's size, bold: read at a glance.
QFont large_type(QFont font) {
    font.setPointSizeF(font.pointSizeF() * 2);
    font.setBold(true);
    return font;
}

unsigned mouse_message(Qt::MouseButton b, unsigned left, unsigned right) { return b == Qt::RightButton ? right : left; }

// An edit field that selects its text when it gets the keyboard focus (Tab, an access key,
// the dialog's opening, its window coming back to the front), as native fields do, so that
// what is typed replaces the value shown. A click places the cursor instead.
class FieldEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        if (e->reason() != Qt::MouseFocusReason && e->reason() != Qt::PopupFocusReason) selectAll();
    }
};

// Lays out a dialog's controls in template order: each field with its label beside it,
// check boxes and lists across the width, lists (with their column header) taking the
// room the dialog gets, group boxes as framed sections, and the push buttons in centred
// rows at the bottom (in one column when the dialog holds nothing but buttons).
class DialogBuilder {
public:
    DialogBuilder(WindowSystem& system, const Window& w, QWidget* dialog, QtWindowParts& parts)
        : system_(system), w_(w), h_(w.handle), dialog_(dialog), parts_(parts), outer_(new QVBoxLayout(dialog)) {
        start_section(outer_);
    }

    void build() {
        for (const auto& c : w_.controls) add(c);
        if (!has_list_) outer_->addStretch();
        add_buttons();
        if (w_.width > 0 && w_.height > 0)
            dialog_->setMinimumSize(from_dialog_units(dialog_->font(), w_.width, w_.height));
    }

private:
    void start_section(QBoxLayout* into) {
        grid_ = new QGridLayout;
        grid_->setColumnStretch(1, 1);
        into->addLayout(grid_);
        row_ = 0;
    }

    void keep(const Control& c, QWidget* widget) {
        if (c.spec.id >= 0) parts_.controls[c.spec.id] = widget;
        if (c.spec.width > 0 || c.spec.height > 0)
            widget->setMinimumSize(from_dialog_units(
                (c.spec.style & LBS_FIXEDFONT) ? fixed_pitch_font() : widget->font(), c.spec.width, c.spec.height));
    }

    void add_row(QWidget* widget) { grid_->addWidget(widget, row_++, 0, 1, 2); }

    void add_labelled(const Control& c, QWidget* field) {
        if (c.spec.label.empty()) {
            add_row(field);
            return;
        }
        auto* label = new QLabel(qs(c.spec.label), dialog_);
        label->setBuddy(field);
        field->setAccessibleName(spoken(c.spec.label));
        grid_->addWidget(label, row_, 0);
        grid_->addWidget(field, row_++, 1);
    }

    void add(const Control& c) {
        const ControlSpec& s = c.spec;
        const int id = s.id;
        switch (s.kind) {
            case ControlKind::Static: {
                auto* text = new QLabel(spoken(c.text), dialog_);
                if (s.style & ES_CENTER) text->setAlignment(Qt::AlignCenter);
                if (s.style & SS_LARGE) text->setFont(large_type(text->font()));
                text->setAccessibleName(s.label.empty() ? spoken(c.text) : spoken(s.label));
                keep(c, text);
                add_labelled(c, text);
                break;
            }
            case ControlKind::Edit: {
                auto* edit = new FieldEdit(dialog_);
                edit->setReadOnly((s.style & ES_READONLY) != 0);
                if (s.style & ES_CENTER) edit->setAlignment(Qt::AlignCenter);
                // Every change of the text, whoever made it (keys, paste, an input method, an
                // assistive tool); the program's own, which the field only shows, is no news.
                QPointer<QLineEdit> guard(edit);
                QObject::connect(edit, &QLineEdit::textChanged, edit,
                                 [this_system = &system_, h = h_, id, guard](const QString& t) {
                                     const Control* now = this_system->control(h, id);
                                     const std::string typed = t.toStdString();
                                     if (!now || now->text == typed) return;
                                     if (this_system->type_text(h, id, typed)) return;
                                     // Refused (the window cannot take input now): the field keeps its text.
                                     now = this_system->control(h, id);
                                     if (guard && now) guard->setText(qs(now->text));
                                 });
                keep(c, edit);
                add_labelled(c, edit);
                break;
            }
            case ControlKind::ComboBox: {
                auto* combo = new QComboBox(dialog_);
                parts_.lists[id] = new QtListBinding(system_, h_, id, combo);
                keep(c, combo);
                add_labelled(c, combo);
                break;
            }
            case ControlKind::ListBox: add_list(c); break;
            case ControlKind::Progress: {
                auto* bar = new QProgressBar(dialog_);
                bar->setAccessibleName(s.label.empty() ? spoken(c.text) : spoken(s.label));
                keep(c, bar);
                add_labelled(c, bar);
                break;
            }
            case ControlKind::CheckBox:
            case ControlKind::RadioButton: {
                QAbstractButton* box = s.kind == ControlKind::CheckBox
                                           ? static_cast<QAbstractButton*>(new QCheckBox(qs(c.text), dialog_))
                                           : new QRadioButton(qs(c.text), dialog_);
                box->setAutoExclusive(false);
                QPointer<QAbstractButton> guard(box);
                // Every change of the mark, whoever made it (a click, the space bar, an assistive
                // tool's Toggle), is the person's press; the program's own marks are no news.
                QObject::connect(box, &QAbstractButton::toggled, box,
                                 [this_system = &system_, h = h_, id, guard](bool marked) {
                                     const Control* now = this_system->control(h, id);
                                     if (!now || (now->checked != 0) == marked) return;
                                     this_system->press(h, id);
                                     // The mark is the window system's: a plain check box keeps it until
                                     // the program sets it.
                                     now = this_system->control(h, id);
                                     if (guard) guard->setChecked(now && now->checked != 0);
                                 });
                keep(c, box);
                add_row(box);
                break;
            }
            case ControlKind::Button:
            case ControlKind::DefButton: {
                auto* button = new QPushButton(qs(c.text), dialog_);
                button->setDefault(s.kind == ControlKind::DefButton);
                QObject::connect(button, &QPushButton::clicked, button,
                                 [this_system = &system_, h = h_, id] { this_system->press(h, id); });
                keep(c, button);
                buttons_.push_back(button);
                break;
            }
            case ControlKind::GroupBox: {
                auto* group = new QGroupBox(qs(c.text), dialog_);
                group->setAccessibleName(spoken(c.text));
                keep(c, group);
                auto* inside = new QVBoxLayout(group);
                outer_->addWidget(group);
                start_section(inside);
                break;
            }
            case ControlKind::ShadedLine: {
                auto* line = new QFrame(dialog_);
                line->setFrameShape(QFrame::HLine);
                line->setFrameShadow(QFrame::Sunken);
                keep(c, line);
                add_row(line);
                break;
            }
            case ControlKind::Icon: {
                auto* icon = new QLabel(dialog_);
                icon->setPixmap(program_icon().pixmap(ABOUT_ICON_SIZE, ABOUT_ICON_SIZE));
                icon->setAlignment(Qt::AlignCenter);
                icon->setAccessibleName(c.text.empty() ? QStringLiteral("icon") : spoken(c.text));
                keep(c, icon);
                add_row(icon);
                break;
            }
        }
    }

    void add_list(const Control& c) {
        const ControlSpec& s = c.spec;
        auto* view = new QListView(dialog_);
        if (!s.label.empty()) {
            auto* label = new QLabel(qs(s.label), dialog_);
            label->setBuddy(view);
            add_row(label);
        }
        // The header sits right on top of the rows it names.
        auto* box = new QWidget(dialog_);
        auto* stack = new QVBoxLayout(box);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        QtListHeader* header = nullptr;
        if (!s.header.empty()) {
            header = new QtListHeader(s.header, view, box);
            parts_.headers[s.id] = header;
            stack->addWidget(header);
        }
        stack->addWidget(view);
        // A screen reader names the list by its label, else by its column header.
        view->setAccessibleName(!s.label.empty() ? spoken(s.label) : header ? header->accessibleName() : qs(w_.title));
        const QFontMetrics fm(view->font());
        view->setMinimumSize(fm.averageCharWidth() * 40, fm.lineSpacing() * 8);
        keep(c, view);
        parts_.lists[s.id] = new QtListBinding(system_, h_, s.id, view, header);
        grid_->setRowStretch(row_, 1);
        add_row(box);
        has_list_ = true;
    }

    void add_buttons() {
        if (buttons_.empty()) return;
        const bool only_buttons = buttons_.size() == w_.controls.size();
        if (only_buttons) {
            for (QPushButton* b : buttons_) outer_->addWidget(b);
            return;
        }
        constexpr std::size_t per_row = 4;
        for (std::size_t i = 0; i < buttons_.size(); i += per_row) {
            auto* line = new QHBoxLayout;
            line->addStretch();
            for (std::size_t j = i; j < std::min(i + per_row, buttons_.size()); ++j) line->addWidget(buttons_[j]);
            line->addStretch();
            outer_->addLayout(line);
        }
    }

    WindowSystem& system_;
    const Window& w_;
    HWND h_;
    QWidget* dialog_;
    QtWindowParts& parts_;
    QVBoxLayout* outer_;
    QGridLayout* grid_ = nullptr;
    int row_ = 0;
    bool has_list_ = false;
    std::vector<QPushButton*> buttons_;
};

}  // namespace

Qt::CursorShape qt_cursor(Cursor c) {
    switch (c) {
        case Cursor::Cross: return Qt::CrossCursor;
        case Cursor::Wait: return Qt::WaitCursor;
        case Cursor::Arrow: break;
    }
    return Qt::ArrowCursor;
}

QRect frame_on_screen(const QRect& available, const QSize& size, const QMargins& frame) {
    const QSize whole = QSize(size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom())
                            .boundedTo(available.size());
    const QPoint corner(available.left() + (available.width() - whole.width()) / 2,
                        available.top() + (available.height() - whole.height()) / 2);
    return QRect(corner, whole);
}

namespace {

QMargins known_margins(const QWidget* top) {
    const QRect f = top->frameGeometry();
    const QRect g = top->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

}  // namespace

namespace {

// The frame of another shown window of the program; none where no window manager frames them.
std::optional<QMargins> margins_elsewhere(const QWidget* top) {
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == top || !other->isVisible() || other->windowType() == Qt::Popup) continue;
        const QMargins theirs = known_margins(other);
        if (!theirs.isNull()) return theirs;
    }
    return std::nullopt;
}

}  // namespace

QMargins frame_margins(const QWidget* top) {
    const QMargins own = known_margins(top);
    if (!own.isNull()) return own;
    if (const std::optional<QMargins> theirs = margins_elsewhere(top)) return *theirs;
    return QMargins(0, top->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
}

void keep_on_screen(QWidget* top) {
    const QScreen* screen = top->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect f = top->frameGeometry();
    if (area.contains(f)) return;
    const QMargins m = frame_margins(top);
    const QSize frame_size = f.size().boundedTo(area.size());
    if (frame_size != f.size()) top->resize(frame_size.shrunkBy(m));
    const int x = std::clamp(f.left(), area.left(), area.right() + 1 - frame_size.width());
    const int y = std::clamp(f.top(), area.top(), area.bottom() + 1 - frame_size.height());
    place_frame(top, QPoint(x, y));
}

void place_frame(QWidget* top, const QPoint& frame_corner, const QSize& client_size) {
    if (client_size.isValid() && client_size != top->size()) top->resize(client_size);
    if (top->isVisible()) {
        top->move(frame_corner);
        return;
    }
    const QMargins m = frame_margins(top);
    top->move(frame_corner + QPoint(m.left(), m.top()));
}

namespace {

// A main window goes wholly onto the screen under the mouse, whatever place the window
// manager would give it: centred, and shrunk where the screen is smaller.
void place_on_screen(QWidget* top, const QSize& size) {
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) {
        top->resize(size);
        return;
    }
    const QMargins m = frame_margins(top);
    const QRect frame = frame_on_screen(screen->availableGeometry(), size, m);
    top->resize(frame.width() - m.left() - m.right(), frame.height() - m.top() - m.bottom());
    top->move(frame.topLeft());
}

}  // namespace

// --- client area ---

QtClientArea::QtClientArea(WindowSystem& system, HWND h) : system_(system), h_(h) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

void QtClientArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtPainterCanvas canvas(painter);
    system_.paint(h_, &canvas);
}

void QtClientArea::send_mouse(unsigned msg, QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    system_.mouse(h_, msg, p.x(), p.y());
    setCursor(qt_cursor(system_.cursor()));
}

void QtClientArea::mousePressEvent(QMouseEvent* e) {
    send_mouse(mouse_message(e->button(), WM_LBUTTONDOWN, WM_RBUTTONDOWN), e);
}
void QtClientArea::mouseReleaseEvent(QMouseEvent* e) {
    send_mouse(mouse_message(e->button(), WM_LBUTTONUP, WM_RBUTTONUP), e);
}
void QtClientArea::mouseDoubleClickEvent(QMouseEvent* e) {
    send_mouse(mouse_message(e->button(), WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK), e);
}
void QtClientArea::mouseMoveEvent(QMouseEvent* e) { send_mouse(WM_MOUSEMOVE, e); }
void QtClientArea::keyPressEvent(QKeyEvent* e) { system_.key(h_, e->key()); }

// The menu bar, once laid out, moves the client area within its window.
void QtClientArea::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (auto* main = qobject_cast<QtMainWindow*>(window())) main->report_geometry();
}

// --- dialog ---

QtDialogWindow::QtDialogWindow(WindowSystem& system, HWND h) : system_(system), h_(h) {}

void QtDialogWindow::reject() { system_.cancel_key(h_); }

void QtDialogWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    system_.close_window(h_);
}

void QtDialogWindow::keyPressEvent(QKeyEvent* e) {
    // A tool window works beside its main window: a key that none of its controls took
    // chooses the item of the main window's menu with that shortcut.
    const Window* w = system_.window(h_);
    if (w && w->tool_of &&
        system_.press_shortcut(h_, QKeySequence(e->keyCombination()).toString(QKeySequence::PortableText).toStdString()))
        return;
    const int k = e->key();
    if (k != Qt::Key_Escape && k != Qt::Key_Return && k != Qt::Key_Enter) system_.key(h_, k);
    QDialog::keyPressEvent(e);
}

void QtDialogWindow::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    system_.mouse(h_, mouse_message(e->button(), WM_LBUTTONDOWN, WM_RBUTTONDOWN), p.x(), p.y());
}

void QtDialogWindow::report_geometry(bool by_user) {
    const QRect f = frameGeometry();
    system_.moved_to(h_, {f.left(), f.top(), f.left() + f.width(), f.top() + f.height()}, width(), height(),
                     Point{geometry().left(), geometry().top()}, by_user);
}

void QtDialogWindow::place_frame_at(const QPoint& corner, const QSize& client_size) {
    if (!settled_) wanted_corner_ = corner;
    place_frame(this, corner, client_size);
}

// The window manager's frame is known from the first move it makes of the shown window.
void QtDialogWindow::settle() {
    if (settled_ || !isVisible() || known_margins(this).isNull()) return;
    settled_ = true;
    if (wanted_corner_ && frameGeometry().topLeft() != *wanted_corner_) move(*wanted_corner_);
    wanted_corner_.reset();
    keep_on_screen(this);
}

// What the window system moves or sizes once the window is settled, the person did.
void QtDialogWindow::moveEvent(QMoveEvent* e) {
    QDialog::moveEvent(e);
    const bool by_user = settled_ && e->spontaneous();
    settle();
    report_geometry(by_user);
}

void QtDialogWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    report_geometry(settled_ && e->spontaneous());
}

// On a screen without a window manager (offscreen, minimal) there is no frame to wait
// for: the window is settled as it shows.
void QtDialogWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    settle();
    if (settled_) return;
    keep_on_screen(this);
    const QString screen_kind = QGuiApplication::platformName();
    if (screen_kind == QLatin1String("offscreen") || screen_kind == QLatin1String("minimal")) {
        settled_ = true;
        wanted_corner_.reset();
        return;
    }
    wait_for_frame(FRAME_WAITS);
}

// The window manager frames a window without moving it, which Qt tells no event of:
// the frame is looked for a few times while it comes.
void QtDialogWindow::wait_for_frame(int tries) {
    QTimer::singleShot(FRAME_WAIT_MS, this, [this, tries] {
        settle();
        if (!settled_ && tries > 1) wait_for_frame(tries - 1);
    });
}

// --- main window ---

QtMainWindow::QtMainWindow(WindowSystem& system, HWND h) : system_(system), h_(h) {}

void QtMainWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    system_.close_window(h_);
}

// The frame is known now: a window that still reaches beyond the screen is fitted again.
void QtMainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (placed_) return;
    placed_ = true;
    if (!screen()->availableGeometry().contains(frameGeometry())) place_on_screen(this, size());
}

void QtMainWindow::report_geometry() {
    const QRect f = frameGeometry();
    const QWidget* client = centralWidget();
    // The client area lies below the menu bar.
    const QPoint origin = geometry().topLeft() + (client ? client->pos() : QPoint());
    system_.moved_to(h_, {f.left(), f.top(), f.left() + f.width(), f.top() + f.height()},
                     client ? client->width() : width(), client ? client->height() : height(),
                     Point{origin.x(), origin.y()});
}

void QtMainWindow::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    report_geometry();
}

void QtMainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    report_geometry();
}

// --- building and syncing ---

QtWindowParts make_window_widgets(WindowSystem& system, const Window& w) {
    QtWindowParts parts;
    if (w.kind == WindowKind::Main) {
        auto* main = new QtMainWindow(system, w.handle);
        parts.top = main;
        parts.client = new QtClientArea(system, w.handle);
        main->setCentralWidget(parts.client);
        place_on_screen(main, QSize(w.width > 0 ? w.width : 640, w.height > 0 ? w.height : 480));
        build_menu_bar(system, w, parts);
    } else {
        auto* dialog = new QtDialogWindow(system, w.handle);
        parts.top = dialog;
        // A tool window of the main window, which stays usable beside it; a title without
        // the close button, the window manager asked not to add its own.
        const Qt::WindowFlags kind = w.tool_of ? Qt::Tool : Qt::Dialog;
        if (!w.close_box)
            dialog->setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        else if (w.tool_of)
            dialog->setWindowFlags(kind);
        DialogBuilder(system, w, dialog, parts).build();
    }
    parts.top->setAttribute(Qt::WA_DeleteOnClose, false);
    for (const auto& c : w.controls) sync_control(parts, c);
    sync_window(parts.top, w);
    return parts;
}

void build_menu_bar(WindowSystem& system, const Window& w, QtWindowParts& parts) {
    auto* main = qobject_cast<QMainWindow*>(parts.top.data());
    if (!main || !w.menu) return;
    QMenuBar* bar = main->menuBar();
    // Old menus may be showing the action that asked for the rebuild: they go later.
    for (QMenu* old : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
    bar->clear();
    parts.actions.clear();
    const HWND h = w.handle;
    std::function<void(QWidget*, const std::vector<MenuItem>&)> fill = [&](QWidget* into,
                                                                           const std::vector<MenuItem>& items) {
        for (const auto& item : items) {
            if (item.separator) {
                if (auto* m = qobject_cast<QMenu*>(into)) m->addSeparator();
                continue;
            }
            if (item.popup()) {
                QMenu* sub = qobject_cast<QMenuBar*>(into) ? static_cast<QMenuBar*>(into)->addMenu(qs(item.text))
                                                           : static_cast<QMenu*>(into)->addMenu(qs(item.text));
                fill(sub, item.items);
                continue;
            }
            auto* action = new QAction(qs(item.text), into);
            into->addAction(action);
            parts.actions[item.key] = action;
            if (!item.shortcut.empty()) action->setShortcut(QKeySequence(qs(item.shortcut)));
            sync_action(action, item);
            const int id = item.id;
            const int key = item.key;
            QPointer<QAction> guard(action);
            QObject::connect(action, &QAction::triggered, action, [&system, h, id, key, guard] {
                system.choose_menu(h, id);
                // The check mark is the program's to set, not the click's.
                const Window* now = system.window(h);
                const MenuItem* it = now && now->menu ? now->menu->find_key(key) : nullptr;
                if (guard && it) sync_action(guard, *it);
            });
        }
    };
    fill(bar, w.menu->items());
}

void sync_window(QWidget* top, const Window& w) {
    if (!top) return;
    top->setWindowTitle(qs(w.title));
    top->setAccessibleName(qs(w.title));
    top->setEnabled(w.enabled);
    if (w.visible && !top->isVisible())
        top->show();
    else if (!w.visible && top->isVisible())
        top->hide();
}

void sync_control(QtWindowParts& parts, const Control& c) {
    auto found = parts.controls.find(c.spec.id);
    if (c.spec.id < 0 || found == parts.controls.end() || !found->second) return;
    QWidget* widget = found->second;
    widget->setEnabled(c.enabled);
    const QString text = qs(c.text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const int shown = static_cast<int>(text.size());
        edit->setMaxLength(c.limit > 0 ? std::max(c.limit, shown) : 32767);
        if (edit->text() != text) edit->setText(text);
        if (c.spec.label.empty()) edit->setAccessibleName(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (c.spec.kind == ControlKind::Static) {
            label->setText(spoken(c.text));
            if (c.spec.label.empty()) label->setAccessibleName(spoken(c.text));
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
        button->setAccessibleName(spoken(c.text));
        if (button->isCheckable() || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            button->setChecked(c.checked != 0);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
        bar->setRange(0, c.progress.max);
        bar->setValue(c.progress.value);
    }
    auto list = parts.lists.find(c.spec.id);
    if (list != parts.lists.end() && list->second) list->second->apply_font(c.fixed_font);
}

void sync_action(QAction* action, const MenuItem& item) {
    action->setText(qs(item.text));
    action->setEnabled(!item.greyed);
    action->setCheckable(item.ever_checked);
    action->setChecked(item.checked);
}

}  // namespace qm
