#pragma once
// The help viewer of the Qt back end: one window that shows the short topic a help
// request asks for, in place of the help file.
#include <QWidget>

class QLabel;
class QTextBrowser;

namespace qm {

class QtHelpViewer : public QWidget {
    Q_OBJECT
public:
    QtHelpViewer();
    void show_topic(const QString& file, const QString& text);
    QString text() const;

private:
    QTextBrowser* text_;
};

}  // namespace qm
