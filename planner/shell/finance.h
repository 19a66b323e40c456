#pragma once
// The planner's main window: start-up, the menu commands and the orderly end. The window
// shows only its title and menu; every command opens a dialog or starts the plotter.
#include <cstdint>
#include <string>

#include "common/winsys/platform.h"
#include "planner/services/open_plan.h"

namespace qm {

extern const char* const VAZARU_TITLE;  // "Quillmoor"; with a scenario "Quillmoor - " and its path

// Class "Vazaru" (string-table entry 1), the title and the menu.
const WindowTemplate& vazaru_window();

// Start-up: seeds the random rates from the clock, resets the scenario, creates and shows
// the main window and, when the start scenario (planner.start_scenario, else the last
// one) was read, runs it once without showing it (so the plot data file matches) and
// opens the scenario view if it has events. Returns the main window, 0 if it could not
// be made.
HWND InitVazaru();

// The program: start-up (on the given scenario, "": the last one, as start_scenario of
// the planner record), then the message loop until the quit message; returns its code.
// With QUILLMOR_QUIT_AFTER_START=1 in the environment the window closes as soon as the
// start-up is done (an orderly end, finance.dat written), so a test can start the real
// program and wait for it.
int WINMAIN(const std::string& scenario = "");
extern const char* const QUIT_AFTER_START;  // "QUILLMOR_QUIT_AFTER_START", the variable read

int VAZARUWNDPROC(HWND hWnd, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

// Writes finance.dat; returns its result.
int16_t CloseVazaru();

}  // namespace qm
