#pragma once
// The schedule window " Financial Schedule": opening it runs the plan and shows it.
#include <cstdint>

#include "common/platform.h"

namespace qm {

// Opens the window modally (owner may be 0) unless it is already open; returns the end
// code (1), or 0 when it was already open.
int16_t DoScheDlg(HWND owner);

}  // namespace qm
