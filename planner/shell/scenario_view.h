#pragma once
// The scenario view "event_list": the scenario in words (the initial rates, then the lines
// of every event by age), from which an event is opened for editing or deleted, the plan
// is run and help is asked. It is modeless, owned by the event bar when opened from it, and
// has no close box: OK is the way out.
#include <cstdint>
#include <string>

#include "common/winsys/platform.h"
#include "planner/dialogs/scenario_view.h"

namespace qm {

// The view's buttons besides its list (VIEW_LIST).
constexpr int VIEW_OK = 102;
constexpr int VIEW_EDIT = 103;
constexpr int VIEW_DELETE = 104;
constexpr int VIEW_HELP = 106;
constexpr int VIEW_RUN = 107;

const DialogTemplate& event_list_template();

// "Scenario - " and the scenario's file name without its directory.
std::string view_caption();

// Sorts the events, then opens the view owned by hWnd (0: none), or brings the open one
// to the top and returns 0. Returns the view's window.
HWND DoViewDlg(HWND hWnd);

int VIEWDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

// The event whose lines hold list position p of the view's latest fill; -1 for none (no
// selection, the initial-rates line 0, no events).
int event_of_line(int p);

// Opens the edit dialog of the event under the list selection when index is -1, else of
// event index; the initial-rates line opens the initial values. The view is refilled after.
void process_the_index(HWND hDlg, int16_t index);

}  // namespace qm
