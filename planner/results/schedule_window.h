#pragma once
// The schedule window " Financial Schedule": opening it runs the plan and shows it.
#include <cstdint>

#include "common/winsys/platform.h"

namespace qm {

const DialogTemplate& schedule_template();

// Opens the window modally (owner may be 0) unless it is already open; returns the end
// code (1), or 0 when it was already open.
int16_t DoScheDlg(HWND owner);

int SCHEDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

}  // namespace qm
