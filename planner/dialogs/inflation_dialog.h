#pragma once
// The "Inflation Calculator" (template "inflate"): what an amount at one age grows to by a
// later age at a constant yearly rate. It keeps its own values and touches nothing of the
// scenario. DoInfDlg (dialog_openers.h) opens it.
#include "common/winsys/platform.h"
#include "planner/services/open_plan.h"

namespace qm {

constexpr int INF_START_AGE = 101;
constexpr int INF_AMOUNT = 102;  // "Start Age Amount"
constexpr int INF_RATE = 103;
constexpr int INF_END_AGE = 104;
constexpr int INF_INFLATED = 105;  // the result
constexpr int INF_OK = 106;
constexpr int INF_CALCULATE = 107;
constexpr int INF_CLOSE = 108;  // a command that closes it as OK does
constexpr int INF_HELP = 109;   // F1: the calculator has no HELP button, the key gives its page
constexpr unsigned long HELP_INFLATION_CALCULATOR = 1539;

const DialogTemplate& inflation_template();

}  // namespace qm
