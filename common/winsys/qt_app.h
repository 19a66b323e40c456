#pragma once
// The Qt application of a program, started one way by the programs, their command-line
// modes, the tests and the benches. Qt takes the C library's numeric locale from the
// environment when it starts; it goes back to "C" at once, since every text and file
// of ours is written and read with "." for the decimal point.
#include <QCoreApplication>
#include <memory>

namespace qm {

enum class QtAppKind {
    Windows,  // a QApplication: windows and dialogs
    Drawing,  // a QGuiApplication: fonts, pictures and printers, no dialogs
};

// Starts the program's application unless one runs already. Returns the one it
// started, for the caller to keep while Qt is in use, or nullptr when one ran already.
// Qt takes its own options out of argc and argv, which must outlive the application.
[[nodiscard]] std::unique_ptr<QCoreApplication> ensure_qt_app(int& argc, char** argv,
                                                              QtAppKind kind = QtAppKind::Windows);

// A Drawing application for work without a display (printing from the command line,
// pictures): always offscreen, and Qt's own notes (a missing runtime directory, say)
// are kept off standard error.
[[nodiscard]] std::unique_ptr<QCoreApplication> ensure_offscreen_qt_app(int& argc, char** argv);

// One application for the whole of a test program or bench, offscreen unless the
// environment names a platform; kept until the program ends, as Qt's caches outlive
// the tests that fill them.
void ensure_lasting_qt_app(QtAppKind kind = QtAppKind::Windows);

}  // namespace qm
