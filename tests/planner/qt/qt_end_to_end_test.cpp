// The real planner in this process, offscreen through the Qt back end, used as a person
// would: menus, clicks and typing. The scenario it saves is run through the built
// quillmor --schedule and compared with the same scenario built in code.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "planner/dialogs/account_information.h"
#include "planner/dialogs/edit_accounts.h"
#include "planner/dialogs/initial_values_dialog.h"
#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "planner/program_state.h"
#include "planner/shell/event_bar.h"
#include "planner/shell/finance.h"
#include "planner/shell/main_menu.h"
#include "support/run_program.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

// A person at the screen: each step waits until a window of its template is up, then
// acts on it. A step whose action opens a modal dialog stays inside it until that
// dialog closes; the next steps go on meanwhile, in the dialog's own loop.
class User {
public:
    explicit User(QtPlatform& ws) : ws_(ws) {}

    void in(const std::string& templ, std::function<void(HWND)> act) { steps_.push_back({templ, std::move(act)}); }
    void start() { next(); }
    bool finished() const { return steps_.empty(); }
    std::string waiting_for() const { return steps_.empty() ? "" : steps_.front().templ; }

    // Typing into a field: its text selected, then the keys.
    void type(HWND dlg, int id, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(ws_.control_widget(dlg, id));
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void click(HWND dlg, int id) {
        auto* button = qobject_cast<QPushButton*>(ws_.control_widget(dlg, id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        button->click();
    }
    void pick_row(HWND dlg, int id, int row) {
        auto* view = qobject_cast<QListView*>(ws_.control_widget(dlg, id));
        ASSERT_NE(view, nullptr) << id;
        ASSERT_LT(row, view->model()->rowCount()) << id;
        const QRect place = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
    }
    void choose(HWND main, int id) {
        QAction* action = ws_.menu_action(main, id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }

private:
    struct Step {
        std::string templ;
        std::function<void(HWND)> act;
    };

    HWND window_of(const std::string& templ) const {
        for (HWND h : ws_.windows()) {
            const Window* w = ws_.window(h);
            if (w && w->template_name == templ && w->visible && !w->ended) return h;
        }
        return 0;
    }
    void next() {
        if (steps_.empty()) return;
        const HWND h = window_of(steps_.front().templ);
        if (!h) {
            QTimer::singleShot(10, [this] { next(); });
            return;
        }
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        QTimer::singleShot(10, [this] { next(); });  // before the action, which may stay in a dialog
        step.act(h);
    }

    QtPlatform& ws_;
    std::deque<Step> steps_;
};

// The accounts the user adds in the accounts editor, as typed and as built in code.
struct Account {
    const char* name;
    const char* amount_text;
    float amount;
    const char* rate_text;
    float rate;
    const char* order;
    int type;  // also the row of the type list
};
const Account ACCOUNTS_ADDED[] = {{"Broker", "50000", 50000.0f, "7", 7.0f, "1", ACC_INVESTMENT},
                                  {"Pension", "80000", 80000.0f, "6.5", 6.5f, "2", ACC_RETIREMENT}};

constexpr int FILE_NAME_FIELD = 16;  // of the Open and Save As dialogs

// The scenario the user opens: the defaults with one yearly withdrawal from 60 on, and a
// start age that stays whole, so that both runs are the same whatever the date.
void build_opened_scenario() {
    scenario.initial_values.magic_stuff = 1;
    DATA& living = test::add_event(EVENT_WITHDRAWAL, "Living", 60.0f, 84.0f);
    living.amount = 12000.0f;
    scenario.initial_values.no_of_events = scenario.current_event;
}

std::string schedule_of(const std::string& file) {
    const test::ProgramResult r = test::run_program(test::built_program("quillmor"), {"--schedule", file});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    return r.out;
}

class PlannerEndToEnd : public test::CleanState {
protected:
    PlannerEndToEnd() { ensure_lasting_qt_app(); }
    test::TempWorkingDir dir;
};

TEST_F(PlannerEndToEnd, OpenAddTwoAccountsChangeTheEndAgeSaveAndTheFileRunsAsTheSameScenarioBuiltInCode) {
    build_opened_scenario();
    planner.szFName = "plan.ret";
    ASSERT_EQ(saveas_vazaru(), 1);
    reset_program_state();
    {
        QtPlatform ws;
        User user(ws);
        HWND main = 0;
        user.in("Vazaru", [&](HWND h) {
            main = h;
            user.choose(h, CM_OPEN);
        });
        user.in("openfile", [&](HWND h) {
            user.type(h, FILE_NAME_FIELD, "plan.ret");
            user.click(h, IDOK);
        });
        user.in("events", [&](HWND bar) { user.click(bar, EB_ACCOUNTS); });
        for (const Account& a : ACCOUNTS_ADDED) {
            user.in("editaccounts", [&](HWND h) { user.click(h, EA_ADD); });
            user.in("accountinfo", [&](HWND h) {
                user.type(h, AI_NAME, a.name);
                user.type(h, AI_AMOUNT, a.amount_text);
                user.type(h, AI_RATE, a.rate_text);
                user.type(h, AI_ORDER, a.order);
                user.pick_row(h, AI_TYPES, a.type);
                user.click(h, AI_OK);
            });
        }
        user.in("editaccounts", [&](HWND h) { user.click(h, EA_OK); });
        user.in("events", [&](HWND bar) { user.click(bar, EB_INITIAL_VALUES); });
        user.in("initial", [&](HWND h) {
            user.type(h, INIT_END_AGE, "90");
            user.click(h, INIT_OK);
        });
        user.in("events", [&](HWND bar) {
            user.choose(main, CM_SAVE);
            user.click(bar, EB_OK);
            ws.window_widget(main)->close();
        });
        QTimer guard;  // should a step go astray, the program still ends and the test fails
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] { ws.PostQuitMessage(1); });
        guard.start(30000);
        user.start();
        ASSERT_NE(InitVazaru(), 0);
        EXPECT_EQ(ws.MessageLoop(), 0) << "still waiting for " << user.waiting_for();
        ASSERT_TRUE(user.finished());
    }
    const std::string saved = schedule_of("plan.ret");

    // The same scenario, built in code, under the same name.
    std::filesystem::remove("plan.ret");
    reset_program_state();
    build_opened_scenario();
    for (const Account& a : ACCOUNTS_ADDED) test::add_account(a.name, a.type, a.amount, a.rate, a.order);
    scenario.initial_values.end_age = 90.0f;
    planner.szFName = "plan.ret";
    ASSERT_EQ(saveas_vazaru(), 1);
    const std::string built = schedule_of("plan.ret");
    ASSERT_GT(built.size(), 1000u);
    EXPECT_EQ(saved, built);
}

}  // namespace
}  // namespace qm
