#pragma once
// "Input Start Age": asks for a start age when the scenario's cannot be used.
#include <cstdint>

#include "common/winsys/platform.h"
#include "planner/engine/run_sink.h"

namespace qm {

const DialogTemplate& start_age_template();

// Opens the dialog modally on age_now. Returns 1 when a valid age was stored in age_now
// (in whole years), 0 when the dialog closed without one.
int16_t DoStarDlg(HWND owner, float& age_now);

int STARDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam, float& age_now);

// The answerer of a run in the window: the dialog asks the user.
class StartAgeDialog : public StartAgeAnswerer {
public:
    int16_t answer(HWND owner, float& age_now) override { return DoStarDlg(owner, age_now); }
};

}  // namespace qm
