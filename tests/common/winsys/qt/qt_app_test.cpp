#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

#include "common/winsys/qt_app.h"

namespace qm::test {
namespace {

// A program has one application: whoever asks later gets none of their own.
TEST(QtApp, AProgramKeepsTheApplicationItStartedFirst) {
    ensure_lasting_qt_app();
    QCoreApplication* const app = QCoreApplication::instance();
    ASSERT_NE(qobject_cast<QApplication*>(app), nullptr);
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");

    int argc = 1;
    char name[] = "second";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(ensure_qt_app(argc, argv), nullptr);
    EXPECT_EQ(ensure_offscreen_qt_app(argc, argv), nullptr);
    ensure_lasting_qt_app(QtAppKind::Drawing);
    EXPECT_EQ(QCoreApplication::instance(), app);
}

}  // namespace
}  // namespace qm::test
