/*
 * Shows the financial schedule in a modal dialog and turns its buttons into new runs, saving,
 * printing or a graph. Opening the window runs the plan into the list; most buttons that change an
 * input empty the list and run again, since old lines are not updated in place. The choices that
 * outlast a click, such as the check boxes and the plot type, live in the shared planner state.
 * Leaving goes through one closing step, and planner.run_again records whether the user left to
 * edit the scenario.
 */
#include "planner/results/schedule_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/history_year_dialog.h"
#include "planner/dialogs/open_once.h"
#include "planner/dialogs/scenario_view.h"
#include "planner/engine/history_rates.h"
#include "planner/engine/run_state.h"
#include "planner/engine/schedule_lines.h"
#include "planner/engine/utils.h"
#include "planner/model/initial_values.h"
#include "planner/model/state.h"
#include "planner/results/printer.h"
#include "planner/results/schedule_csv.h"
#include "planner/results/schedule_file.h"
#include "planner/services/help_topics.h"
#include "planner/services/plotter_start.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"

namespace qm {

namespace {

constexpr int HELP_SCHEDULE = 515;
constexpr int LIST_EXTENT = 800;

// The rows are "%-6.1f" for the age and seven amounts in "%15s" (see the projection
// run); the header uses the same columns, titles right-aligned like the amounts.
constexpr int AGE_COLUMN = 6;
constexpr int AMOUNT_COLUMN = 15;
constexpr int ASSET_COLUMNS = 5;  // Investment to Equity, under the "Assets" heading

std::vector<std::string> column_header() {
    // "Investment Accounts" and its like stand on two lines, "Accounts" below.
    const std::string accounts = " Accounts";
    // The group heading is centred over its columns without drawn lines, which a screen
    // reader would spell out.
    const std::string heading = "Assets";
    const int span = ASSET_COLUMNS * AMOUNT_COLUMN;
    // The five columns span 5 * 15 = 75 characters and "Assets" takes 6, so (75 - 6) / 2 = 34 and
    // the heading starts after 6 + 34 = 40 blanks.
    const int before = AGE_COLUMN + (span - static_cast<int>(heading.size())) / 2;
    const std::string group = std::string(static_cast<std::size_t>(before), ' ') + heading;
    std::string upper = cfmt("%-*s", AGE_COLUMN, "Age");
    std::string lower(AGE_COLUMN, ' ');
    for (const std::string title : SCHEDULE_COLUMNS) {
        // min keeps the unsigned subtraction from wrapping: a title shorter than " Accounts" gives
        // 0 and is not split. "Investment Accounts" has 19 characters, so at is 10 and
        // "Investment" goes above "Accounts". Left whole it would push the later columns out of
        // line, as %*s pads to 15 but does not cut.
        const std::size_t at = title.size() - std::min(title.size(), accounts.size());
        const bool split = at > 0 && title.compare(at, std::string::npos, accounts) == 0;
        const std::string top = split ? title.substr(0, at) : title;
        upper += cfmt("%*s", AMOUNT_COLUMN, top.c_str());
        lower += cfmt("%*s", AMOUNT_COLUMN, split ? accounts.substr(1).c_str() : "");
    }
    // Drops trailing blanks; if no title was split, npos + 1 is 0 and the whole line is erased.
    lower.erase(lower.find_last_not_of(' ') + 1);
    return {group, upper, lower};
}

// Wide enough for a whole row (Age and seven money columns, 111 characters) in the
// fixed-pitch font with room for the scroll bar, so the net worth shows without scrolling.
ControlSpec schedule_list() { return column_list(SCHEDULE_LIST, 0, 4 * 122, 150, column_header()); }

// Empties the list and shows a new run in it.
void run_again_into(HWND hDlg, RateSource rates = RateSource::accounts) {
    platform().ListResetContent(hDlg, SCHEDULE_LIST);
    do_vazaru(hDlg, rates);
}

// The box is set from the flag rather than read back from the control, so the two stay in step.
// Any nonzero flag turns to 0. The run comes last so that it starts with the new setting.
void toggle(HWND hDlg, int id, int16_t& flag) {
    flag = flag ? 0 : 1;
    platform().CheckDlgButton(hDlg, id, flag);
    run_again_into(hDlg);
}

// A saving run asks for its file at its start-up.
void save_schedule(HWND hDlg) {
    // The list is not emptied here, because this run's output goes to the sink. The sink is local
    // and must last until do_vazaru returns.
    SavedScheduleSink file;
    do_vazaru(hDlg, file);
}

// The run of one historical start year, the plan's years allowing, as the user chose it.
void run_with_history(HWND hDlg) {
    const int years = plan_years(scenario);
    const int last = last_start_year(years);
    // A plan too long for the table has no start year from which all its years have rates, so it
    // is refused before the dialog asks for one.
    if (last < HISTORY_FIRST_YEAR) {
        stop_message(hDlg,
                     cfmt("The plan's %d years are more than the %d years of historical rates.", years, HISTORY_YEARS),
                     "Run with Historical Rates");
        return;
    }
    HistoryRunChoice choice;
    // Cancelling returns before the list is emptied, so the schedule on show stays.
    if (!DoHistoryYearDlg(hDlg, choice, last)) return;
    const HistoryRates rates = consecutive_history(choice.start_year, choice.stocks_share);
    platform().ListResetContent(hDlg, SCHEDULE_LIST);
    do_vazaru(hDlg, rates);
}

// Clears the flag that DoScheDlg hands to open_modal_once; left set, the window would count as
// still open and could not be opened again. Both ways out end with code 1, so only
// planner.run_again tells them apart.
void close_schedule(HWND hDlg) {
    planner.schedule_is_up = 0;
    platform().EndDialog(hDlg, 1);
}

void command(HWND hDlg, int id) {
    Platform& p = platform();
    switch (id) {
        case SCHEDULE_OK:
        case IDCANCEL:  // Escape and the title bar's close box leave as OK does
            refill_view();
            planner.run_again = 0;
            close_schedule(hDlg);
            break;
        case SCHEDULE_SAVE: save_schedule(hDlg); break;
        case SCHEDULE_PRINT: print_schedule_run(hDlg); break;
        case SCHEDULE_HELP: p.WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, HELP_SCHEDULE); break;
        case SCHEDULE_EDIT_INITIAL:
            // The new run follows however the dialog ended, as its result is not looked at.
            DoInitDlg(hDlg);
            run_again_into(hDlg);
            break;
        case SCHEDULE_TOP:
            planner.updown = 1;
            p.ListSetTopIndex(hDlg, SCHEDULE_LIST, 0);
            p.ListSetCurSel(hDlg, SCHEDULE_LIST, 0);
            break;
        case SCHEDULE_BOTTOM: {
            planner.updown = 0;
            // List positions count from 0, so the last of n lines is n - 1.
            const int n = p.ListGetCount(hDlg, SCHEDULE_LIST);
            p.ListSetTopIndex(hDlg, SCHEDULE_LIST, n - 1);
            p.ListSetCurSel(hDlg, SCHEDULE_LIST, n - 1);
            break;
        }
        case SCHEDULE_EDIT_ACCOUNTS:
            DoEditAccountsDlg(hDlg);
            p.ListResetContent(hDlg, SCHEDULE_LIST);
            // The initial values must be derived from the edited accounts before the run uses
            // them. The initial values button skips this step, which would replace what the user
            // has just entered there.
            do_initial_values(scenario);
            do_vazaru(hDlg);
            break;
        case SCHEDULE_EDIT_SCENARIO:
            // Set to 1 here, where OK sets 0, and the run's carried values go back to zero before
            // the window closes.
            planner.run_again = 1;
            run.nextr = 0.0f;
            run.nexttime = 0;
            do_initial_values(scenario);
            close_schedule(hDlg);
            break;
        case SCHEDULE_RUN_AGAIN:
            planner.plot_type = 1;
            run_again_into(hDlg);
            break;
        // The plot type goes on the command line: after Run Again, which sets it to 1, the text is
        // "quillgrf.exe 1 ".
        case SCHEDULE_GRAPH: start_plotter(hDlg, cfmt("quillgrf.exe %d ", planner.plot_type), SW_SHOW); break;
        case SCHEDULE_RANDOM:
            // Random rates hold for this run only; the next plain run falls back to the default,
            // the accounts' rates.
            run_again_into(hDlg, RateSource::random);
            break;
        case SCHEDULE_HISTORY: run_with_history(hDlg); break;
        case SCHEDULE_DETAILED: toggle(hDlg, SCHEDULE_DETAILED, planner.do_detailed); break;
        case SCHEDULE_ACCOUNTS: toggle(hDlg, SCHEDULE_ACCOUNTS, planner.show_accounts); break;
        default: break;
    }
}

}  // namespace

const DialogTemplate& schedule_template() {
    // Built on the first call and kept, so each caller gets a reference to the same template.
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "schedule";
        t.caption = " Financial Schedule";
        t.controls = {
            schedule_list(),
            ControlSpec(SCHEDULE_DETAILED, ControlKind::CheckBox, "Show &detailed results"),
            ControlSpec(SCHEDULE_ACCOUNTS, ControlKind::CheckBox, "Show a&ccounts"),  // H is HELP's
            ControlSpec(SCHEDULE_TOP, ControlKind::Button, "&TOP"),
            ControlSpec(SCHEDULE_BOTTOM, ControlKind::Button, "&BOTTOM"),
            ControlSpec(SCHEDULE_EDIT_INITIAL, ControlKind::Button, "Edit &initial values and run again"),
            ControlSpec(SCHEDULE_EDIT_ACCOUNTS, ControlKind::Button, "Edit &accounts and run again"),
            ControlSpec(SCHEDULE_EDIT_SCENARIO, ControlKind::Button, "Edit &financial scenario and run again "),
            ControlSpec(SCHEDULE_RUN_AGAIN, ControlKind::Button, "Ru&n Again"),
            ControlSpec(SCHEDULE_OK, ControlKind::DefButton, "&OK"),
            ControlSpec(SCHEDULE_SAVE, ControlKind::Button, "&SAVE"),
            ControlSpec(SCHEDULE_PRINT, ControlKind::Button, "&PRINT"),
            ControlSpec(SCHEDULE_GRAPH, ControlKind::Button, "&GRAPH"),
            ControlSpec(SCHEDULE_RANDOM, ControlKind::Button, "&Run with random rates"),
            ControlSpec(SCHEDULE_HISTORY, ControlKind::Button, "Run with historica&l rates"),
            ControlSpec(SCHEDULE_HELP, ControlKind::Button, "&HELP")};
        t.help_command = SCHEDULE_HELP;
        return t;
    }();
    return templ;
}

int SCHEDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t) {
    Platform& p = platform();
    switch (message) {
        case WM_INITDIALOG:
            // The handle is stored and the boxes are set from the planner's flags before the first
            // run fills the list, so the boxes match what that run shows.
            planner.schedule_hDlg = hDlg;
            planner.run_again = 0;
            p.ListSetHorizontalExtent(hDlg, SCHEDULE_LIST, LIST_EXTENT);
            p.CheckDlgButton(hDlg, SCHEDULE_DETAILED, planner.do_detailed);
            p.CheckDlgButton(hDlg, SCHEDULE_ACCOUNTS, planner.show_accounts);
            do_vazaru(hDlg);
            return 1;
        case WM_COMMAND: command(hDlg, static_cast<int>(wParam)); return 1;
        default: return 0;
    }
}

int16_t DoScheDlg(HWND owner) {
    return open_modal_once(planner.schedule_is_up, planner.schedule_hDlg, schedule_template(), owner, SCHEDLGPROC);
}

}  // namespace qm
