#include "planner/shell/finance.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/file_checks.h"
#include "common/base/money_text.h"
#include "common/base/rand15.h"
#include "common/print/printer.h"
#include "common/print/printer_settings.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/edit_accounts.h"
#include "planner/dialogs/scenario_view.h"
#include "planner/engine/utils.h"
#include "planner/model/scenario_files.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/model/string_table.h"
#include "planner/results/printer.h"
#include "planner/results/schedule_window.h"
#include "planner/services/file_dialogs.h"
#include "planner/services/help_topics.h"
#include "planner/services/open_plan.h"
#include "planner/services/plan_history.h"
#include "planner/services/plotter_start.h"
#include "planner/services/window_run.h"
#include "planner/shell/about_box.h"
#include "planner/shell/event_bar.h"
#include "planner/shell/main_menu.h"
#include "planner/shell/open_windows.h"
#include "planner/shell/recent_menu.h"
#include "planner/shell/scenario_changes.h"
#include "planner/shell/scenario_view.h"

namespace qm {

const char* const VAZARU_TITLE = "Quillmoor";
const char* const QUIT_AFTER_START = "QUILLMOR_QUIT_AFTER_START";

const WindowTemplate& vazaru_window() {
    static const WindowTemplate templ = [] {
        WindowTemplate t;
        t.class_name = load_string(1);
        t.title = VAZARU_TITLE;
        t.menu = vazaru_menu();
        t.help_command = CM_HELP_CONTENTS;
        return t;
    }();
    return templ;
}

namespace {

void show_scenario_title(HWND hWnd) {
    platform().SetWindowText(hWnd, std::string(VAZARU_TITLE) + " - " + planner.szFName);
}

void grey_items(HWND hWnd, const std::vector<int>& ids) {
    const HMENU menu = platform().GetMenu(hWnd);
    for (int id : ids) platform().EnableMenuItem(menu, id, MF_BYCOMMAND | MF_GRAYED);
}

void enable_items(HWND hWnd, const std::vector<int>& ids) {
    const HMENU menu = platform().GetMenu(hWnd);
    for (int id : ids) platform().EnableMenuItem(menu, id, MF_BYCOMMAND | MF_ENABLED);
}

// Takes up the scenario file at path as Open does. A file that cannot be opened, or is
// refused as no scenario (with its message), leaves szFName naming the scenario in memory.
bool take_up_scenario(const std::string& path) {
    const std::string previous = planner.szFName;
    planner.szFName = path;
    if (opens_for_update(path) && get_vazaru()) return true;
    planner.szFName = previous;
    return false;
}

// The scenario named on the command line, else the last one of finance.dat (which is
// read in any case for its bounds of random rates). A named file that cannot be opened
// says so, one that is no scenario gets the Open's message, and the start goes on with
// the last scenario.
bool take_up_start_scenario(HWND hWnd) {
    const bool last_named = read_from_datfile() != 0;
    const std::string& named = planner.start_scenario;
    if (!named.empty()) {
        if (take_up_scenario(named)) return true;
        if (!opens_for_update(named))
            platform().MessageBox(hWnd, "Cannot open " + named + "!", "FILE ERROR", MB_OK | MB_ICONHAND);
    }
    return last_named && get_vazaru();
}

// Window creation: the start scenario, or a menu with only New, Open, Exit, About and Help.
void on_create(HWND hWnd) {
    planner.hWndMain = hWnd;
    // A settings file that is no regular file is read as a missing one, once said.
    if (const std::string fault = settings_file_fault(); !fault.empty())
        platform().MessageBox(hWnd, fault, "FILE ERROR", MB_OK | MB_ICONHAND);
    if (take_up_start_scenario(hWnd)) {
        show_scenario_title(hWnd);
        planner.read_file = 1;
        scenario_saved();
        if (planner.szFName == planner.start_scenario) add_recent_file(hWnd, planner.szFName);
    } else {
        grey_items(hWnd, SCENARIO_ITEMS);
    }
    planner.sztFilePath = "./";
    planner.sztFileName = "*";
    planner.sztFileExt = ".ret";
    show_recent_files(hWnd);
    show_plan_history();
}

// Asks for a scenario file with the Open or the Save As dialog, starting from the last
// directory chosen; the chosen directory and name become the defaults for next time.
// Returns the chosen path, or an empty one when the user cancelled.
std::string choose_scenario_file(HWND hWnd, bool saving) {
    planner.sztFileSpec = planner.sztFilePath + "*" + planner.sztFileExt;
    std::string dir;
    std::string name;
    const int16_t chosen = saving ? DoSaveOpenDlg(hWnd, planner.sztFileSpec, planner.sztFileExt, DDL_ALL, dir, name)
                                  : DoFileOpenDlg(hWnd, planner.sztFileSpec, planner.sztFileExt, DDL_ALL, dir, name);
    if (!chosen) return "";
    planner.sztFilePath = dir;
    planner.sztFileName = name;
    return dir + name;
}

// Returns whether the scenario was written under the chosen name.
bool save_scenario_as(HWND hWnd) {
    const std::string path = choose_scenario_file(hWnd, true);
    if (path.empty()) return false;
    // Until the scenario is written there, the title and finance.dat keep the old name:
    // a refused overwrite must not make the next start open the other file.
    const std::string previous = planner.szFName;
    const std::string previous_title = platform().GetWindowText(hWnd);
    planner.szFName = path;
    show_scenario_title(hWnd);
    if (!saveas_vazaru()) {
        planner.szFName = previous;
        platform().SetWindowText(hWnd, previous_title);
        return false;
    }
    scenario_saved();
    add_recent_file(hWnd, path);
    // The plan has a file now: Save writes to it (after New it was grey).
    enable_items(hWnd, {CM_SAVE, CM_SAVE_AS});
    if (planner.view_is_up) platform().SetWindowText(planner.view_hDlg, view_caption());
    return true;
}

bool save_scenario() {
    if (!save_vazaru()) return false;
    scenario_saved();
    return true;
}

// Before New, Open or the end: a scenario changed since it was opened or saved is saved
// if the user wishes (one never named, as New leaves it, under a name chosen now).
// False when the user stays with it: Cancel, or a save that did not happen.
bool may_leave_scenario(HWND hWnd) {
    if (!scenario_changed()) return true;
    const int answer = platform().MessageBox(hWnd, "Save changes to " + planner.szFName + "?", VAZARU_TITLE,
                                             MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO) return true;
    if (answer != IDYES) return false;
    return planner.current_file == TEMP_SCENARIO_FILE ? save_scenario_as(hWnd) : save_scenario();
}

void new_scenario(HWND hWnd) {
    if (!may_leave_scenario(hWnd)) return;
    scenario.current_event = 0;
    init_all();
    forget_plan_changes();
    if (!new_vazaru()) return;
    scenario_saved();
    close_scenario_windows();
    show_scenario_title(hWnd);
    enable_items(hWnd, NEW_ENABLES);
    DoEventDlg(hWnd);
}

void open_scenario_file(HWND hWnd, const std::string& path) {
    // A file that cannot be taken up changes nothing: the title keeps naming the plan in
    // memory, which Save still writes and Exit records.
    if (!take_up_scenario(path)) return;
    forget_plan_changes();
    scenario_saved();
    add_recent_file(hWnd, path);
    show_scenario_title(hWnd);
    enable_items(hWnd, NEW_ENABLES);
    enable_items(hWnd, {CM_SAVE});
    close_scenario_windows();
    DoEventDlg(hWnd);
}

void open_scenario(HWND hWnd) {
    if (!may_leave_scenario(hWnd)) return;
    const std::string path = choose_scenario_file(hWnd, false);
    if (!path.empty()) open_scenario_file(hWnd, path);
}

// A recent scenario that is gone says so: unlike the Open dialog's, the item may name a
// file that was moved or removed since.
void open_recent_scenario(HWND hWnd, const std::string& path) {
    if (!may_leave_scenario(hWnd)) return;
    if (!opens_for_update(path))
        platform().MessageBox(hWnd, "Cannot open " + path + "!", "FILE ERROR", MB_OK | MB_ICONHAND);
    open_scenario_file(hWnd, path);
}

// After the plan changed under them (Undo, Redo, Read Accounts): the open scenario view
// and accounts editor show it anew, the view sorted by age as it opens.
void show_plan_anew() {
    if (planner.view_is_up) {
        sort_data(scenario);
        refill_view();
    }
    if (planner.accounts_is_up) fill_accounts(planner.accounts_hDlg, EA_LIST);
}

void step_plan(bool (*step)()) {
    if (step()) show_plan_anew();
}

void save_accounts(HWND hWnd) {
    if (!write_accounts()) platform().MessageBox(hWnd, "Cannot write accounts.dat file!", "Write Error", MB_ICONSTOP);
}

// A damaged accounts.dat is refused with a message of its own; this one is for a file
// that cannot be read at all.
void load_accounts(HWND hWnd) {
    if (read_accounts())
        show_plan_anew();
    else if (!readable(ACCOUNTS_FILE))
        platform().MessageBox(hWnd, "Cannot read accounts.dat file!", "Read Error", MB_ICONSTOP);
}

void exit_planner(HWND hWnd) {
    write_to_datfile();
    platform().PostMessage(hWnd, WM_CLOSE, 0, 0);
}

void view_scenario() {
    close_schedule_window();
    DoViewDlg(0);
}

void run_plan() {
    close_schedule_window();
    close_scenario_view();
    DoScheDlg(0);
    if (planner.run_again == 1) DoViewDlg(0);
}

void graph(HWND hWnd, int command) {
    planner.plot_type = static_cast<int16_t>(command - CM_GRAPHS_BASE);
    planner.detailed = 1;
    start_plotter(hWnd, cfmt("quillgrf.exe %d ", planner.plot_type), SW_SHOWNORMAL);
}

void command(HWND hWnd, int id) {
    switch (id) {
        case CM_NEW: new_scenario(hWnd); break;
        case CM_OPEN: open_scenario(hWnd); break;
        case CM_SAVE: save_scenario(); break;
        case CM_SAVE_AS: save_scenario_as(hWnd); break;
        case CM_SAVE_ACCOUNTS: save_accounts(hWnd); break;
        case CM_READ_ACCOUNTS: load_accounts(hWnd); break;
        case CM_EXIT: exit_planner(hWnd); break;
        case CM_ABOUT: DoAboutDlg(hWnd); break;
        case CM_UNDO: step_plan(undo_plan_change); break;
        case CM_REDO: step_plan(redo_plan_change); break;
        case CM_ACCOUNTS: DoEditAccountsDlg(0); break;
        case CM_INITIAL_VALUES: DoInitDlg(0); break;
        case CM_WITHDRAWAL: open_then_refresh_view(DoWithDlg, 0); break;
        case CM_DEPOSIT: open_then_refresh_view(DoIncoDlg, 0); break;
        case CM_LOAN: open_then_refresh_view(DoLoanDlg, 0); break;
        case CM_MORTGAGE: open_then_refresh_view(DoMortDlg, 0); break;
        case CM_TRANSFER: open_then_refresh_view(DoTranDlg, 0); break;
        case CM_FUNDAMENTALS: open_then_refresh_view(DoFundDlg, 0); break;
        case CM_VIEW_SCENARIO: view_scenario(); break;
        case CM_MORTGAGE_CALCULATOR: open_then_refresh_view(DoMcDlg, 0); break;
        case CM_REFINANCE: DoRefDlg(0); break;
        case CM_INFLATION: DoInfDlg(0); break;
        case CM_CHANCE:
            DoChanceDlg(0);
            refresh_view(0);  // "Use this amount" may have changed a withdrawal
            break;
        case CM_COMPARE: DoCompareDlg(0); break;
        case CM_HISTORY: DoHistoryDlg(0); break;
        case CM_TOOLBAR: DoEventDlg(hWnd); break;
        case CM_RUN_PLAN: run_plan(); break;
        case CM_GRAPH_NET_WORTH:
        case CM_GRAPH_IN_OUT:
        case CM_GRAPH_INCOMING:
        case CM_GRAPH_OUTGOING: graph(hWnd, id); break;
        case CM_HELP_CONTENTS: platform().WinHelp(hWnd, HELP_FILE, HELP_INDEX, 0); break;
        case CM_HELP_ON_HELP: platform().WinHelp(hWnd, HELP_FILE, HELP_HELPONHELP, 0); break;
        case CM_PRINT_SCHEDULE: print_schedule_run(hWnd); break;
        case CM_PRINTER_SETUP: PrinterSetup(hWnd); break;
        default:
            if (const std::string path = recent_file(id); !path.empty()) open_recent_scenario(hWnd, path);
            break;
    }
}

bool quit_after_start_requested() {
    const char* v = std::getenv(QUIT_AFTER_START);
    return v && std::strcmp(v, "1") == 0;
}

}  // namespace

int16_t CloseVazaru() { return write_to_datfile(); }

int VAZARUWNDPROC(HWND hWnd, unsigned message, std::intptr_t wParam, std::intptr_t) {
    switch (message) {
        case WM_CREATE: on_create(hWnd); return 0;
        case WM_COMMAND: command(hWnd, static_cast<int>(wParam)); return 0;
        case WM_QUERYENDSESSION: CloseVazaru(); return 1;
        case WM_CLOSE:
            if (may_leave_scenario(hWnd)) platform().DestroyWindow(hWnd);
            return 1;
        case WM_DESTROY:
            CloseVazaru();
            platform().PostQuitMessage(0);
            return 0;
        default: return 0;
    }
}

HWND InitVazaru() {
    window_random = Rand15(static_cast<uint32_t>(std::time(nullptr)));
    init_all();
    const HWND hWnd = platform().CreateWindow(vazaru_window(), VAZARUWNDPROC);
    if (!hWnd) return 0;
    platform().ShowWindow(hWnd, SW_SHOWNORMAL);
    platform().UpdateWindow(hWnd);
    if (planner.read_file == 1) {
        do_vazaru(0);
        if (scenario.initial_values.no_of_events > 0) DoViewDlg(0);
    }
    return hWnd;
}

int WINMAIN(const std::string& scenario) {
    planner.start_scenario = scenario;
    const HWND hWnd = InitVazaru();
    if (!hWnd) return 1;
    if (quit_after_start_requested()) platform().PostMessage(hWnd, WM_CLOSE, 0, 0);
    return platform().MessageLoop();
}

}  // namespace qm
