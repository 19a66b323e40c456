#pragma once
// Fonts and the printer need a Qt application: one offscreen application serves every
// test of a test program that prints, unless the program has one already.
#include <QGuiApplication>
#include <clocale>
#include <cstdlib>

namespace qm::test {

inline void ensure_print_app() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "print_tests";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QGuiApplication(argc, argv);  // kept until the program ends: Qt's caches outlive the tests
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace qm::test
