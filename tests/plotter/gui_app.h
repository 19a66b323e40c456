#pragma once
// Fonts need a GUI application, windows a widget one; one offscreen application serves every
// test of the program.
#include <QApplication>
#include <clocale>
#include <cstdlib>

namespace qm::test {

inline void ensure_gui_app() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "plotter_tests";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(argc, argv);     // kept until the program ends: Qt's own caches outlive the tests
    std::setlocale(LC_NUMERIC, "C");  // as the programs do: Qt takes the locale from the environment
}

}  // namespace qm::test
