// The planner started on a scenario named on its command line, offscreen through the Qt
// back end: a file that is no scenario is refused with the Open's own message box, and
// the window goes on with the last scenario.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "planner/model/state.h"
#include "planner/shell/finance.h"
#include "support/run_program.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class PlannerStart : public test::CleanState {
protected:
    PlannerStart() { ensure_lasting_qt_app(); }
    test::TempWorkingDir dir;
};

TEST_F(PlannerStart, AFileThatIsNoScenarioGetsTheOpensMessageBoxAndTheLastScenarioStays) {
    const char* src = std::getenv("QM_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
    fs::copy_file(fs::path(src) / "examples/retirement.ret", "plan.ret");
    std::ofstream("finance.dat") << "plan.ret\n";
    std::ofstream("notes.ret") << "a shopping list\n";

    QtPlatform ws;
    QStringList seen;  // each message box as "caption: text"
    QTimer person;     // reads each message box that comes up and presses its OK
    QObject::connect(&person, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            seen << box->windowTitle() + ": " + box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    person.start(10);
    planner.start_scenario = "notes.ret";
    const HWND main = InitVazaru();
    person.stop();
    ASSERT_NE(main, 0);
    ASSERT_EQ(seen.size(), 1) << seen.join("\n").toStdString();
    EXPECT_TRUE(seen[0].startsWith("FILE ERROR: notes.ret is not a Quillmoor scenario")) << seen[0].toStdString();
    EXPECT_EQ(ws.window_widget(main)->windowTitle(), "Quillmoor - plan.ret");
    ws.DestroyWindow(main);
    EXPECT_EQ(test::read_file("finance.dat").rfind("plan.ret\n", 0), 0u);
}

}  // namespace
}  // namespace qm
