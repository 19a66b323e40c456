#pragma once
// The planner's About box "WOW": the program icon, the product name and its version.
#include "common/winsys/platform.h"

namespace qm {

const DialogTemplate& about_template();

void DoAboutDlg(HWND hWnd);

}  // namespace qm
