/*
 * Runs a modal dialog under a flag the caller owns: a request arriving while DialogBox is still
 * running finds it set and returns.
 */
#include "planner/dialogs/open_once.h"

#include <utility>

namespace qm {

int16_t open_modal_once(int16_t& is_up, int& hDlg, const DialogTemplate& templ, HWND owner, DlgProc proc) {
    Platform& p = platform();
    if (is_up == 1) {
        if (p.IsWindow(hDlg)) p.BringWindowToTop(hDlg);
        return 0;
    }
    is_up = 1;
    const int code = p.DialogBox(templ, owner, std::move(proc));
    is_up = 0;
    hDlg = 0;
    return static_cast<int16_t>(code);
}

}  // namespace qm
