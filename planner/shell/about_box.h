#pragma once
// The About box: the program icon, the product name and its version. A click of either
// mouse button, any key or the close box closes it.
#include <cstdint>

#include "common/winsys/platform.h"

namespace qm {

const DialogTemplate& about_template();

void DoAboutDlg(HWND hWnd);

int ABOUTDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

}  // namespace qm
