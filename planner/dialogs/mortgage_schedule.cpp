/*
 * Shows a mortgage's amortisation as rows of text in a modal list. DoMoScheDlg ties the caller's
 * mortgage to the dialog procedure by reference and runs the dialog. On WM_INITDIALOG the
 * procedure records the window in planner.mosched_hDlg and has do_mo_sched fill the list. The
 * handle is cleared once DialogBox returns, so it is nonzero only while the dialog runs.
 */
#include "planner/dialogs/mortgage_schedule.h"

#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "planner/calculators/amortisation.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/mortgage_dialog.h"
#include "planner/model/state.h"
#include "planner/services/help_topics.h"
#include "planner/services/open_plan.h"

namespace qm {

namespace {

// A row is "%8d%17.2f%16.2f%17.2f%16.2f%17.2f%17.2f": each title stands right-aligned
// in its column, like the numbers below it.
std::vector<std::string> column_header() {
    struct Column {
        int width;
        const char* upper;
        const char* lower;
    };
    const Column columns[] = {{8, "", "Age"},
                              {17, "", "Principal"},
                              {16, "", "Interest"},
                              {17, "Total", "Principal"},
                              {16, "Total", "Interest"},
                              {17, "Total", "Payment"},
                              {17, "", "Equity"}};
    std::string upper;
    std::string lower;
    for (const Column& c : columns) {
        // The * takes the width from the argument and pads on the left: "Age" in 8 gets five
        // spaces before it, and an empty title becomes a full column of spaces, which keeps the
        // later titles in place.
        upper += cfmt("%*s", c.width, c.upper);
        lower += cfmt("%*s", c.width, c.lower);
    }
    // Equity has no upper title, so the line ends in 17 spaces, which are cut; the leading spaces
    // stay, since they hold the alignment.
    upper.erase(upper.find_last_not_of(' ') + 1);
    return {upper, lower};
}

// A row is 108 characters; the width leaves room for the scroll bar.
ControlSpec schedule_list() { return column_list(MOSCHED_LIST, 0, 4 * 124, 160, column_header()); }

}  // namespace

const DialogTemplate& moschedule_template() {
    // Built on the first call and kept, so the returned reference stays good after the call.
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "moschedule";
        t.caption = "Mortgage Schedule";
        t.controls = {schedule_list(), ControlSpec(MOSCHED_OK, ControlKind::DefButton, "&OK"),
                      ControlSpec(MOSCHED_HELP, ControlKind::Button, "&HELP")};
        t.help_command = MOSCHED_HELP;
        return t;
    }();
    return templ;
}

int16_t do_mo_sched(HWND hDlg, DATA& mortgage) {
    for (const std::string& line : amortisation_schedule(mortgage))
        platform().ListAddString(hDlg, MOSCHED_LIST, line);
    return 0;
}

int MOSCHEDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t, DATA& mortgage) {
    Platform& p = platform();
    switch (message) {
        case WM_INITDIALOG:
            planner.mosched_hDlg = hDlg;
            do_mo_sched(hDlg, mortgage);
            return 1;
        case WM_COMMAND:
            switch (wParam) {
                case MOSCHED_OK:
                // OK and IDCANCEL end with the same code, so the caller cannot tell them apart.
                case IDCANCEL: p.EndDialog(hDlg, 1); break;
                // The schedule is the mortgage's: its topic explains the figures.
                case MOSCHED_HELP: p.WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, HELP_MORTGAGE); break;
                default: break;
            }
            // An id without a case of its own is reported as handled too.
            return 1;
        default: return 0;
    }
}

int16_t DoMoScheDlg(HWND hWnd, DATA& mortgage) {
    auto proc = [&mortgage](HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
        return MOSCHEDLGPROC(hDlg, message, wParam, lParam, mortgage);
    };
    // The lambda holds only a reference, which suffices because the mortgage outlives this modal
    // call.
    const int code = platform().DialogBox(moschedule_template(), hWnd, proc);
    // However the dialog went.
    planner.mosched_hDlg = 0;
    return static_cast<int16_t>(code);
}

}  // namespace qm
