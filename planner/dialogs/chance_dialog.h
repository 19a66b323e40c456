#pragma once
// "Chance of Success" (template "chance"): many random-rate runs of the scenario as it
// stands, simulated on threads of the dialog's own while a progress bar shows the paths
// done; then the chance in large type, the failure ages and the net worth range per age,
// which Graph shows in the plotter and Save writes as CSV. Its "Safe spending" part finds
// the largest amount a year that one withdrawal (or every one, in proportion) can take
// with a chance of at least the target, with the same paths and seed; "Use this amount"
// puts the answer into the scenario after a confirmation, the one change the dialog makes.
// Sensitivity simulates the scenario with each main assumption moved and shows the table.
// DoChanceDlg (dialog_openers.h) opens it.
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
constexpr int CH_CHANCE = 110;      // the chance of success, in large type
constexpr int CH_SUMMARY = 111;     // the interval and the failure ages
constexpr int CH_TABLE = 112;       // one row per age
constexpr int CH_TARGET = 113;      // the safe spending's target chance, per cent
constexpr int CH_WITHDRAWAL = 114;  // every withdrawal, then each withdrawal as the view lists them
constexpr int CH_FIND = 115;
constexpr int CH_SPENDING = 116;  // the answer
constexpr int CH_USE = 117;       // "Use this amount"
constexpr int CH_SENSITIVITY = 118;

constexpr int CH_TIMER = 1;
constexpr unsigned CH_TICK_MS = 50;  // how often the progress bar follows the paths

constexpr int CH_DEFAULT_PATHS = 1000;
constexpr const char* CH_DEFAULT_TARGET = "90";
constexpr unsigned long HELP_CHANCE = 1538;

const DialogTemplate& chance_template();

}  // namespace qm
