// The planner's help through the Qt back end, offscreen: HELP and F1 in three dialogs open
// each dialog's page of the manual, whose links and search work and which Escape closes;
// F1 with no dialog in front opens the contents.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "common/winsys/qt/help_window_user.h"
#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/inflation_dialog.h"
#include "planner/dialogs/initial_values_dialog.h"
#include "planner/dialogs/mortgage_dialog.h"
#include "planner/dialogs/mortgage_schedule.h"
#include "planner/dialogs/refinance_dialog.h"
#include "planner/services/help_topics.h"
#include "planner/shell/finance.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

struct QtAppFirst {
    QtAppFirst() { ensure_lasting_qt_app(); }
};

class PlannerHelpQt : public test::CleanState, private QtAppFirst {
protected:
    PlannerHelpQt() { ws.set_help_topics(help_topic_text); }

    // The front window made from `templ`, or 0.
    HWND front(const std::string& templ) const {
        for (HWND h : ws.windows())
            if (ws.window(h)->template_name == templ) return h;
        return 0;
    }
    // Opens a dialog with `opener`; once it is up, `user` acts on it, then it is cancelled.
    // Should the steps go astray, the dialog still ends and the test fails instead of hanging.
    void in_dialog(const std::string& templ, int16_t (*opener)(HWND), const std::function<void(HWND)>& user) {
        QTimer step;
        step.setSingleShot(true);
        QObject::connect(&step, &QTimer::timeout, [&] {
            const HWND dlg = front(templ);
            ASSERT_NE(dlg, 0) << templ;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(ws.window_widget(dlg)));
            user(dlg);
            ws.cancel_key(dlg);
        });
        step.start(0);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (const HWND dlg = front(templ)) ws.EndDialog(dlg, 99);
        });
        guard.start(20000);
        opener(0);
    }
    void press_help(HWND dlg, int id) {
        auto* help = qobject_cast<QPushButton*>(ws.control_widget(dlg, id));
        ASSERT_NE(help, nullptr);
        help->click();
    }
    // The help window shows the page titled `title`, which says `phrase`.
    void expect_page(const QString& title, const QString& phrase) {
        QtHelpViewer* v = ws.help_viewer();
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(v->title(), title);
        EXPECT_TRUE(v->windowTitle().contains(title)) << v->windowTitle().toStdString();
        EXPECT_TRUE(v->text().contains(phrase)) << title.toStdString() << " says " << phrase.toStdString();
    }

    test::TempWorkingDir dir;
    QtPlatform ws;
};

TEST_F(PlannerHelpQt, HelpAndF1InADialogOpenItsPageWhoseLinksAndSearchWork) {
    in_dialog("mortgage", DoMortDlg, [&](HWND dlg) {
        ws.SetWindowPos(dlg, 0, 0);  // room beside it on the small offscreen screen
        press_help(dlg, MORT_HELP);
        expect_page("Mortgage", "This is a refinance");
        QtHelpViewer* v = ws.help_viewer();
        EXPECT_FALSE(v->frameGeometry().intersects(ws.window_widget(dlg)->frameGeometry())) << "beside, not over it";
        ASSERT_TRUE(test::follow_link(v, "refinance.html"));
        expect_page("Refinance Analysis", "Months to Break Even");
        QTest::keyClick(ws.window_widget(dlg), Qt::Key_F1);
        expect_page("Mortgage", "Down Payment / Equity");
    });
    in_dialog("refinance", DoRefDlg, [&](HWND dlg) {
        QTest::keyClick(ws.window_widget(dlg), Qt::Key_F1);
        expect_page("Refinance Analysis", "Mortgage points must be between 0 and 100.");
        QtHelpViewer* v = ws.help_viewer();
        v->search_field()->clear();
        QTest::keyClicks(v->search_field(), "penalty age");
        QStringList found;
        for (int i = 0; i < v->found_pages()->count(); ++i) found << v->found_pages()->item(i)->text();
        EXPECT_TRUE(found.contains("Initital Data")) << found.join(", ").toStdString();
        QTest::keyClick(v, Qt::Key_Escape);
        EXPECT_FALSE(v->isVisible());
    });
    in_dialog("initial", DoInitDlg, [&](HWND dlg) {
        press_help(dlg, INIT_HELP);
        expect_page("Initital Data", "The age range must be less than 100!");
    });
}

// The mortgage's schedule explains its figures on the mortgage's page; the inflation
// calculator, which has no HELP button, opens its own page with F1.
TEST_F(PlannerHelpQt, TheMortgageScheduleAndTheInflationCalculatorOpenTheirPages) {
    in_dialog("mortgage", DoMortDlg, [&](HWND mortgage) {
        const std::pair<int, const char*> typed[] = {{MORT_START_AGE, "35"}, {MORT_PAYOFF_AGE, "65"},
                                                     {MORT_RATE, "8"},       {MORT_AMOUNT, "120000"},
                                                     {MORT_YEARS, "30"},     {MORT_SELL_AGE, "70"}};
        for (const auto& [id, text] : typed) {
            auto* field = qobject_cast<QLineEdit*>(ws.control_widget(mortgage, id));
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        QTimer in_schedule;
        in_schedule.setSingleShot(true);
        QObject::connect(&in_schedule, &QTimer::timeout, [&] {
            const HWND dlg = front("moschedule");
            ASSERT_NE(dlg, 0);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(ws.window_widget(dlg)));
            press_help(dlg, MOSCHED_HELP);
            expect_page("Mortgage", "Down Payment / Equity");
            ws.help_viewer()->hide();
            QTest::keyClick(ws.window_widget(dlg), Qt::Key_F1);
            expect_page("Mortgage", "Down Payment / Equity");
            ws.cancel_key(dlg);
        });
        in_schedule.start(0);
        press_help(mortgage, MORT_SCHEDULE);
    });
    ws.help_viewer()->hide();
    in_dialog("inflate", DoInfDlg, [&](HWND dlg) {
        QTest::keyClick(ws.window_widget(dlg), Qt::Key_F1);
        expect_page("Inflation Calculator", "Inflated Amount");
    });
}

TEST_F(PlannerHelpQt, F1WithNoDialogInFrontOpensTheContents) {
    const HWND main = ws.CreateWindow(vazaru_window(), VAZARUWNDPROC);
    ASSERT_NE(main, 0);
    ws.ShowWindow(main, SW_SHOWNORMAL);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ws.window_widget(main)));
    QTest::keyClick(ws.window_widget(main), Qt::Key_F1);
    expect_page("Contents", "How the planner works");
    ws.DestroyWindow(main);
}

}  // namespace
}  // namespace qm
