// The help window of the Qt back end: the manual's page of a request beside the window
// that asked, its links, its search and Escape; F1; the manual in the resource.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBrowser>

#include "common/winsys/qt/help_window_user.h"
#include "common/winsys/qt/qt_test_app.h"
#include "common/winsys/qt_help_viewer.h"

namespace qm::test {
namespace {

// Asks for help the way a program or a person does and checks which page of the manual the help
// window shows, and where. A press of HELP, or F1, becomes a command; the dialog's procedure
// answers it with WinHelp(), and the topic function, if one is set, turns that request into a page
// name. The fixture supplies a dialog that asks and waits until the viewer is on screen. The last
// test needs no window: it compares the manual's source directory with the copy built into the
// program and follows the links between its pages.
constexpr int kHelp = 103;
constexpr int kContents = 104;

// Reads resource paths (":/...") and ordinary files alike. A file that cannot be opened gives an
// empty string, the same as an empty file.
QString resource_text(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The links of a page of the manual, as written in it.
QStringList links_of(const QString& html) {
    QStringList out;
    // The raw string needs its own delimiter because the pattern contains a closing parenthesis
    // followed by a quote, which would end a plain one. Only links in double quotes match, and a
    // "#section" part stays in the result.
    const QRegularExpression href(QStringLiteral(R"re(href="([^"]*)")re"));
    for (auto m = href.globalMatch(html); m.hasNext();) out << m.next().captured(1);
    return out;
}

class QtHelpTest : public QtWsTest {
protected:
    // Opens a small dialog at the top left corner, which leaves room on the screen for the help
    // beside it. Its HELP button is also its help command, so F1 and the button take the same
    // path.
    HWND asker() {
        DialogTemplate t = dialog("editaccounts", {control(kHelp, ControlKind::Button, "&HELP")});
        t.help_command = kHelp;
        const HWND h =
            ws.CreateDialog(t, 0, log.proc("editaccounts", [this](HWND, unsigned m, std::intptr_t w, std::intptr_t) {
                // Reads the member dlg when the button is pressed, not when the dialog is created.
                // There is one dlg for the fixture, holding the latest dialog, so a test with two
                // askers must press the first one's button before it opens the second.
                if (m == WM_COMMAND && w == kHelp) ws.WinHelp(dlg, "./finance.hlp", HELP_CONTEXT, 513);
                return 0;
            }));
        dlg = h;
        ws.ShowWindow(h, SW_SHOWNORMAL);
        QWidget* w = shown(h);
        w->resize(300, 240);
        w->move(0, 0);
        return h;
    }
    QtHelpViewer* viewer() {
        QtHelpViewer* v = ws.help_viewer();
        if (v) {
            // EXPECT and not ASSERT, because ASSERT can be used only in functions that return
            // nothing.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(v));
        }
        return v;
    }
    HWND dlg = 0;
};

TEST_F(QtHelpTest, TheRequestsPageOpensBesideTheWindowThatAskedAndEscapeClosesIt) {
    // Data 513, which the HELP button sends, leads to the page on editing accounts; the HELP_INDEX
    // request further down sends 0 and gets the index.
    ws.set_help_topics([](const HelpRequest& r) { return r.data == 513 ? "edit-accounts.html" : "index.html"; });
    const HWND h = asker();
    ASSERT_TRUE(ws.press(h, kHelp));
    QtHelpViewer* v = viewer();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->page(), "edit-accounts.html");
    EXPECT_EQ(v->title(), "Edit Accounts");
    EXPECT_TRUE(v->windowTitle().contains("Edit Accounts")) << v->windowTitle().toStdString();
    EXPECT_TRUE(v->text().contains("Sort by withdrawal order"));
    EXPECT_FALSE(v->frameGeometry().intersects(ws.window_widget(h)->frameGeometry()))
        << "the help does not cover the dialog it explains";

    QTest::keyClick(v, Qt::Key_Escape);
    EXPECT_FALSE(v->isVisible());
    ws.WinHelp(h, "./finance.hlp", HELP_INDEX, 0);
    // Escape only hid the window: the same viewer object comes back for the next request, and the
    // pointer v stays good.
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->page(), QtHelpViewer::CONTENTS);
    ws.WinHelp(h, "./finance.hlp", HELP_QUIT, 0);
    EXPECT_FALSE(v->isVisible());
}

// The help stays above the window that asked, also when it was open already behind a
// dialog that asked later (a modal schedule over the dialog that opened it).
TEST_F(QtHelpTest, TheHelpStaysAboveTheWindowThatAskedLast) {
    ws.set_help_topics([](const HelpRequest&) { return "index.html"; });
    const HWND first = asker();
    ASSERT_TRUE(ws.press(first, kHelp));
    QtHelpViewer* v = viewer();
    ASSERT_TRUE(v && v->windowHandle());
    // A transient window is kept above its parent, so the parent shows which window the help
    // stands over. The second request must move this link while the viewer stays open.
    EXPECT_EQ(v->windowHandle()->transientParent(), ws.window_widget(first)->windowHandle());
    const HWND second = asker();
    ASSERT_TRUE(ws.press(second, kHelp));
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowHandle()->transientParent(), ws.window_widget(second)->windowHandle());
}

TEST_F(QtHelpTest, ALinkLeadsToItsPageAndTheSearchFindsPagesByTheirWords) {
    ws.set_help_topics([](const HelpRequest&) { return "edit-accounts.html"; });
    ws.WinHelp(asker(), "./finance.hlp", HELP_CONTEXT, 513);
    QtHelpViewer* v = viewer();
    ASSERT_TRUE(v);
    ASSERT_TRUE(follow_link(v, "account-information.html"));
    EXPECT_EQ(v->page(), "account-information.html");
    EXPECT_EQ(v->title(), "Account Information");
    EXPECT_TRUE(v->windowTitle().contains("Account Information"));

    v->search_field()->setFocus();
    QTest::keyClicks(v->search_field(), "amortisation schedule");
    // The results appear while typing, before Return is pressed.
    EXPECT_TRUE(v->found_pages()->isVisible());
    QStringList found;
    for (int i = 0; i < v->found_pages()->count(); ++i) found << v->found_pages()->item(i)->text();
    EXPECT_TRUE(found.contains("The calculators")) << found.join(", ").toStdString();
    EXPECT_FALSE(found.contains("Withdrawal"));
    QTest::keyClick(v->search_field(), Qt::Key_Return);  // the first page found
    EXPECT_EQ(v->title(), found.first());
    EXPECT_TRUE(v->browser()->textCursor().hasSelection()) << "the page opens where it says the word";

    v->search_field()->clear();
    QTest::keyClicks(v->search_field(), "zyxwvu");
    // A search without a hit still fills one row, so the count alone does not tell a hit from
    // none; the row's disabled state does.
    ASSERT_EQ(v->found_pages()->count(), 1);
    EXPECT_FALSE(v->found_pages()->item(0)->flags() & Qt::ItemIsEnabled) << "only a note that nothing holds it";
}

TEST_F(QtHelpTest, WithoutATableOfTopicsAHelpFileShowsThePageNamedLikeIt) {
    // No topic function is set and no window asks (handle 0). The page name is then the help
    // file's name without its directory and extension: "./quillgraph.hlp" gives "quillgraph.html".
    ws.WinHelp(0, "./quillgraph.hlp", HELP_INDEX, 0);
    QtHelpViewer* v = viewer();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->page(), "quillgraph.html");
    EXPECT_EQ(v->title(), "The graphs (Quillgraph)");
    ws.WinHelp(0, "./nothing.hlp", HELP_INDEX, 0);
    EXPECT_EQ(v->page(), QtHelpViewer::CONTENTS) << "a page the manual does not have shows the contents";
}

// F1 in a dialog presses its HELP button; in a window without help, or in the main
// window, it gives the main window's help command.
TEST_F(QtHelpTest, F1GivesTheHelpOfTheWindowInFrontElseTheMainWindows) {
    WindowTemplate t;
    t.class_name = "Vazaru";
    t.help_command = kContents;
    t.menu = {{"&Help", {{"&Table Of Contents", kContents}}}};
    const HWND main = ws.CreateWindow(t, log.proc("main"));
    ws.ShowWindow(main, SW_SHOWNORMAL);
    shown(main);
    const HWND h = asker();
    const HWND plain =
        ws.CreateDialog(dialog("account", {control(101, ControlKind::Button, "&OK")}), 0, log.proc("account"));
    ws.ShowWindow(plain, SW_SHOWNORMAL);
    shown(plain);

    QTest::keyClick(ws.window_widget(h), Qt::Key_F1);
    EXPECT_TRUE(log.has("editaccounts:COMMAND,103,0"));
    // The key goes to the button inside the dialog, not to the dialog itself, so F1 must work
    // wherever the focus is. This dialog has no help command, so the main window gets its own,
    // 104.
    QTest::keyClick(ws.control_widget(plain, 101), Qt::Key_F1);
    QTest::keyClick(ws.window_widget(main), Qt::Key_F1);
    // One from the plain dialog and one from the main window; the F1 in the first dialog must not
    // add a third.
    EXPECT_EQ(log.count("main:COMMAND,104,0"), 2);
    EXPECT_FALSE(log.has("account:KEYDOWN")) << "F1 is the help's, no window's key";
}

TEST(Manual, EveryFileIsInTheResourceAndEveryLinkLeadsToAPageOfIt) {
    // The directory comes from the environment variable QM_SOURCE_DIR; if that does not lead to
    // the manual, the next check ends the test.
    const QDir docs(QString::fromLocal8Bit(qgetenv("QM_SOURCE_DIR")) + "/docs/manual");
    ASSERT_TRUE(docs.exists());
    QStringList pages;
    for (const QString& file : docs.entryList(QDir::Files)) {
        EXPECT_EQ(resource_text(":/manual/" + file), resource_text(docs.filePath(file))) << file.toStdString();
        pages << file;
    }
    // Keeps the loops below from passing on a nearly empty directory.
    ASSERT_GE(pages.size(), 20);
    for (const QString& page : pages) {
        const QString html = resource_text(":/manual/" + page);
        // Each file in the directory is treated as a page, so adding one without a title, such as
        // a picture, fails here.
        EXPECT_TRUE(html.contains("<title>")) << page.toStdString();
        for (const QString& link : links_of(html)) {
            // Drops the section: "loans.html#rates" is looked up as "loans.html".
            const QString target = link.section('#', 0, 0);
            EXPECT_TRUE(QFile::exists(":/manual/" + target))
                << page.toStdString() << " links to " << link.toStdString();
        }
    }
    const QStringList listed = links_of(resource_text(":/manual/index.html"));
    for (const QString& page : pages) {
        // The index need not list itself. Links are compared as written, so a page that the index
        // links only with a "#section" does not count as listed.
        if (page != "index.html") {
            EXPECT_TRUE(listed.contains(page)) << "the contents list " << page.toStdString();
        }
    }
}

}  // namespace
}  // namespace qm::test
