#pragma once
// A list or combo box of the Qt back end: a model that reads the rows straight from the
// window system (tens of thousands of rows, no widget item per row), an optional column
// header that scrolls sideways with the rows, and the binding that keeps the view and the
// window system in step in both directions.
#include <QAbstractListModel>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include "common/winsys/ws_model.h"

class QComboBox;
class QListView;

namespace qm {

// The system's fixed-pitch font where it really is one; otherwise DejaVu Sans Mono, which
// the project installs, so that rows laid out in columns line up.
QFont fixed_pitch_font();

class QtListModel : public QAbstractListModel {
    Q_OBJECT
public:
    QtListModel(const WindowSystem& system, HWND dlg, int id, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void catch_up();  // announces the rows added since the last call
    void reset();     // the list was emptied
    void set_row_size(QSize size);
    int widest_row() const { return widest_row_; }
    QString row_text(int row) const;

private:
    const ListData* list() const;
    const WindowSystem& system_;
    HWND dlg_;
    int id_;
    int count_ = 0;  // rows the views know of
    int widest_row_ = -1;
    std::size_t widest_length_ = 0;
    QSize row_size_;
};

// Lines of column titles above a list, in the list's font, moved sideways with its rows.
class QtListHeader : public QWidget {
    Q_OBJECT
public:
    QtListHeader(const std::vector<std::string>& lines, QListView* list, QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList lines_;
    QListView* list_;
};

class QtListBinding : public QObject {
    Q_OBJECT
public:
    // For a list box view (with its header, or none) or a combo box.
    QtListBinding(WindowSystem& system, HWND dlg, int id, QListView* view, QtListHeader* header);
    QtListBinding(WindowSystem& system, HWND dlg, int id, QComboBox* combo);

    QtListModel* model() const { return model_; }
    void rows_added();
    void reset();
    void apply_state();  // selection, top row and extent from the window system
    void apply_font(bool fixed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connect_view();
    void update_row_size();
    void apply_top();
    const Control* control() const;

    WindowSystem& system_;
    HWND dlg_;
    int id_;
    QtListModel* model_;
    QPointer<QListView> view_;
    QPointer<QComboBox> combo_;
    QPointer<QtListHeader> header_;
    int measured_row_ = -1;
    int measured_width_ = 0;
    QFont measured_font_;
    int shown_sel_ = -1;
    int shown_top_ = 0;
    bool follow_selection_ = false;  // a selection made while hidden is scrolled into view when shown
    bool applying_ = false;
};

}  // namespace qm
