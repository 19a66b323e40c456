#pragma once
// "Sensitivity" (template "sensitivity"): the table of a sensitivity simulation given to
// it, the base chance above, one row per assumption with the chance's changes down and
// up, largest first; Graph writes it as the plotter's sensitivity file and shows the
// plotter's "tornado" of it. It touches nothing of the scenario.
#include <cstdint>

#include "common/winsys/platform.h"
#include "planner/simulation/sensitivity.h"

namespace qm {

constexpr int SE_BASE = 101;   // the base chance, paths and seed
constexpr int SE_TABLE = 102;  // one row per assumption
constexpr int SE_OK = 103;
constexpr int SE_GRAPH = 104;

const DialogTemplate& sensitivity_template();

int16_t DoSensitivityDlg(HWND owner, const SensitivityTable& table);

}  // namespace qm
