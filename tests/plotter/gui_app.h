#pragma once
// Fonts need a GUI application; one offscreen application serves every test of the program.
#include <QGuiApplication>
#include <cstdlib>

namespace qm::test {

inline void ensure_gui_app() {
    static int argc = 1;
    static char name[] = "plotter_tests";
    static char* argv[] = {name, nullptr};
    // Kept until the program ends: Qt's own caches outlive the tests.
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

}  // namespace qm::test
