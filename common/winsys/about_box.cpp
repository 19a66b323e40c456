/*
 * Builds the About box as plain data and supplies the procedure that ends it with result 1 on a
 * click, key or command.
 */
#include "common/winsys/about_box.h"

namespace qm {

DialogTemplate about_box_template(const std::string& name, const std::string& caption, const std::string& icon,
                                  const std::vector<std::string>& lines) {
    DialogTemplate t;
    t.name = name;
    t.caption = caption;
    // The procedure addresses no control, so each gets id -1; the icon's name travels in the text
    // field.
    t.controls.emplace_back(-1, ControlKind::Icon, icon);
    for (const std::string& line : lines) t.controls.emplace_back(-1, ControlKind::Static, line, ES_CENTER);
    return t;
}

int ABOUTDLGPROC(HWND hDlg, unsigned message, std::intptr_t, std::intptr_t) {
    switch (message) {
        case WM_INITDIALOG: return 1;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_KEYDOWN:
        case WM_CLOSE:
        case WM_COMMAND:  // Escape and Enter
            platform().EndDialog(hDlg, 1);
            // 1 marks the message as handled; 0 for WM_CLOSE would pass it on to the default.
            return 1;
        default: return 0;
    }
}

}  // namespace qm
