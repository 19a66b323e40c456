#pragma once
// "Compare Scenarios" (template "compare"): two to four scenario files side by side, the
// open plan as it stands first (its field changeable like the others). Compare lists each
// plan's figures at once, then its chance of success after a progress bar, simulated on a
// thread of the dialog's own; Graph shows the plans' net worth in the plotter, Save writes
// the table as CSV. Reading the plans here leaves the open plan, the recent files and
// finance.dat alone. DoCompareDlg (dialog_openers.h) opens it.
#include "common/winsys/platform.h"

namespace qm {

constexpr int CP_PLAN_1 = 101;    // the plans' files: CP_PLAN_1 + k for plan k, 0 to 3
constexpr int CP_BROWSE_1 = 105;  // "Browse..." beside each: CP_BROWSE_1 + k
constexpr int CP_AGES = 109;      // empty: every multiple of ten
constexpr int CP_PATHS = 110;
constexpr int CP_SEED = 111;  // empty: from the clock
constexpr int CP_COMPARE = 112;
constexpr int CP_CANCEL = 113;  // stops the chances; without them running, closes as OK does
constexpr int CP_PROGRESS = 114;
constexpr int CP_TABLE = 115;  // the table, one line per row
constexpr int CP_GRAPH = 116;
constexpr int CP_SAVE = 117;
constexpr int CP_HELP = 118;
constexpr int CP_OK = 119;

constexpr int CP_PLANS = 4;
constexpr int CP_TIMER = 1;
constexpr unsigned CP_TICK_MS = 50;  // how often the progress bar follows the paths
constexpr unsigned long HELP_COMPARE = 1540;

const DialogTemplate& compare_template();

}  // namespace qm
