// The scenario view through the Qt back end, offscreen: its controls, the event lines in
// the fixed-pitch font under their header, no close box, and OK as the only way out.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../../results/schedule_test_scenario.h"
#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "planner/model/state.h"
#include "planner/shell/scenario_view.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

// Builds the scenario view on real Qt widgets for each test, then checks it from both sides: the
// widgets for what a person sees, the platform's handles and the planner's state for what the
// program recorded. Every test starts from the view SetUp opened on the small scenario. The
// application must exist before any widget, so it is ensured in a base class: bases are
// constructed before the fixture's members, the platform among them.
struct QtAppFirst {
    QtAppFirst() { ensure_lasting_qt_app(); }
};

class ScenarioViewQt : public test::CleanState, private QtAppFirst {
protected:
    // The destructor body runs before the members are destroyed, so events still queued are
    // handled while the platform exists.
    ~ScenarioViewQt() override { QCoreApplication::processEvents(); }

    void SetUp() override {
        test::write_small_scenario("small.ret");
        // A second request while a view is open returns 0, so a nonzero handle also shows that
        // this one is new. A failed ASSERT here keeps the test body from running with null
        // pointers.
        view = DoViewDlg(0);
        ASSERT_NE(view, 0);
        widget = ws.window_widget(view);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        list = qobject_cast<QListView*>(ws.control_widget(view, VIEW_LIST));
        ASSERT_NE(list, nullptr);
    }
    // Null when the control is missing or is no push button, so callers check it before use.
    QPushButton* button(int id) { return qobject_cast<QPushButton*>(ws.control_widget(view, id)); }
    // The widget's place in the view's coordinates.
    QPoint at(const QWidget* w) const { return w->mapTo(widget, QPoint(0, 0)); }

    test::TempWorkingDir dir;
    QtPlatform ws;
    HWND view = 0;
    QWidget* widget = nullptr;
    QListView* list = nullptr;
};

TEST_F(ScenarioViewQt, ShowsTheEventLinesInTheFixedPitchFontUnderTheirHeader) {
    EXPECT_EQ(widget->windowTitle(), "Scenario - small.ret");
    EXPECT_EQ(list->model()->rowCount(), 5);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(),
              " 61.0 Living costs - Withdraw $30,000.00/yr. until age 69.00.");
    // QFontInfo tells about the font actually found, not the one asked for.
    EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
    // The header is drawn in the list's font from the list's left edge, so its labels sit
    // over the columns of the rows.
    QWidget* header = ws.list_header(view, VIEW_LIST);
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(header->accessibleName(), "Age Description - Event");
    EXPECT_EQ(at(header).x(), at(list).x());
    EXPECT_LT(at(header).y(), at(list).y());

    // The hint below the list, the buttons below it, OK the default.
    QLabel* hint = nullptr;
    // The hint has no id of its own in the template (-1), so it is found by its text.
    for (QLabel* l : widget->findChildren<QLabel*>())
        if (l->text() == "Double click an event to edit.") hint = l;
    ASSERT_NE(hint, nullptr);
    // A list at y 20 with height 100 ends at row 119; a hint at 120 passes.
    EXPECT_GT(at(hint).y(), at(list).y() + list->height() - 1);
    for (int id : {VIEW_OK, VIEW_EDIT, VIEW_DELETE, VIEW_RUN, VIEW_HELP}) {
        ASSERT_NE(button(id), nullptr) << id;
        EXPECT_TRUE(button(id)->isEnabled()) << id;
        EXPECT_GT(at(button(id)).y(), at(hint).y()) << id;
    }
    EXPECT_EQ(button(VIEW_OK)->text(), "&OK");
    EXPECT_EQ(button(VIEW_DELETE)->text(), "&DELETE");
    EXPECT_TRUE(button(VIEW_OK)->isDefault());
    EXPECT_FALSE(button(VIEW_EDIT)->isDefault());
}

TEST_F(ScenarioViewQt, HasNoCloseBoxAndEscapeLeavesItOpenSoOkIsTheWayOut) {
    EXPECT_FALSE(widget->windowFlags() & Qt::WindowCloseButtonHint);
    widget->close();
    QTest::keyClick(widget, Qt::Key_Escape);
    // Handles whatever the two attempts left queued, so a delayed close would show in the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(planner.view_is_up, 1);

    button(VIEW_OK)->click();
    // Asked by handle, since the widget pointer may no longer be valid after OK.
    EXPECT_FALSE(ws.IsWindow(view));
    EXPECT_EQ(planner.view_is_up, 0);
}

TEST_F(ScenarioViewQt, AClickedLineIsWhatDeleteTakes) {
    // Rows: 0 the initial rates, 1 and 2 the withdrawal, 3 the gift, 4 the rate change. visualRect
    // is in viewport coordinates, hence the click on the viewport.
    const QRect gift = list->visualRect(list->model()->index(3, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, gift.center());
    EXPECT_EQ(ws.ListGetCurSel(view, VIEW_LIST), 3);
    // The question before deleting: the person clicks Yes.
    QString asked;
    QTimer answer;
    // The click on DELETE does not return until the question is answered, so a repeating timer
    // answers from inside the box's own loop, trying again until the box is visible.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible() || !box->button(QMessageBox::Yes)) continue;
            answer.stop();
            // Read before the click, which ends the box.
            asked = box->text();
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        }
    });
    answer.start(10);
    button(VIEW_DELETE)->click();
    EXPECT_TRUE(asked.startsWith("Delete the event \"Gift")) << asked.toStdString();
    EXPECT_EQ(scenario.current_event, 2);
    // The gift had a single line, so 5 rows become 4 as 3 events become 2.
    EXPECT_EQ(list->model()->rowCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(list->model()->index(row, 0).data().toString().contains("Gift")) << row;
}

}  // namespace
}  // namespace qm
