/*
 * Builds the About dialog's template once from the shared box layout and shows it modally with the
 * common dialog procedure.
 */
#include "planner/shell/about_box.h"

#include "common/winsys/about_box.h"

namespace qm {

const DialogTemplate& about_template() {
    static const DialogTemplate templ =
        about_box_template("WOW", "About Quillmoor", "Quillmoor",
                           {"Quillmoor", "Version 1.0", "A retirement and cash-flow planner for one household."});
    return templ;
}

void DoAboutDlg(HWND hWnd) { platform().DialogBox(about_template(), hWnd, ABOUTDLGPROC); }

}  // namespace qm
