// The real planner in this process, offscreen through the Qt back end, used as a person
// would: menus, clicks and typing. The scenario it saves is run through the built
// quillmor --schedule and compared with the same scenario built in code.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include <vector>

#include "common/winsys/qt_app.h"
#include "common/winsys/qt_platform.h"
#include "planner/dialogs/account_information.h"
#include "planner/dialogs/account_rate.h"
#include "planner/dialogs/deposit_dialog.h"
#include "planner/dialogs/edit_accounts.h"
#include "planner/dialogs/fundamentals.h"
#include "planner/dialogs/initial_values_dialog.h"
#include "planner/dialogs/loan_dialog.h"
#include "planner/dialogs/mortgage_dialog.h"
#include "planner/dialogs/transfer_dialog.h"
#include "planner/dialogs/withdrawal_dialog.h"
#include "planner/engine/loan.h"
#include "planner/model/initial_values.h"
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
#include "planner/services/open_plan.h"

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
    // A line of a drop-down list, chosen with the keys: each move is the person's choice.
    void pick_line(HWND dlg, int id, int line) {
        auto* combo = qobject_cast<QComboBox*>(ws_.control_widget(dlg, id));
        ASSERT_NE(combo, nullptr) << id;
        ASSERT_GT(combo->count(), 1) << id;
        ASSERT_LT(line, combo->count()) << id;
        combo->setFocus();
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_Down, Qt::Key_Up}) QTest::keyClick(combo, key);
        for (int i = 0; i < line; ++i) QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), line) << id;
    }
    void tick(HWND dlg, int id) {
        auto* box = qobject_cast<QCheckBox*>(ws_.control_widget(dlg, id));
        ASSERT_NE(box, nullptr) << id;
        box->click();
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
            QTimer::singleShot(10, &alive_, [this] { next(); });
            return;
        }
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        QTimer::singleShot(10, &alive_, [this] { next(); });  // before the action, which may stay in a dialog
        step.act(h);
    }

    QtPlatform& ws_;
    std::deque<Step> steps_;
    QObject alive_;  // the waiting steps go with the user, not into the next test's loop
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

std::string schedule_of(const std::string& file, const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = {"--schedule", file};
    args.insert(args.end(), options.begin(), options.end());
    const test::ProgramResult r = test::run_program(test::built_program("quillmor"), args);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    return r.out;
}

// In the accounts editor that the bar's Edit Accounts opened: the accounts added, then OK.
void add_accounts(User& user) {
    for (const Account& a : ACCOUNTS_ADDED) {
        user.in("editaccounts", [&user](HWND h) { user.click(h, EA_ADD); });
        user.in("accountinfo", [&user, &a](HWND h) {
            user.type(h, AI_NAME, a.name);
            user.type(h, AI_AMOUNT, a.amount_text);
            user.type(h, AI_RATE, a.rate_text);
            user.type(h, AI_ORDER, a.order);
            user.pick_row(h, AI_TYPES, a.type);
            user.click(h, AI_OK);
        });
    }
    user.in("editaccounts", [&user](HWND h) { user.click(h, EA_OK); });
}

// The planner's first steps: File > Open, plan.ret; main becomes its window.
void open_plan(User& user, HWND& main) {
    user.in("Vazaru", [&user, &main](HWND h) {
        main = h;
        user.choose(h, CM_OPEN);
    });
    user.in("openfile", [&user](HWND h) {
        user.type(h, FILE_NAME_FIELD, "plan.ret");
        user.click(h, IDOK);
    });
}

// The planner from its start to its end, while the user takes the steps given.
void run_planner(QtPlatform& ws, User& user) {
    QTimer guard;  // should a step go astray, the program still ends and the test fails
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { ws.PostQuitMessage(1); });
    guard.start(120000);  // generous: under a loaded sanitizer build every step is slow
    user.start();
    ASSERT_NE(InitVazaru(), 0);
    EXPECT_EQ(ws.MessageLoop(), 0) << "still waiting for " << user.waiting_for();
    ASSERT_TRUE(user.finished());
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
        open_plan(user, main);
        user.in("events", [&](HWND bar) { user.click(bar, EB_ACCOUNTS); });
        add_accounts(user);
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
        run_planner(ws, user);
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

// A field of an event dialog and what the user types into it.
struct Typed {
    int id;
    const char* text;
};

// The lines of the accounts in the drop-down lists: sorted by name.
constexpr int BROKER_LINE = 0, PENSION_LINE = 1;
constexpr int BROKER_ID = 0, PENSION_ID = 1;  // the ids the accounts are given, in the order they are added

// From New: the accounts, ages 55 to 75, and one event of each kind, as the dialogs store them.
void build_new_scenario() {
    for (const Account& a : ACCOUNTS_ADDED) test::add_account(a.name, a.type, a.amount, a.rate, a.order);
    do_initial_values(scenario);
    scenario.initial_values.age_now = 55.0f;
    scenario.initial_values.end_age = 75.0f;

    DATA& living = test::add_event(EVENT_WITHDRAWAL, "Living", 60.0f, 75.0f);
    living.amount = 20000.0f;
    growth_rate(living) = 2.0f;
    living.inflate_flag = 1;
    DATA& bonus = test::add_event(EVENT_DEPOSIT, "Bonus", 56.0f, 56.0f);
    bonus.amount = 5000.0f;
    bonus.once = 1;
    bonus.to = PENSION_ID;
    DATA& car = test::add_event(EVENT_LOAN, "Car", 58.0f, 63.0f);
    car.rate = 6.0f;
    car.amount = 20000.0f;
    car.no_years = 5;
    car.to = BROKER_ID;
    loan_account_rate(car) = 7.0f;
    car.monthly_payment = monthly_payment(car);
    DATA& house = test::add_event(EVENT_MORTGAGE, "House", 57.0f, 72.0f);
    house.rate = 5.0f;
    house.amount = 200000.0f;
    property_taxes(house) = 2000.0f;
    house.closing = 3000.0f;
    house.down_payment = 40000.0f;
    house.no_years = 15;
    appreciation_rate(house) = 3.0f;
    house.monthly_payment = monthly_payment(house);
    DATA& rollover = test::add_event(EVENT_TRANSFER, "Rollover", 62.0f, 62.0f);
    rollover.amount = 10000.0f;
    rollover.once = 1;
    rollover.from = BROKER_ID;
    rollover.to = PENSION_ID;
    DATA& rates = test::add_event(EVENT_RATE_CHANGE, "New rates", 65.0f, 65.0f);
    new_tax_rate(rates) = 18.0f;
    new_inflation_rate(rates) = 2.5f;
    rate_account(rates) = PENSION_ID;
    new_account_rate(rates) = 5.5f;
    // The Account Rate dialog left 5.5 as the Pension's scratch rate in the saved file;
    // every run starts the account from its own rate, so the one built here keeps 6.5.
}

TEST_F(PlannerEndToEnd, NewAccountsInitialValuesOneEventOfEachKindSaveAsAndTheFileRunsAsTheSameScenarioBuiltInCode) {
    {
        QtPlatform ws;
        User user(ws);
        HWND main = 0;
        user.in("Vazaru", [&](HWND h) {
            main = h;
            user.choose(h, CM_NEW);
        });
        user.in("events", [&](HWND bar) { user.click(bar, EB_ACCOUNTS); });
        add_accounts(user);
        user.in("events", [&](HWND bar) { user.click(bar, EB_INITIAL_VALUES); });
        user.in("initial", [&](HWND h) {
            user.type(h, INIT_START_AGE, "55");
            user.type(h, INIT_END_AGE, "75");
            user.click(h, INIT_OK);
        });
        // Each event: its bar button, then its dialog: the fields typed, the plain check
        // boxes ticked, the account lines chosen, OK.
        struct Event {
            int button;
            const char* templ;
            std::vector<Typed> fields;
            std::vector<int> ticks;
            std::vector<std::pair<int, int>> lines;  // list, line
            int ok;
        };
        const Event events[] = {
            {EB_WITHDRAWAL,
             "withdrawal",
             {{WITH_NAME, "Living"},
              {WITH_START_AGE, "60"},
              {WITH_END_AGE, "75"},
              {WITH_AMOUNT, "20000"},
              {WITH_APPLY_RATE, "2"}},
             {WITH_INFLATE},
             {},
             WITH_OK},
            {EB_DEPOSIT,
             "income",
             {{INCO_NAME, "Bonus"}, {INCO_START_AGE, "56"}, {INCO_END_AGE, "56"}, {INCO_AMOUNT, "5000"}},
             {INCO_ONCE},
             {{INCO_ACCOUNT, PENSION_LINE}},
             INCO_OK},
            {EB_LOAN,
             "loan",
             {{LOAN_NAME, "Car"},
              {LOAN_START_AGE, "58"},
              {LOAN_PAYOFF_AGE, "63"},
              {LOAN_RATE, "6"},
              {LOAN_AMOUNT, "20000"},
              {LOAN_YEARS, "5"}},
             {},
             {{LOAN_ACCOUNT, BROKER_LINE}},
             LOAN_OK},
            {EB_MORTGAGE,
             "mortgage",
             {{MORT_NAME, "House"},
              {MORT_START_AGE, "57"},
              {MORT_PAYOFF_AGE, "72"},
              {MORT_RATE, "5"},
              {MORT_AMOUNT, "200000"},
              {MORT_TAXES, "2000"},
              {MORT_CLOSING, "3000"},
              {MORT_DOWN_PAYMENT, "40000"},
              {MORT_YEARS, "15"},
              {MORT_APPRECIATION, "3"}},
             {},
             {},
             MORT_OK},
            {EB_TRANSFER,
             "transfer",
             {{TRAN_NAME, "Rollover"}, {TRAN_START_AGE, "62"}, {TRAN_END_AGE, "62"}, {TRAN_AMOUNT, "10000"}},
             {TRAN_ONCE},
             {{TRAN_FROM, BROKER_LINE}, {TRAN_TO, PENSION_LINE}},
             TRAN_OK},
        };
        for (const Event& e : events) {
            user.in("events", [&user, &e](HWND bar) { user.click(bar, e.button); });
            user.in(e.templ, [&user, &e](HWND h) {
                for (const Typed& f : e.fields) user.type(h, f.id, f.text);
                for (int id : e.ticks) user.tick(h, id);
                for (const auto& [list, line] : e.lines) user.pick_line(h, list, line);
                user.click(h, e.ok);
            });
        }
        // The rate change, with the Pension's new rate through the Account Rate dialog.
        user.in("events", [&](HWND bar) { user.click(bar, EB_FUNDAMENTALS); });
        user.in("fundamentals", [&](HWND h) {
            user.type(h, FUND_DESCRIPTION, "New rates");
            user.type(h, FUND_START_AGE, "65");
            user.type(h, FUND_TAX_RATE, "18");
            user.type(h, FUND_INFLATION_RATE, "2.5");
            user.pick_line(h, FUND_ACCOUNTS, PENSION_LINE);
            user.click(h, FUND_CHANGE_RATE);
        });
        user.in("account", [&](HWND h) {
            user.type(h, AR_RATE, "5.5");
            user.click(h, AR_OK);
        });
        user.in("fundamentals", [&](HWND h) { user.click(h, FUND_OK); });
        user.in("events", [&](HWND) { user.choose(main, CM_SAVE_AS); });
        user.in("openfile", [&](HWND h) {
            user.type(h, FILE_NAME_FIELD, "plan.ret");
            user.click(h, IDOK);
        });
        user.in("events", [&](HWND bar) {
            user.click(bar, EB_OK);
            ws.window_widget(main)->close();
        });
        run_planner(ws, user);
    }
    ASSERT_EQ(scenario.current_event, 6);
    const std::vector<std::string> options = {"--detailed", "--accounts"};
    const std::string saved = schedule_of("plan.ret", options);

    // The same scenario, built in code, under the same name.
    std::filesystem::remove("plan.ret");
    reset_program_state();
    build_new_scenario();
    planner.szFName = "plan.ret";
    ASSERT_EQ(saveas_vazaru(), 1);
    const std::string built = schedule_of("plan.ret", options);
    ASSERT_GT(built.size(), 1000u);
    EXPECT_EQ(saved, built);
}

// Numbers mean what was typed, whoever entered them: an amount typed with grouping commas,
// a padded rate typed over where the dialog opened with the cursor in it, and an apply
// rate and a check mark set by an assistive tool all reach the saved plan.
TEST_F(PlannerEndToEnd, AGroupedAmountAPaddedFieldAndAccessibleValuesReachTheSavedPlan) {
    for (const Account& a : ACCOUNTS_ADDED) test::add_account(a.name, a.type, a.amount, a.rate, a.order);
    build_opened_scenario();
    planner.szFName = "plan.ret";
    ASSERT_EQ(saveas_vazaru(), 1);
    reset_program_state();
    QString padded;
    {
        QtPlatform ws;
        User user(ws);
        HWND main = 0;
        open_plan(user, main);
        user.in("events", [&](HWND bar) { user.click(bar, EB_WITHDRAWAL); });
        user.in("withdrawal", [&](HWND h) {
            user.type(h, WITH_NAME, "Travel");
            user.type(h, WITH_START_AGE, "62");
            user.type(h, WITH_END_AGE, "70");
            user.type(h, WITH_AMOUNT, "40,000");
            QAccessibleInterface* rate = QAccessible::queryAccessibleInterface(ws.control_widget(h, WITH_APPLY_RATE));
            ASSERT_TRUE(rate && rate->editableTextInterface() && rate->textInterface());
            rate->editableTextInterface()->replaceText(0, rate->textInterface()->characterCount(), "3");
            QAccessibleInterface* inflate = QAccessible::queryAccessibleInterface(ws.control_widget(h, WITH_INFLATE));
            ASSERT_TRUE(inflate && inflate->actionInterface());
            inflate->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            user.click(h, WITH_OK);
        });
        user.in("events", [&](HWND bar) { user.click(bar, EB_FUNDAMENTALS); });
        user.in("fundamentals", [&](HWND h) {
            user.type(h, FUND_DESCRIPTION, "Lower");
            user.type(h, FUND_START_AGE, "65");
            user.pick_line(h, FUND_ACCOUNTS, BROKER_LINE);
            user.click(h, FUND_CHANGE_RATE);
        });
        user.in("account", [&](HWND h) {
            // The rate opens padded ("7.000   "); the person just types where the focus is.
            QWidget* w = ws.window_widget(h);
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            QWidget* field = QApplication::focusWidget();
            ASSERT_EQ(field, ws.control_widget(h, AR_RATE));
            padded = qobject_cast<QLineEdit*>(field)->text();
            QTest::keyClicks(field, "3");
            user.click(h, AR_OK);
        });
        user.in("fundamentals", [&](HWND h) { user.click(h, FUND_OK); });
        user.in("events", [&](HWND bar) {
            user.choose(main, CM_SAVE);
            user.click(bar, EB_OK);
            ws.window_widget(main)->close();
        });
        run_planner(ws, user);
    }
    EXPECT_EQ(padded, "7.000   ");

    reset_program_state();
    planner.szFName = "plan.ret";
    ASSERT_EQ(get_vazaru(), 1);
    const DATA* travel = nullptr;
    const DATA* lower = nullptr;
    for (int i = 0; i < scenario.current_event; ++i) {
        const DATA& d = scenario.data[static_cast<std::size_t>(i)];
        if (event_name(d) == "Travel") travel = &d;
        if (event_name(d) == "Lower") lower = &d;
    }
    ASSERT_NE(travel, nullptr);
    EXPECT_EQ(travel->amount, 40000.0f) << "40,000 is forty thousand";
    EXPECT_EQ(growth_rate(*travel), 3.0f) << "the apply rate the assistive tool set";
    EXPECT_EQ(travel->inflate_flag, 1) << "the mark the assistive tool toggled";
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(rate_account(*lower), BROKER_ID);
    EXPECT_EQ(new_account_rate(*lower), 3.0f) << "the 3 typed over the padded 7.000";
}

}  // namespace
}  // namespace qm
