#pragma once
// The planner's windows that a second request brings to the front (event bar, accounts
// editor, schedule window, scenario view): closing them, and refreshing the scenario view.
// Closing sets the open flag to 0 and destroys the window.
#include <cstdint>

#include "common/winsys/platform.h"
#include "planner/dialogs/dialog_openers.h"

namespace qm {

void close_event_bar();
void close_accounts_editor();
void close_schedule_window();
void close_scenario_view();
// New and Open start from a clean desk: all four, where open, and the initial values and
// Account Information dialogs.
void close_scenario_windows();

// On WM_DESTROY of window h: however it went (its OK, its owner closing, New, Open, the
// end of the program), if it is the one the flags name, it is no longer up.
void forget_window(HWND h, int16_t& is_up, int& hDlg);

// After an event dialog: an open view is opened again, so that it is sorted and filled anew.
void refresh_view(HWND owner);
// A dialog that may change the events, then the view refreshed to show the change; while
// the view edits an event or an event dialog is open, nothing but that one brought to the
// front.
void open_then_refresh_view(DialogOpener opener, HWND owner);

}  // namespace qm
