// List and combo boxes of the Qt back end.
#include "common/winsys/qt_list_box.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "common/draw/qt_string.h"

namespace qm {

// --- model ---

QtListModel::QtListModel(const WindowSystem& system, HWND dlg, int id, QObject* parent)
    : QAbstractListModel(parent), system_(system), dlg_(dlg), id_(id) {}

// Looked up again at each use, never kept; null when the window system has no such control, which
// the model treats as an empty list.
const ListData* QtListModel::list() const {
    const Control* c = system_.control(dlg_, id_);
    return c ? &c->list : nullptr;
}

// The count the views were last told of, not the live number of rows: the two differ between a
// change in the window system and the next catch_up or reset.
int QtListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

// Checked against the live rows rather than count_, which may be behind: with count_ 10 and 4 rows
// left, row 7 gives an empty string instead of a read past the end.
QString QtListModel::row_text(int row) const {
    const ListData* l = list();
    if (!l || row < 0 || row >= static_cast<int>(l->rows.size())) return QString();
    return qs(l->rows[static_cast<std::size_t>(row)]);
}

QVariant QtListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count_) return QVariant();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return row_text(index.row());
        // Until set_row_size has been called there is no hint, and the view's delegate measures
        // rows itself.
        case Qt::SizeHintRole: return row_size_.isValid() ? QVariant(row_size_) : QVariant();
        default: return QVariant();
    }
}

// Brings count_ up to the live list by announcing the rows added at its end. A shorter list goes
// through reset, which calls back here with count_ at 0, so this cannot recurse further. A list
// with other text but the same number of rows goes unnoticed; that takes a reset.
void QtListModel::catch_up() {
    const ListData* l = list();
    const int now = l ? static_cast<int>(l->rows.size()) : 0;
    if (now < count_) {
        reset();
        return;
    }
    if (now == count_) return;
    for (int r = count_; r < now; ++r) {
        const std::size_t length = l->rows[static_cast<std::size_t>(r)].size();
        // Compares string lengths in bytes, which needs no font; the binding then measures just
        // this one row. Ties keep the earlier row: lengths 5, 9, 9 give row 1.
        if (widest_row_ < 0 || length > widest_length_) {
            widest_row_ = r;
            widest_length_ = length;
        }
    }
    beginInsertRows(QModelIndex(), count_, now - 1);
    count_ = now;
    endInsertRows();
}

// The views first see an empty model, then the present rows arrive as an ordinary insertion, which
// also finds the widest row afresh.
void QtListModel::reset() {
    beginResetModel();
    const ListData* l = list();
    count_ = 0;
    widest_row_ = -1;
    widest_length_ = 0;
    endResetModel();
    if (l && !l->rows.empty()) catch_up();
}

void QtListModel::set_row_size(QSize size) {
    if (size == row_size_) return;
    row_size_ = size;
    // Views cache their layout, so they must be told that the size hint is another one.
    if (count_ > 0) emit layoutChanged();
}

// --- header ---

namespace {

int text_margin(const QWidget* view) {
    return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

}  // namespace

// The accessible name leaves out blank lines and squeezes runs of blanks, which only serve to line
// up columns on the screen.
QtListHeader::QtListHeader(const std::vector<std::string>& lines, QListView* list, QWidget* parent)
    : QWidget(parent), list_(list) {
    QStringList spoken;
    for (const auto& l : lines) {
        lines_ << qs(l);
        if (!lines_.back().simplified().isEmpty()) spoken << lines_.back().simplified();
    }
    setAccessibleName(spoken.join("; "));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Two pixels above and two below the lines: 3 lines spaced 15 apart ask for 49. The height is
// binding through the Fixed policy, the width is only a wish.
QSize QtListHeader::sizeHint() const {
    const QFontMetrics fm(list_->font());
    return QSize(100, static_cast<int>(lines_.size()) * fm.lineSpacing() + 4);
}

void QtListHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(list_->font());
    const QFontMetrics fm(list_->font());
    // The rows start at the list's frame and item margin and move with its scroll bar.
    const int x = list_->frameWidth() + text_margin(list_) - list_->horizontalScrollBar()->value();
    // drawText takes the baseline, hence the ascent below the top margin.
    int y = 2 + fm.ascent();
    for (const auto& line : lines_) {
        p.drawText(x, y, line);
        y += fm.lineSpacing();
    }
}

// --- binding ---

QtListBinding::QtListBinding(WindowSystem& system, HWND dlg, int id, QListView* view, QtListHeader* header)
    : QObject(view),
      system_(system),
      dlg_(dlg),
      id_(id),
      model_(new QtListModel(system, dlg, id, this)),
      view_(view),
      header_(header) {
    // Must come before connect_view: setting a model gives the view a new selection model, and
    // connections to the old one would hear nothing.
    view->setModel(model_);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling by item makes the scroll bar's value a row number, so it can be exchanged directly
    // with the window system's top row.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->installEventFilter(this);
    connect_view();
}

QtListBinding::QtListBinding(WindowSystem& system, HWND dlg, int id, QComboBox* combo)
    : QObject(combo),
      system_(system),
      dlg_(dlg),
      id_(id),
      model_(new QtListModel(system, dlg, id, this)),
      combo_(combo) {
    combo->setModel(model_);
    if (auto* popup = qobject_cast<QListView*>(combo->view())) popup->setUniformItemSizes(true);
    combo->setCurrentIndex(-1);
    // Every change of the chosen line, whoever made it (the list, the arrow keys, the wheel,
    // an assistive tool); the window system's own choices and the line a combo picks by
    // itself when rows arrive are no news.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int row) {
        const Control* c = control();
        if (applying_ || row < 0 || !c || row == c->list.sel) return;
        // When the choice is refused, the box goes back to the row the window system holds.
        if (!system_.select_row(dlg_, id_, row)) apply_state();
    });
}

void QtListBinding::connect_view() {
    // A selected row is the person's choice. Not the current row: a list taking the focus
    // makes its first row current without selecting it.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) {
                if (applying_ || selected.indexes().isEmpty()) return;
                // Noted before the call, so that an apply_state during it does not take the same
                // row for a new selection.
                shown_sel_ = selected.indexes().first().row();
                system_.select_row(dlg_, id_, shown_sel_);
            });
    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) system_.double_click_row(dlg_, id_, index.row());
    });
    QScrollBar* bar = view_->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this](int top) {
        if (!view_->isVisible()) return;
        shown_top_ = top;
        // Reported also for scrolling done by apply_top, so the window system learns where
        // following the selection led.
        system_.scrolled_to(dlg_, id_, top);
        if (!applying_) follow_selection_ = false;  // the user scrolled away
    });
    // A scroll bar clamps its value to its range. If row 50 is wanted while the maximum is still
    // 0, it stays at 0, and is set once the layout has widened the range.
    connect(bar, &QScrollBar::rangeChanged, this, [this](int, int) { apply_top(); });
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int) {
        if (header_) header_->update();
    });
}

const Control* QtListBinding::control() const { return system_.control(dlg_, id_); }

bool QtListBinding::eventFilter(QObject* watched, QEvent* event) {
    // The event first: the view is compared only when shown, never while it is being
    // destroyed (when it is no QListView any more).
    if (event->type() == QEvent::Show && watched == view_) apply_top();
    return QObject::eventFilter(watched, event);
}

void QtListBinding::rows_added() {
    applying_ = true;
    model_->catch_up();
    applying_ = false;
    update_row_size();
    // A combo box picks its first row by itself when rows arrive; the window system decides.
    if (combo_) apply_state();
}

void QtListBinding::reset() {
    applying_ = true;
    model_->reset();
    applying_ = false;
    shown_sel_ = -1;
    shown_top_ = 0;
    follow_selection_ = false;
    update_row_size();
    if (!combo_) return;
    applying_ = true;
    combo_->setCurrentIndex(-1);
    applying_ = false;
}

// Does nothing for a combo box, which has no view_ here.
void QtListBinding::update_row_size() {
    if (!view_) return;
    const Control* c = control();
    if (!c) return;
    const QFontMetrics fm(view_->font());
    // Measuring text is slow: only a new widest row or another font is measured again.
    if (model_->widest_row() != measured_row_ || view_->font() != measured_font_) {
        measured_row_ = model_->widest_row();
        measured_font_ = view_->font();
        measured_width_ = measured_row_ >= 0 ? fm.horizontalAdvance(model_->row_text(measured_row_)) : 0;
    }
    // The extent is a lower limit: with extent 200 and margin 3, text 180 wide needs 188 and gets
    // 200, text 210 wide gets 218.
    const int width = std::max(c->list.extent, measured_width_ + 2 * text_margin(view_) + 2);
    model_->set_row_size(QSize(width, fm.lineSpacing() + 2));
}

// Carries the window system's rows, selection and top row over to the widget. applying_ is set
// meanwhile, so the widget's signals are not sent back as the person's choices.
void QtListBinding::apply_state() {
    const Control* c = control();
    if (!c) return;
    applying_ = true;
    model_->catch_up();
    if (combo_) {
        if (combo_->currentIndex() != c->list.sel) combo_->setCurrentIndex(c->list.sel);
        applying_ = false;
        return;
    }
    update_row_size();
    const int current = view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
    // Both are compared, since the view's current row can move without a selection, as when it
    // takes the focus.
    if (c->list.sel != shown_sel_ || c->list.sel != current) {
        shown_sel_ = c->list.sel;
        if (c->list.sel >= 0) {
            view_->selectionModel()->setCurrentIndex(model_->index(c->list.sel), QItemSelectionModel::ClearAndSelect);
            follow_selection_ = true;
        } else {
            view_->selectionModel()->clear();
        }
    }
    // A top row other than the last one seen was set on purpose and wins over keeping the
    // selection in sight.
    if (c->list.top != shown_top_) {
        follow_selection_ = false;
        shown_top_ = c->list.top;
    }
    applying_ = false;
    apply_top();
}

// Either scrolls just far enough to show the selected row or puts the wanted row on top. A hidden
// view is left alone; the Show event brings it here again.
void QtListBinding::apply_top() {
    const Control* c = control();
    if (!view_ || !c || !view_->isVisible()) return;
    applying_ = true;
    if (follow_selection_ && c->list.sel >= 0)
        view_->scrollTo(model_->index(c->list.sel));
    else
        view_->verticalScrollBar()->setValue(c->list.top);
    applying_ = false;
}

QFont fixed_pitch_font() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // QFontInfo tells of the font really found, which may not be the fixed one asked for.
    if (QFontInfo(f).fixedPitch()) return f;
    // pointSize is -1 for a font sized in pixels; then 10 is used.
    QFont dejavu(QStringLiteral("DejaVu Sans Mono"), f.pointSize() > 0 ? f.pointSize() : 10);
    dejavu.setStyleHint(QFont::TypeWriter);
    dejavu.setFixedPitch(true);
    return dejavu;
}

void QtListBinding::apply_font(bool fixed) {
    QWidget* w = view_ ? static_cast<QWidget*>(view_) : static_cast<QWidget*>(combo_);
    if (!w || !fixed) return;
    w->setFont(fixed_pitch_font());
    if (header_) {
        // The header measures and draws with the list's font, so its height has to be asked for
        // again.
        header_->updateGeometry();
        header_->update();
    }
    update_row_size();
}

}  // namespace qm
