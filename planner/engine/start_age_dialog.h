#pragma once
// "Input Start Age": asks for a start age when the scenario's cannot be used.
#include <cstdint>

#include "common/winsys/platform.h"
#include "planner/engine/run_sink.h"

namespace qm {

const DialogTemplate& start_age_template();

// Opens the dialog modally. Returns 1 when a valid age was stored in the run's age_now
// (in whole years), 0 when the dialog closed without one.
int16_t DoStarDlg(HWND owner);

int STARDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

// The answerer of a run in the window: the dialog asks the user.
class StartAgeDialog : public StartAgeAnswerer {
public:
    int16_t answer(HWND owner) override { return DoStarDlg(owner); }
};

}  // namespace qm
