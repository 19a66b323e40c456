// The help viewer window.
#include "common/winsys/qt_help_viewer.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace qm {

QtHelpViewer::QtHelpViewer() : text_(new QTextBrowser(this)) {
    setWindowTitle(tr("Help"));
    setAccessibleName(tr("Help"));
    text_->setAccessibleName(tr("Help topic"));
    auto* close = new QPushButton(tr("&Close"), this);
    close->setAccessibleName(tr("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(420, 300);
}

void QtHelpViewer::show_topic(const QString& file, const QString& text) {
    setWindowTitle(file.isEmpty() ? tr("Help") : tr("Help - %1").arg(file));
    text_->setPlainText(text);
    show();
    raise();
    activateWindow();
}

QString QtHelpViewer::text() const { return text_->toPlainText(); }

}  // namespace qm
