#pragma once
// "Input Start Age": asks for a start age when the scenario's cannot be used.
#include <cstdint>

#include "common/winsys/platform.h"

namespace qm {

const DialogTemplate& start_age_template();

// Opens the dialog modally. Returns 1 when a valid age was stored in the run's age_now
// (in whole years), 0 when the dialog closed without one.
int16_t DoStarDlg(HWND owner);

int STARDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

}  // namespace qm
