/*
 * Runs the button bar from which the user edits, views, graphs and runs the open plan.
 * EVENTDLGPROC receives the bar's messages and passes button ids to DO_THE_SWITCH, which opens the
 * matching dialog or calls a helper. The bar's state lives in planner: event_is_up keeps a second
 * bar from opening, and event_hDlg lets DoEventDlg raise the first.
 */
#include "planner/shell/event_bar.h"

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/scenario_view.h"
#include "planner/engine/utils.h"
#include "planner/model/initial_values.h"
#include "planner/model/state.h"
#include "planner/results/schedule_window.h"
#include "planner/services/plotter_start.h"
#include "planner/shell/open_windows.h"
#include "planner/shell/scenario_view.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"

namespace qm {

namespace {

ControlSpec button(int id, const char* text) { return ControlSpec(id, ControlKind::Button, text); }

void edit_initial_values(HWND bar) {
    DoInitDlg(bar);
    refill_view();
}

void edit_accounts(HWND bar) {
    DoEditAccountsDlg(bar);
    // The initial values' class balances and rates follow the accounts, so they are worked out
    // again once the editor call returns.
    do_initial_values(scenario);
}

// The plotter reads the plot data file of this run; a run stopped at its start-up wrote
// none, and the plotter would show an older plan.
void graph(HWND bar) {
    // The bar has no schedule list, so this run only writes the plot data file. With plot_type 2
    // the command line below ends in "plotinf.tmp 2 ".
    if (!do_vazaru(bar)) return;
    start_plotter(bar, cfmt("quillgrf.exe plotinf.tmp %d ", planner.plot_type), SW_SHOWNORMAL);
}

void run_schedule(HWND bar) {
    // A schedule that is already up is not opened again; the button then only refills the view and
    // checks run_again.
    if (!planner.schedule_is_up) DoScheDlg(bar);
    refill_view();
    if (planner.run_again == 1) DoViewDlg(bar);
}

void close_bar(HWND bar) {
    planner.event_is_up = 0;
    platform().DestroyWindow(bar);
}

}  // namespace

const DialogTemplate& events_template() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "events";
        t.caption = "Events";
        t.tool_window = true;
        t.controls = {button(EB_WITHDRAWAL, "&Withdrawal"),
                      button(EB_DEPOSIT, "&Deposit"),
                      button(EB_LOAN, "&Loan"),
                      button(EB_MORTGAGE, "&Mortgage"),
                      button(EB_TRANSFER, "&Transfer"),
                      button(EB_FUNDAMENTALS, "&Fundamentals"),
                      button(EB_INITIAL_VALUES, "&Initial values"),
                      button(EB_ACCOUNTS, "Edit &Accounts"),
                      button(EB_VIEW, "View &Scenario"),
                      button(EB_GRAPH, "&Graph"),
                      button(EB_RUN, "&Run"),
                      button(EB_OK, "&OK")};
        return t;
    }();
    return templ;
}

int16_t DoEventDlg(HWND) {
    if (planner.event_is_up == 1) {
        platform().BringWindowToTop(planner.event_hDlg);
        return 0;
    }
    // Set before DialogBox, which returns only when the bar has closed; set afterwards, a second
    // request from the main menu would open another bar.
    planner.event_is_up = 1;
    platform().DialogBox(events_template(), 0, EVENTDLGPROC);
    return 1;
}

int16_t DO_THE_SWITCH(HWND hDlg, int id) {
    switch (id) {
        case EB_WITHDRAWAL: open_then_refresh_view(DoWithDlg, hDlg); break;
        case EB_DEPOSIT: open_then_refresh_view(DoIncoDlg, hDlg); break;
        case EB_LOAN: open_then_refresh_view(DoLoanDlg, hDlg); break;
        case EB_MORTGAGE: open_then_refresh_view(DoMortDlg, hDlg); break;
        case EB_TRANSFER: open_then_refresh_view(DoTranDlg, hDlg); break;
        case EB_FUNDAMENTALS: open_then_refresh_view(DoFundDlg, hDlg); break;
        case EB_INITIAL_VALUES: edit_initial_values(hDlg); break;
        case EB_ACCOUNTS: edit_accounts(hDlg); break;
        case EB_VIEW:
            // With the view already up the button does nothing, yet the id still counts as handled
            // and 0 is returned.
            if (!planner.view_is_up) DoViewDlg(hDlg);
            break;
        case EB_GRAPH: graph(hDlg); break;
        case EB_RUN: run_schedule(hDlg); break;
        case EB_OK: close_bar(hDlg); break;
        default: return 1;
    }
    return 0;
}

int EVENTDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t) {
    switch (message) {
        // DoEventDlg needs this handle to bring the open bar to the top.
        case WM_INITDIALOG: planner.event_hDlg = hDlg; return 1;
        case WM_COMMAND:
            // Escape closes the bar as OK does.
            DO_THE_SWITCH(hDlg, wParam == IDCANCEL ? EB_OK : static_cast<int>(wParam));
            return 1;
        case WM_CLOSE:
            // The title bar's close box does what OK does.
            close_bar(hDlg);
            return 1;
        // Reached however the bar is destroyed, also after close_bar has cleared the flag itself.
        case WM_DESTROY: forget_window(hDlg, planner.event_is_up, planner.event_hDlg); return 0;
        default: return 0;
    }
}

}  // namespace qm
