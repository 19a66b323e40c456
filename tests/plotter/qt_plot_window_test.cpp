/*
 * Drives the graph window through Qt's widgets and compares what it shows and writes with the plot
 * data. Each test resets the plotter's shared state, writes plotinf.tmp in a temporary directory
 * and only then calls plotter_start, after which the global plot holds the layout that the mouse
 * test reads. The export dialog blocks inside QAction::trigger, so each test queues its answer on
 * a zero timer first, and the dialog's own event loop runs it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "plot_file.h"
#include "plotter/graph_export.h"
#include "plotter/plot.h"
#include "plotter/plot_menu.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/qt_plot_export.h"
#include "qt_image_colours.h"
#include "support/run_program.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

TEST(PlotWindowQt, OpensOnTheScreenNamedByItsGraphAndTheValueBoxLeavesNoTrace) {
    ensure_lasting_qt_app();
    // The cast gives null both when there is no application and when a plain QCoreApplication or
    // QGuiApplication was made first, so the test stops before a widget is made.
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr)
        << "windows need a widget application, made before any other";
    reset_plotter_state();
    TempWorkingDir dir;
    write_plot_file("plotinf.tmp", {1, 12, 2});
    QtPlatform qt;
    const HWND h = plotter_start("1");
    ASSERT_NE(h, 0);
    // Runs the pending show and paint events, so that geometry and pictures are read from a
    // settled window.
    QApplication::processEvents();
    QWidget* client = qt.client_widget(h);
    ASSERT_NE(client, nullptr);
    QWidget* top = qt.window_widget(h);
    EXPECT_EQ(top->windowTitle(), "Quillgraph - NET WORTH");
    EXPECT_TRUE(top->screen()->availableGeometry().contains(top->frameGeometry()));
    EXPECT_EQ(qt.menu_action(h, IDM_PRINT)->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(qt.menu_action(h, IDM_EXIT)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    const Rect known = qt.GetClientRect(h);
    EXPECT_EQ(QSize(known.right, known.bottom), client->size());

    // Taken before the button is pressed, since the later comparisons need a picture without the
    // value box.
    const QImage shown = client->grab().toImage();
    EXPECT_TRUE(has_colour(shown, lpColor[1]));  // series 0, the net worth

    // Window y grows downward, so taking 20 from plot.yo moves up from it.
    const int x = plot.xo + 20, y = plot.yo - 20;
    ASSERT_TRUE(qt.mouse(h, WM_MOUSEMOVE, x, y));
    ASSERT_TRUE(qt.mouse(h, WM_LBUTTONDOWN, x, y));
    ASSERT_EQ(plot.am_on, 1);
    EXPECT_NE(client->grab().toImage(), shown);
    ASSERT_TRUE(qt.mouse(h, WM_LBUTTONUP, x, y));
    // QImage compares every pixel, so one left over from the box fails here.
    EXPECT_EQ(client->grab().toImage(), shown);
    EXPECT_EQ(qt.GetCapture(), 0);
}

// The graph window of a plot file of 12 points and 2 accounts, with pictures written as
// the program writes them.
struct QtAppFirst {
    // The work is done in a base class because base classes are constructed before a derived
    // class's members.
    QtAppFirst() { ensure_lasting_qt_app(); }
};

// The application from QtAppFirst is up before the qt member is built. Members are destroyed in
// reverse order, so dir goes last, after the platform and the picture writer.
class PlotWindowExportQt : public ::testing::Test, private QtAppFirst {
protected:
    // A fatal failure here makes the framework skip the test body, so the tests can use h without
    // checking it again.
    void SetUp() override {
        reset_plotter_state();
        write_plot_file("plotinf.tmp", {1, 12, 2});
        h = plotter_start("1");
        ASSERT_NE(h, 0);
        QApplication::processEvents();
    }

    TempWorkingDir dir;
    QtPlatform qt;
    const PictureWriterInstall pictures{write_plot_picture};
    HWND h = 0;
};

// Export through the menu: Qt's save dialog takes the name, the picture is the window's
// graph at its size, and the CSV its series.
TEST_F(PlotWindowExportQt, ExportWritesThePictureAndTheSeriesChosenInTheSaveDialog) {
    const Rect client = qt.GetClientRect(h);
    for (const char* name : {"graph.png", "series.csv"}) {
        const QString path = QDir::current().filePath(name);
        // Must be queued before trigger(), which does not return until the dialog closes.
        QTimer::singleShot(0, qApp, [path] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                if (!dialog || !dialog->isVisible()) continue;
                dialog->selectFile(path);
                // QFileDialog::accept is protected. Through the public QDialog::accept the virtual
                // call still reaches it.
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        QAction* item = qt.menu_action(h, IDM_EXPORT);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), "&Export...");
        EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        item->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(QFile::exists(path)) << name;
    }
    const QImage picture("graph.png");
    EXPECT_EQ(picture.size(), QSize(client.right, client.bottom));
    EXPECT_TRUE(has_colour(picture, lpColor[1]));  // series 0, the net worth
    // rfind with position 0 looks only at the start, so this checks the prefix and leaves later
    // columns open.
    EXPECT_EQ(read_file("series.csv").rfind("Age,Net Worth,Investment Accounts,", 0), 0u);
}

// Closed dialogs can still be among the top-level widgets, so hidden ones are passed over. Returns
// null when none is up.
QFileDialog* shown_file_dialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

// A person at the export dialog: the graph window waits while it is up, the dialog itself
// takes keys and clicks. The name is typed into its field and Save clicked; a second
// time Escape leaves it, and nothing is written.
TEST_F(PlotWindowExportQt, TheExportDialogTakesThePersonsKeysAndClicks) {
    QAction* item = qt.menu_action(h, IDM_EXPORT);
    ASSERT_NE(item, nullptr);

    // All flags start false, so a timer that never found a dialog shows up as a failed check on
    // dialog.
    struct Seen {
        bool dialog = false, enabled = false, owner_waits = false, typed = false, stuck = false;
    };
    // Runs inside the dialog's event loop and only records what it sees; the checks follow once
    // trigger() has returned. With save false, or with no name field found, it presses Escape.
    auto person = [&](Seen& seen, bool save) {
        QFileDialog* dialog = shown_file_dialog();
        seen.dialog = dialog != nullptr;
        if (!dialog) return;
        seen.enabled = dialog->isEnabled();
        seen.owner_waits = !qt.window_widget(h)->isEnabled();
        // The object names are those of Qt's own dialog widgets, so a native system dialog would
        // have no such children.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (save && name) {
            name->setFocus();
            // Selects any name already in the field, so that the typed one replaces it and is not
            // added to it.
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, "typed.png");
            seen.typed = name->text() == "typed.png";
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
            if (ok) QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
        // A dialog that took nothing would wait for ever: the test closes it and says so.
        if (dialog->isVisible()) {
            seen.stuck = true;
            dialog->reject();
        }
    };

    Seen saved;
    QTimer::singleShot(0, qApp, [&] { person(saved, true); });
    item->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(saved.dialog);
    EXPECT_TRUE(saved.enabled);
    EXPECT_TRUE(saved.owner_waits);
    EXPECT_TRUE(saved.typed);
    EXPECT_FALSE(saved.stuck);
    EXPECT_TRUE(QFile::exists("typed.png"));
    EXPECT_TRUE(qt.window_widget(h)->isEnabled());

    Seen escaped;
    QTimer::singleShot(0, qApp, [&] { person(escaped, false); });
    item->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(escaped.dialog);
    EXPECT_FALSE(escaped.stuck);
    // The picture saved in the first round is still there, so a list of exactly that one name
    // shows that Escape added none.
    EXPECT_EQ(QDir::current().entryList({"*.png"}, QDir::Files), QStringList{"typed.png"});
    EXPECT_TRUE(qt.window_widget(h)->isEnabled());
}

}  // namespace
}  // namespace qm::test
