#include "planner/shell/open_windows.h"

#include <cstdint>

#include "planner/dialogs/event_dialog.h"
#include "planner/model/state.h"
#include "planner/shell/scenario_view.h"
#include "planner/services/open_plan.h"

namespace qm {

namespace {

void close_window(int16_t& is_up, int& hDlg) {
    if (!is_up) return;
    is_up = 0;
    platform().DestroyWindow(hDlg);
}

}  // namespace

void close_event_bar() { close_window(planner.event_is_up, planner.event_hDlg); }
void close_accounts_editor() { close_window(planner.accounts_is_up, planner.accounts_hDlg); }
void close_schedule_window() { close_window(planner.schedule_is_up, planner.schedule_hDlg); }
void close_scenario_view() { close_window(planner.view_is_up, planner.view_hDlg); }

void close_scenario_windows() {
    close_event_bar();
    close_accounts_editor();
    close_schedule_window();
    close_scenario_view();
    // Dialogs without owner that write into the scenario when confirmed: left open, their
    // OK or Cancel would write the old scenario's values into the new one.
    close_window(planner.init_is_up, planner.init_hDlg);
    close_window(planner.with_is_up, planner.with_hDlg);
    close_window(planner.dep_is_up, planner.dep_hDlg);
    close_window(planner.tran_is_up, planner.tran_hDlg);
    close_window(planner.loan_is_up, planner.loan_hDlg);
    close_window(planner.mort_is_up, planner.mort_hDlg);
    close_window(planner.fund_is_up, planner.fund_hDlg);
    if (planner.accinfo_hDlg) platform().DestroyWindow(planner.accinfo_hDlg);
}

void forget_window(HWND h, int16_t& is_up, int& hDlg) {
    if (hDlg != h) return;
    is_up = 0;
    hDlg = 0;
}

void refresh_view(HWND owner) {
    if (!planner.view_is_up) return;
    close_scenario_view();
    DoViewDlg(owner);
}

void open_then_refresh_view(DialogOpener opener, HWND owner) {
    // An event dialog that is open already (adding, or editing from the view) comes to
    // the front instead.
    if (const HWND open = open_event_dialog()) {
        platform().BringWindowToTop(open);
        return;
    }
    opener(owner);
    refresh_view(owner);
}

}  // namespace qm
