#pragma once
// The "Events" button bar: a column of buttons for adding events, editing the initial
// values and the accounts, viewing the scenario, graphing and running the plan. It is a
// modal dialog without owner, so the main window and its menu stay usable beside it.
#include <cstdint>

#include "common/winsys/platform.h"

namespace qm {

constexpr int EB_WITHDRAWAL = 109;
constexpr int EB_DEPOSIT = 110;
constexpr int EB_LOAN = 111;
constexpr int EB_MORTGAGE = 112;
constexpr int EB_TRANSFER = 114;
constexpr int EB_FUNDAMENTALS = 113;
constexpr int EB_INITIAL_VALUES = 117;
constexpr int EB_ACCOUNTS = 107;
constexpr int EB_VIEW = 115;
constexpr int EB_GRAPH = 118;
constexpr int EB_RUN = 116;
constexpr int EB_OK = 106;

const DialogTemplate& events_template();

// Opens the bar, or brings the open one to the top and returns 0. Returns when the bar
// has closed.
int16_t DoEventDlg(HWND hWnd);

int EVENTDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

// Carries out a bar button; returns 1 for an id it does not handle, else 0.
int16_t DO_THE_SWITCH(HWND hDlg, int id);

}  // namespace qm
