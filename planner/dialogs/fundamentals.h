#pragma once
// The "Fundamentals" dialog (template "fundamentals"): a rate change from a given age on,
// with a new tax rate, a new inflation rate and, through the Account Rate dialog, a new
// rate for one account. DoFundDlg (dialog_openers.h) opens it.
#include "common/winsys/platform.h"

namespace qm {

constexpr int FUND_DESCRIPTION = 120;
constexpr int FUND_START_AGE = 119;
constexpr int FUND_TAX_RATE = 121;
constexpr int FUND_INFLATION_RATE = 122;
constexpr int FUND_ACCOUNTS = 117;
constexpr int FUND_CHANGE_RATE = 123;  // opens the Account Rate dialog for the chosen account
constexpr int FUND_OK = 114;
constexpr int FUND_CANCEL = 115;
constexpr int FUND_HELP = 116;

constexpr unsigned long HELP_FUNDAMENTALS = 262;

const DialogTemplate& fundamentals_template();

}  // namespace qm
