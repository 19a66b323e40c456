#pragma once
// "Chance of Success" (template "chance"): many random-rate runs of the scenario as it
// stands, simulated on threads of the dialog's own while a progress bar shows the paths
// done; then the chance in large type, the failure ages and the net worth range per age,
// which Graph shows in the plotter and Save writes as CSV. It touches nothing of the
// scenario. DoChanceDlg (dialog_openers.h) opens it.
#include "common/winsys/platform.h"
#include "planner/services/open_plan.h"

namespace qm {

constexpr int CH_PATHS = 101;  // "Number of paths"
constexpr int CH_SEED = 102;   // empty: from the clock
constexpr int CH_RUN = 103;
constexpr int CH_CANCEL = 104;  // stops a run; without one, closes as OK does
constexpr int CH_GRAPH = 105;
constexpr int CH_SAVE = 106;
constexpr int CH_HELP = 107;
constexpr int CH_OK = 108;
constexpr int CH_PROGRESS = 109;
constexpr int CH_CHANCE = 110;   // the chance of success, in large type
constexpr int CH_SUMMARY = 111;  // the interval and the failure ages
constexpr int CH_TABLE = 112;    // one row per age

constexpr int CH_TIMER = 1;
constexpr unsigned CH_TICK_MS = 50;  // how often the progress bar follows the paths

constexpr int CH_DEFAULT_PATHS = 1000;
constexpr unsigned long HELP_CHANCE = 1538;

const DialogTemplate& chance_template();

}  // namespace qm
