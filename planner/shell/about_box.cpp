#include "planner/shell/about_box.h"

namespace qm {

const DialogTemplate& about_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "WOW";
        t.caption = "About Quillmoor";
        t.controls = {ControlSpec(-1, ControlKind::Icon, "Quillmoor"),
                      ControlSpec(-1, ControlKind::Static, "Quillmoor", ES_CENTER),
                      ControlSpec(-1, ControlKind::Static, "Version 1.0", ES_CENTER),
                      ControlSpec(-1, ControlKind::Static, "A retirement and cash-flow planner for one household.",
                                  ES_CENTER)};
        return t;
    }();
    return templ;
}

void DoAboutDlg(HWND hWnd) { platform().DialogBox(about_template(), hWnd, ABOUTDLGPROC); }

int ABOUTDLGPROC(HWND hDlg, unsigned message, std::intptr_t, std::intptr_t) {
    switch (message) {
        case WM_INITDIALOG:
            return 1;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_KEYDOWN:
        case WM_CLOSE:
        case WM_COMMAND:  // Escape and Enter
            platform().EndDialog(hDlg, 1);
            return 1;
        default:
            return 0;
    }
}

}  // namespace qm
