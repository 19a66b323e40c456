// The help window: the manual's pages from the resource, a contents button, back and
// forward, and a search over the pages' text.
#include "common/winsys/qt_help_viewer.h"
#include "common/winsys/qt_window.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace qm {

namespace {

const QString MANUAL = QStringLiteral(":/manual/");
constexpr int PREFERRED_WIDTH = 560;
constexpr int NARROWEST = 320;  // narrower than this the window goes over the asker instead
constexpr int HEIGHT = 520;
constexpr int GAP = 8;

QPushButton* button(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    // The '&' only marks the shortcut letter, so a screen reader is given "Contents" for
    // "&Contents".
    b->setAccessibleName(QString(text).remove('&'));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

const QString QtHelpViewer::CONTENTS = QStringLiteral("index.html");

QtHelpViewer::QtHelpViewer() : text_(new QTextBrowser(this)), search_(new QLineEdit(this)), found_(new QListWidget(this)) {
    setAccessibleName(tr("Help"));
    // Every page is read once, here, and kept as plain text, so that a search neither touches the
    // resource again nor matches words inside HTML tags.
    for (const QString& file : QDir(MANUAL).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        QFile f(MANUAL + file);
        f.open(QIODevice::ReadOnly);
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(f.readAll()));
        pages_.push_back({file, doc.metaInformation(QTextDocument::DocumentTitle), doc.toPlainText()});
    }
    // pages_with and search walk pages_ as it stands, so this sort is what puts their results in
    // title order.
    std::sort(pages_.begin(), pages_.end(), [](const Page& a, const Page& b) { return a.title < b.title; });

    text_->setAccessibleName(tr("Help topic"));
    text_->setOpenLinks(true);
    // Lets a bare name such as "index.html", from open or from a link in a page, resolve inside
    // the manual.
    text_->setSearchPaths({MANUAL});
    connect(text_, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(tr("%1 - Quillmoor Help").arg(title())); });

    auto* contents = button(tr("&Contents"), this);
    auto* back = button(tr("&Back"), this);
    auto* forward = button(tr("&Forward"), this);
    auto* close = button(tr("C&lose"), this);
    connect(contents, &QPushButton::clicked, this, [this] { open(CONTENTS); });
    connect(back, &QPushButton::clicked, text_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, text_, &QTextBrowser::forward);
    connect(text_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(text_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    // Hiding keeps the widget with its page and its back and forward history for the next
    // show_page.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto* label = new QLabel(tr("&Search:"), this);
    label->setBuddy(search_);
    search_->setAccessibleName(tr("Search"));
    search_->setClearButtonEnabled(true);
    found_->setAccessibleName(tr("Pages found"));
    found_->setMaximumHeight(110);
    found_->hide();
    connect(search_, &QLineEdit::textChanged, this, &QtHelpViewer::search);
    // item(0) is null while the list is empty; open_found takes that as nothing to open.
    connect(search_, &QLineEdit::returnPressed, this, [this] { open_found(found_->item(0)); });
    connect(found_, &QListWidget::itemActivated, this, &QtHelpViewer::open_found);

    auto* bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addSpacing(12);
    bar->addWidget(label);
    bar->addWidget(search_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(found_);
    layout->addWidget(text_, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    // The browser's signals report only later changes, so the state before any page was visited is
    // set by hand.
    back->setEnabled(false);
    forward->setEnabled(false);
    resize(PREFERRED_WIDTH, HEIGHT);
}

void QtHelpViewer::open(const QString& file) {
    // The name must match exactly; one with an anchor, such as "a.html#part", counts as unknown
    // and leads to the contents.
    const bool known = std::any_of(pages_.begin(), pages_.end(), [&](const Page& p) { return p.file == file; });
    text_->setSource(QUrl(known ? file : CONTENTS));
}

void QtHelpViewer::open_found(QListWidgetItem* item) {
    // The "No page holds these words." row carries no flags, so activating it or pressing Enter on
    // it stops here.
    if (!item || !(item->flags() & Qt::ItemIsEnabled)) return;
    open(item->data(Qt::UserRole).toString());
    const QStringList words = search_->text().split(' ', Qt::SkipEmptyParts);
    if (!words.isEmpty()) text_->find(words.first());  // shows where the page says it
}

void QtHelpViewer::show_page(const QString& page, QWidget* asker) {
    open(page);
    if (!isVisible() && !placed_by_user_) place_beside(asker);
    stay_above(asker);
    show();
    raise();
    activateWindow();
}

// Above the window that asked, also a modal one that covers the rest of the program (a
// window manager keeps it there; raising alone may not be allowed). The window manager
// learns the change when the window is shown, so an open help window is shown again.
void QtHelpViewer::stay_above(QWidget* asker) {
    if (!asker) return;
    asker->winId();
    winId();
    QWindow* above = asker->windowHandle();
    if (!above || !windowHandle() || windowHandle()->transientParent() == above) return;
    const bool shown = isVisible();
    if (shown) hide();
    windowHandle()->setTransientParent(above);
    if (shown) show();
}

QString QtHelpViewer::page() const { return text_->source().fileName(); }

QString QtHelpViewer::title() const { return text_->documentTitle(); }

QString QtHelpViewer::text() const { return text_->toPlainText(); }

QStringList QtHelpViewer::pages_with(const QString& words) const {
    const QStringList wanted = words.split(' ', Qt::SkipEmptyParts);
    QStringList titles;
    // Without this, all_of over no words would be true and blank input would list the whole
    // manual.
    if (wanted.isEmpty()) return titles;
    // Words match as parts of longer ones and in any order: "print" finds a page that says
    // "Printer".
    for (const Page& p : pages_)
        if (std::all_of(wanted.begin(), wanted.end(), [&](const QString& w) { return p.text.contains(w, Qt::CaseInsensitive); }))
            titles << p.title;
    return titles;
}

void QtHelpViewer::search(const QString& words) {
    found_->clear();
    const QStringList titles = pages_with(words);
    for (const Page& p : pages_) {
        if (!titles.contains(p.title)) continue;
        auto* item = new QListWidgetItem(p.title, found_);
        // The row carries the file name, since open_found needs that and not the title it
        // displays.
        item->setData(Qt::UserRole, p.file);
    }
    // Blank input is not a failed search: it gets no message, and the line below hides the list.
    if (!words.trimmed().isEmpty() && titles.isEmpty())
        (new QListWidgetItem(tr("No page holds these words."), found_))->setFlags(Qt::NoItemFlags);
    found_->setVisible(!words.trimmed().isEmpty());
}

void QtHelpViewer::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Beside the window that asked, on the side with room, so that the help does not hide
// the dialog it explains; narrower where the screen leaves less room. The sizes are of
// its frame, the window manager's border and title included.
void QtHelpViewer::place_beside(QWidget* asker) {
    if (!asker || !asker->isVisible()) return;
    const QRect a = asker->frameGeometry();
    const QRect screen = asker->screen()->availableGeometry();
    const QMargins m = frame_margins(this);
    const int right_room = screen.right() - a.right() - GAP;
    const int left_room = a.left() - screen.left() - GAP;
    const bool right = right_room >= left_room;
    const int room = std::max(right_room, left_room);
    const int width = room >= NARROWEST ? std::min(PREFERRED_WIDTH, room) : std::min(PREFERRED_WIDTH, screen.width());
    const int height = std::min(HEIGHT, screen.height());
    resize(QSize(width, height).shrunkBy(m));
    const int x = right ? std::min(a.right() + 1 + GAP, screen.right() + 1 - width) : std::max(a.left() - GAP - width, screen.left());
    const int y = std::clamp(a.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - height));
    place_frame(this, QPoint(x, y));
}

// What the window system moves or sizes while it is up, the person did.
void QtHelpViewer::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (isVisible() && e->spontaneous()) placed_by_user_ = true;
}

void QtHelpViewer::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (isVisible() && e->spontaneous()) placed_by_user_ = true;
}

void QtHelpViewer::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    keep_on_screen(this);
}

}  // namespace qm
