#pragma once
// The "Mortgage Schedule" dialog (template "moschedule"): the amortisation of the mortgage
// at record current_event, a row a year under a two-line column header, then its summary.
// The mortgage dialog's SCHEDULE opens it through DoMoScheDlg (dialog_openers.h).
#include <cstdint>

#include "common/winsys/platform.h"
#include "planner/model/records.h"

namespace qm {

constexpr int MOSCHED_LIST = 101;
constexpr int MOSCHED_OK = 102;
constexpr int MOSCHED_HELP = 104;

const DialogTemplate& moschedule_template();

// Fills the dialog's list with the schedule of the mortgage (none for figures that make
// no schedule); returns 0.
int16_t do_mo_sched(HWND hDlg, DATA& mortgage);

int MOSCHEDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam, DATA& mortgage);

}  // namespace qm
