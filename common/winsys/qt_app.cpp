/*
 * Creates the process's one Qt application, or does nothing when an instance exists. The offscreen
 * and lasting variants prepare the environment, then hand over to ensure_qt_app, which picks the
 * class and resets the numeric locale.
 */
#include "common/winsys/qt_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <clocale>
#include <cstdlib>

#include "common/winsys/qt_program_icon.h"

namespace qm {

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

std::unique_ptr<QCoreApplication> ensure_qt_app(int& argc, char** argv, QtAppKind kind) {
    if (QCoreApplication::instance()) return nullptr;
    std::unique_ptr<QCoreApplication> app;
    if (kind == QtAppKind::Windows) {
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setWindowIcon(program_icon());  // every window's, unless it has its own
    } else {
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    std::setlocale(LC_NUMERIC, "C");
    return app;
}

std::unique_ptr<QCoreApplication> ensure_offscreen_qt_app(int& argc, char** argv) {
    if (QCoreApplication::instance()) return nullptr;
    // The platform and the message handler must be set first, as constructing the application
    // reads the one and may already print through the other.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(quiet);
    return ensure_qt_app(argc, argv, QtAppKind::Drawing);
}

void ensure_lasting_qt_app(QtAppKind kind) {
    if (QCoreApplication::instance()) return;
    // Static, because Qt keeps referring to argc and argv while the application lives.
    static int argc = 1;
    static char name[] = "quillmoor";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ensure_qt_app(argc, argv, kind).release();  // never deleted
}

}  // namespace qm
