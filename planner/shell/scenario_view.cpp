#include "planner/shell/scenario_view.h"

#include "common/base/cfmt.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/records.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/results/schedule_window.h"
#include "planner/services/event_descriptions.h"
#include "planner/services/help_topics.h"
#include "planner/shell/open_windows.h"
#include "planner/services/open_plan.h"
#include "planner/services/plan_history.h"

namespace qm {

namespace {

constexpr int HELP_VIEW = 514;
constexpr int LIST_EXTENT = 800;

// The first line of an event is "%5.1f %s - ..." (the age in five columns, the event's
// name, then what it does); the header names those parts in the same places.
std::vector<std::string> column_header() { return {cfmt("%5s %s - %s", "Age", "Description", "Event")}; }

// Room for the usual line of about 90 characters; longer ones scroll sideways.
ControlSpec event_lines() { return column_list(VIEW_LIST, LBS_NOTIFY, 4 * 92, 120, column_header()); }

ControlSpec button(int id, const char* text, ControlKind kind = ControlKind::Button) {
    return ControlSpec(id, kind, text);
}

// The dialog that edits an event of this kind, none for a kind this planner does not know.
DialogEditor editor_of(int16_t type) {
    switch (type) {
        case EVENT_RATE_CHANGE: return DoFundDlg;
        case EVENT_DEPOSIT: return DoIncoDlg;
        case EVENT_LOAN: return DoLoanDlg;
        case EVENT_MORTGAGE: return DoMortDlg;
        case EVENT_TRANSFER: return DoTranDlg;
        case EVENT_WITHDRAWAL: return DoWithDlg;
        default: return nullptr;
    }
}

// A saving or printing run describes the scenario into its file, which leaves every event
// with first line 0, while the view's event lines start at 1.
bool lines_from_a_file() {
    const int n = events_in_use(scenario);
    for (int i = 0; i < n; ++i)
        if (scenario.data[i].index == 0) return true;
    return false;
}

// The selected line, with the events' first lines as the list shows them: after a file
// was described, the view is filled anew (to the same lines) and keeps the selection.
int selected_line(HWND hDlg) {
    Platform& p = platform();
    const int line = p.ListGetCurSel(hDlg, VIEW_LIST);
    if (lines_from_a_file()) {
        refill_view();
        p.ListSetCurSel(hDlg, VIEW_LIST, line);
    }
    return line;
}

// Later events move one record down; the freed last record is cleared.
void remove_event(int i) {
    const Plan before = scenario;
    const int n = events_in_use(scenario);
    for (int j = i; j < n - 1; ++j) scenario.data[j] = scenario.data[j + 1];
    scenario.current_event = static_cast<int16_t>(n - 1);
    zero_item(scenario, scenario.current_event);
    record_plan_change(before);
}

// The event as the question before deleting it names it.
std::string event_named(const DATA& d) {
    const std::string name = event_name(d);
    return cfmt("the event %s%sat age %.1f", name.empty() ? "" : ("\"" + name + "\"").c_str(), name.empty() ? "" : " ",
                d.start_age);
}

void delete_selected_event(HWND hDlg) {
    const int i = event_of_line(selected_line(hDlg));
    if (i >= 0 && yes_to(hDlg, "Delete " + event_named(scenario.data[i]) + "?", "Delete Event")) remove_event(i);
    refill_view();
}

// The schedule window runs the plan; a run reorders the events, so the view is filled
// anew when it closes.
void run_plan(HWND hDlg) {
    DoScheDlg(hDlg);
    refill_view();
}

void command(HWND hDlg, int id, int code) {
    switch (id) {
        case VIEW_LIST:
            if (code == LBN_DBLCLK) process_the_index(hDlg, -1);
            break;
        case VIEW_EDIT: process_the_index(hDlg, -1); break;
        case VIEW_DELETE: delete_selected_event(hDlg); break;
        case VIEW_RUN: run_plan(hDlg); break;
        case VIEW_OK:
            if (planner.run_again == 1)
                run_plan(hDlg);
            else
                close_scenario_view();
            break;
        case VIEW_HELP: platform().WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, HELP_VIEW); break;
        default: break;  // Escape's Cancel among them: OK is the way out
    }
}

}  // namespace

const DialogTemplate& event_list_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "event_list";
        t.caption = "Scenario";  // the scenario's file name is added when the view opens
        t.close_box = false;
        t.tool_window = true;
        t.controls = {event_lines(),
                      ControlSpec(-1, ControlKind::Static, "Double click an event to edit."),
                      button(VIEW_OK, "&OK", ControlKind::DefButton),
                      button(VIEW_EDIT, "&EDIT"),
                      button(VIEW_DELETE, "&DELETE"),
                      button(VIEW_RUN, "&RUN"),
                      button(VIEW_HELP, "&HELP")};
        t.help_command = VIEW_HELP;
        return t;
    }();
    return templ;
}

std::string view_caption() {
    const std::string& path = planner.szFName;
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? "Scenario" : "Scenario - " + name;
}

int event_of_line(int p) {
    if (p < 1) return -1;
    // The event whose first line is the last one at or before p. Each event carries the
    // position of its first line, so this holds also when a run has reordered the table
    // since the list was filled; records without a line hold 1000.
    int found = -1;
    const int n = events_in_use(scenario);
    for (int i = 0; i < n; ++i) {
        const int16_t first = scenario.data[i].index;
        if (first <= p && (found < 0 || first > scenario.data[found].index)) found = i;
    }
    return found;
}

void process_the_index(HWND hDlg, int16_t index) {
    const int line = index == -1 ? selected_line(hDlg) : -1;
    if (line == 0) {
        DoInitDlg(hDlg);
        refill_view();
        return;
    }
    const int i = index == -1 ? event_of_line(line) : (index < events_in_use(scenario) ? index : -1);
    const DialogEditor editor = i >= 0 ? editor_of(scenario.data[i].type) : nullptr;
    if (!editor) return;
    editor(hDlg, i);
    refill_view();
    if (planner.view_is_up) platform().BringWindowToTop(planner.view_hDlg);
}

int VIEWDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    Platform& p = platform();
    switch (message) {
        case WM_INITDIALOG:
            planner.view_hDlg = hDlg;
            p.SetWindowText(hDlg, view_caption());
            p.ListSetHorizontalExtent(hDlg, VIEW_LIST, LIST_EXTENT);
            fill_list(scenario, hDlg, nullptr);
            return 1;
        case WM_COMMAND: command(hDlg, static_cast<int>(wParam), static_cast<int>(lParam)); return 1;
        case WM_DESTROY: forget_window(hDlg, planner.view_is_up, planner.view_hDlg); return 0;
        default: return 0;
    }
}

HWND DoViewDlg(HWND hWnd) {
    sort_data(scenario);
    Platform& p = platform();
    if (planner.view_is_up == 1) {
        p.BringWindowToTop(planner.view_hDlg);
        return 0;
    }
    planner.view_is_up = 1;
    const HWND view = p.CreateDialog(event_list_template(), hWnd, VIEWDLGPROC);
    // A view that could not be made, or went while it opened, is not up (unless another
    // one opened meanwhile).
    if (!view && !p.IsWindow(planner.view_hDlg)) {
        planner.view_is_up = 0;
        planner.view_hDlg = 0;
    }
    return view;
}

}  // namespace qm
