/*
 * Turns window messages into calls on the derived dialog's virtual methods. The lambda in
 * show_modal holds this, so the object must live until DialogBox returns.
 */
#include "planner/dialogs/result_dialog.h"

#include "planner/services/help_topics.h"

namespace qm {

int16_t ResultDialog::show_modal(const DialogTemplate& templ, HWND owner) {
    return static_cast<int16_t>(platform().DialogBox(
        templ, owner, [this](HWND h, unsigned m, std::intptr_t w, std::intptr_t) { return procedure(h, m, w); }));
}

int ResultDialog::procedure(HWND hDlg, unsigned message, std::intptr_t wParam) {
    switch (message) {
        case WM_INITDIALOG: open(hDlg); return 1;
        case WM_TIMER:
            // A tick of another timer is swallowed: it counts as handled but does nothing.
            if (wParam == buttons_.timer) tick(hDlg);
            return 1;
        case WM_COMMAND:
            // The derived dialog sees every id first, so returning true for a shared button
            // replaces its usual action.
            if (command(hDlg, wParam)) return 1;
            if (wParam == buttons_.start) {
                start(hDlg);
            } else if (wParam == buttons_.cancel || wParam == IDCANCEL) {
                // With work running, this branch leaves the dialog open; close is called only when
                // nothing runs.
                if (work().running()) {
                    cancel(hDlg);
                } else {
                    close(hDlg);
                    platform().EndDialog(hDlg, 1);
                }
            } else if (wParam == buttons_.graph) {
                graph(hDlg);
            } else if (wParam == buttons_.save) {
                save(hDlg);
            } else if (wParam == buttons_.help) {
                platform().WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, buttons_.help_context);
            } else if (wParam == buttons_.ok) {
                // Unlike Cancel, OK ends the dialog without calling close.
                work().stop(hDlg);
                platform().EndDialog(hDlg, 1);
            } else {
                return 0;
            }
            return 1;
        // However the dialog goes, the thread goes first.
        case WM_DESTROY: work().stop(hDlg); return 0;
        default: return 0;
    }
}

}  // namespace qm
