#pragma once
// The initial values dialog "Initital Data" (template "initial"): the six values that are
// the user's own, and the class balances and average rates that come from the accounts,
// shown read-only. DoInitDlg (dialog_openers.h) opens it.
#include "common/winsys/platform.h"
#include "planner/model/records.h"

namespace qm {

// The user's fields, in the order OK checks them.
constexpr int INIT_START_AGE = 101;
constexpr int INIT_END_AGE = 113;
constexpr int INIT_INFLATION_RATE = 108;
constexpr int INIT_TAX_RATE = 107;
constexpr int INIT_PENALTY_AGE = 115;
constexpr int INIT_PENALTY_RATE = 116;

// The fields derived from the accounts.
constexpr int INIT_I_SAVINGS = 117;
constexpr int INIT_I_SAVINGS_RATE = 118;
constexpr int INIT_TF_SAVINGS = 120;
constexpr int INIT_TF_SAVINGS_RATE = 121;
constexpr int INIT_RETIREMENT = 104;
constexpr int INIT_RETIREMENT_RATE = 105;
constexpr int INIT_EQUITY = 106;
constexpr int INIT_APPRECIATION_RATE = 109;
constexpr int INIT_ASSETS = 114;
constexpr int INIT_DEPRECIATION_RATE = 119;

constexpr int INIT_OK = 110;
constexpr int INIT_CANCEL = 111;
constexpr int INIT_HELP = 112;

constexpr unsigned long HELP_INITIAL_VALUES = 517;

const DialogTemplate& initial_template();

// The copy of the initial values the open dialog works on, nullptr while none is open.
const INITIAL_VALUES* open_initial_values();

}  // namespace qm
