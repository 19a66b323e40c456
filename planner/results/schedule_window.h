#pragma once
// The schedule window " Financial Schedule": opening it runs the plan and shows it.
#include <cstdint>

#include "common/winsys/platform.h"

namespace qm {

// The window's controls besides its list (SCHEDULE_LIST).
constexpr int SCHEDULE_OK = 102;
constexpr int SCHEDULE_SAVE = 103;
constexpr int SCHEDULE_PRINT = 104;
constexpr int SCHEDULE_HELP = 105;
constexpr int SCHEDULE_EDIT_INITIAL = 106;
constexpr int SCHEDULE_TOP = 107;
constexpr int SCHEDULE_EDIT_SCENARIO = 108;  // leaves for the scenario view
constexpr int SCHEDULE_GRAPH = 109;
constexpr int SCHEDULE_RANDOM = 110;
constexpr int SCHEDULE_RUN_AGAIN = 111;
constexpr int SCHEDULE_BOTTOM = 112;
constexpr int SCHEDULE_EDIT_ACCOUNTS = 113;
constexpr int SCHEDULE_DETAILED = 114;
constexpr int SCHEDULE_ACCOUNTS = 118;
constexpr int SCHEDULE_HISTORY = 119;  // asks for a start year, then runs with its historical rates

const DialogTemplate& schedule_template();

// Opens the window modally (owner may be 0) unless it is already open; returns the end
// code (1), or 0 when it was already open.
int16_t DoScheDlg(HWND owner);

int SCHEDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

}  // namespace qm
