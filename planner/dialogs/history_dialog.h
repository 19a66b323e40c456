#pragma once
// "Historical Test" (template "history"): the plan as it stands run through every
// historical start year on a thread of the dialog's own while a progress bar shows the
// start years done; then the share that succeeded in large type, the failed start years
// and one row per start year, which Graph shows in the plotter and Save writes as CSV. It
// touches nothing of the scenario. DoHistoryDlg (dialog_openers.h) opens it.
#include "common/winsys/platform.h"

namespace qm {

constexpr int HT_STOCKS = 101;  // the stocks share, in per cent
constexpr int HT_RUN = 102;
constexpr int HT_CANCEL = 103;  // stops a run; without one, closes as OK does
constexpr int HT_GRAPH = 104;
constexpr int HT_SAVE = 105;
constexpr int HT_HELP = 106;
constexpr int HT_OK = 107;
constexpr int HT_PROGRESS = 108;
constexpr int HT_SUCCESS = 109;  // the share of start years that succeeded, in large type
constexpr int HT_SUMMARY = 110;  // the summary line and the failed start years
constexpr int HT_TABLE = 111;    // one row per start year

constexpr int HT_TIMER = 1;
constexpr unsigned HT_TICK_MS = 50;

constexpr unsigned long HELP_HISTORY = 1541;

const DialogTemplate& history_template();

}  // namespace qm
