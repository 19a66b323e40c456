/*
 * Carries out the window's file commands on the shared scenario and planner objects. Each read
 * goes into a local result first, and the shared state changes only once that result holds a
 * value; writers return 1 for success and 0 for failure. Taking up a plan advances a counter by
 * which open dialogs notice the change.
 */
#include "planner/services/open_plan.h"

#include <string>

#include "common/winsys/platform.h"
#include "planner/model/scenario_files.h"
#include "planner/model/scenario_ops.h"
#include "planner/services/plan_history.h"

namespace qm {

void reset_open_plan() {
    planner = PlannerState{};
    scenario = Plan{};
    // Runs on a freshly cleared Plan, so nothing of the previous plan remains in fields that
    // init_all does not set.
    init_all(scenario);
    run = RunState{};
    plan_history.clear();
    window_random = Rand15();
}

void show_fault(const Fault& fault, HWND owner) {
    if (!fault.text.empty()) platform().MessageBox(owner, fault.text, fault.caption, MB_OK | MB_ICONHAND);
}

void init_all() {
    ++planner.scenarios_taken_up;
    init_all(scenario);
}

void take_up(const Plan& plan) {
    ++planner.scenarios_taken_up;
    scenario = plan;
}

// A dialog that opened at count 3 finds 4 after another plan was taken up, and must then store
// nothing.
bool still_the_plan(uint32_t taken_up, HWND hDlg) {
    if (planner.scenarios_taken_up == taken_up) return true;
    platform().MessageBox(hDlg,
                          "The scenario was changed by Undo or Redo while this dialog was open. "
                          "Nothing was stored: open the dialog again to make the change.",
                          "Scenario Changed", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

namespace {

// Shows the fault of a write, if any; 1 for none.
int16_t written(const std::optional<Fault>& fault) {
    if (!fault) return 1;
    show_fault(*fault);
    return 0;
}

}  // namespace

int16_t saveas_vazaru() {
    const std::string path = planner.szFName;
    if (!written(save_plan_as(scenario, path))) return 0;
    // Changes only after the write succeeded, so after a failure save_vazaru still goes to the
    // former file.
    planner.current_file = path;
    return 1;
}

int16_t save_vazaru() { return written(save_plan(scenario, planner.current_file)); }

int16_t new_vazaru() {
    if (!written(save_temporary_plan(scenario))) return 0;
    planner.current_file = TEMP_SCENARIO_FILE;
    planner.szFName = TEMP_SCENARIO_FILE;
    return 1;
}

int16_t get_vazaru() {
    const std::string path = planner.szFName;
    const Loaded<Plan> read = read_plan(path);
    if (!read.value) {
        show_fault(read.fault);
        return 0;
    }
    take_up(*read.value);
    planner.current_file = path;
    planner.b_mon = scenario.initial_values.b_mon;
    planner.b_day = scenario.initial_values.b_day;
    return 1;
}

int16_t write_accounts() {
    // Brings the event count in the open plan up to date; only AccountData is passed on to the
    // file.
    scenario.initial_values.no_of_events = scenario.current_event;
    return write_accounts_file(scenario.AccountData) ? 1 : 0;
}

int16_t read_accounts() {
    const Loaded<ACCOUNTS> read = read_accounts_file();
    if (!read.value) {
        show_fault(read.fault);
        return 0;
    }
    // Copied before the table is replaced, because record_plan_change needs the plan as it was.
    const Plan before = scenario;
    scenario.AccountData = *read.value;
    record_plan_change(before);
    return 1;
}

int16_t write_to_datfile() { return written(write_settings(planner.szFName, planner.bounds)); }

int16_t read_from_datfile() {
    const Loaded<Settings> read = read_settings(planner.bounds);
    if (!read.value) {
        show_fault(read.fault);
        return 0;
    }
    // Stored before the path is checked, so a return of 0 can still have changed the bounds.
    planner.bounds = read.value->bounds;
    if (!read.value->scenario_path) return 0;
    planner.szFName = *read.value->scenario_path;
    return 1;
}

}  // namespace qm
