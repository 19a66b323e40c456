#pragma once
// A modal dialog that can be requested while it is open: the second request brings the
// open one to the front instead of opening another.
#include <cstdint>

#include "common/winsys/platform.h"

namespace qm {

// With is_up already 1, brings hDlg to the top and returns 0. Otherwise is_up is 1 while
// the dialog runs (its procedure records hDlg) and the result is its end code. However
// the dialog went (its owner may have destroyed it), is_up and hDlg are 0 afterwards.
int16_t open_modal_once(int16_t& is_up, int& hDlg, const DialogTemplate& templ, HWND owner, DlgProc proc);

}  // namespace qm
