/*
 * Asks for a start age in a modal dialog. DoStarDlg binds the caller's age to the dialog
 * procedure, which shows it, checks what was typed and writes it back only when it is accepted. A
 * result other than 1 becomes 0, and do_init_vazaru then ends the run.
 */
#include "planner/engine/start_age_dialog.h"

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "planner/engine/run_startup.h"
#include "planner/model/get_item.h"

namespace qm {

namespace {
constexpr int ID_AGE = 101;
constexpr int ID_OK = 102;
constexpr int AGE_BOUNDS_TEXT = 7;  // "This age must be between 1.0 and 120.0."

ControlSpec control(int id, ControlKind kind, const std::string& text) {
    ControlSpec c;
    c.id = id;
    c.kind = kind;
    c.text = text;
    return c;
}

}  // namespace

const DialogTemplate& start_age_template() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "start_age";
        t.caption = "Input Start Age";
        t.controls = {control(-1, ControlKind::Static, "Input your start age for this schedule."),
                      control(-1, ControlKind::Static, "Start Age"), control(ID_AGE, ControlKind::Edit, ""),
                      control(ID_OK, ControlKind::DefButton, "&OK")};
        return t;
    }();
    return templ;
}

int16_t DoStarDlg(HWND owner, float& age_now) {
    auto proc = [&age_now](HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
        return STARDLGPROC(hDlg, message, wParam, lParam, age_now);
    };
    return platform().DialogBox(start_age_template(), owner, proc) == 1 ? 1 : 0;
}

int STARDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t, float& age_now) {
    switch (message) {
        case WM_INITDIALOG: platform().SetDlgItemText(hDlg, ID_AGE, cfmt("%-6.2f", age_now)); return 1;
        case WM_COMMAND:
            if (wParam == ID_OK) {
                // A separate copy, so a refused entry leaves the caller's age unchanged.
                float typed = age_now;
                if (get_item(hDlg, ID_AGE, typed, 10, 1, 120, AGE_BOUNDS_TEXT, "START AGE ERROR")) {
                    // Years are counted whole from the first age on, so a fraction is cut.
                    age_now = whole_years(typed);
                    platform().EndDialog(hDlg, 1);
                }
                // The message counts as handled even when the entry is refused; without EndDialog
                // the dialog stays open for another try.
                return 1;
            }
            return 0;
        default: return 0;
    }
}

}  // namespace qm
