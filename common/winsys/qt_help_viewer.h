#pragma once
// The help window of the Qt back end: the manual, built into the program as the resource
// ":/manual", shown page by page as formatted text with working links, a button for the
// contents page and a search field that lists the pages holding every word typed. Its
// title names the page shown; Escape closes it; it opens beside the window that asked,
// wholly on the screen, or where the person last left it.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextBrowser;

namespace qm {

class QtHelpViewer : public QWidget {
    Q_OBJECT
public:
    static const QString CONTENTS;  // the contents page, "index.html"

    QtHelpViewer();
    // Shows the page (its file name in the manual; an unknown one shows the contents)
    // beside `asker`, the window that asked, when there is one.
    void show_page(const QString& page, QWidget* asker);

    QString page() const;   // the file name of the page shown
    QString title() const;  // the title of the page shown
    QString text() const;   // the page shown as plain text
    // The titles of the pages that hold every word of `words` (case ignored), in the
    // order of their titles; what the search field lists.
    QStringList pages_with(const QString& words) const;

    QTextBrowser* browser() const { return text_; }
    QLineEdit* search_field() const { return search_; }
    QListWidget* found_pages() const { return found_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct Page {
        QString file;
        QString title;
        QString text;  // plain, for the search
    };
    void open(const QString& file);
    void search(const QString& words);
    void open_found(QListWidgetItem* item);
    void place_beside(QWidget* asker);
    void stay_above(QWidget* asker);

    std::vector<Page> pages_;
    // The person moved or sized it: it opens again where they left it while the program runs.
    bool placed_by_user_ = false;
    QTextBrowser* text_;
    QLineEdit* search_;
    QListWidget* found_;
};

}  // namespace qm
