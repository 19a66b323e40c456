#pragma once
// The loan dialog (template "loan"): a loan taken at an age, paid into one account, with
// its term and monthly payment. DoLoanDlg (dialog_openers.h) opens it.
#include "common/winsys/platform.h"

namespace qm {

constexpr int LOAN_NAME = 101;
constexpr int LOAN_START_AGE = 102;
constexpr int LOAN_PAYOFF_AGE = 103;
constexpr int LOAN_AMOUNT = 104;
constexpr int LOAN_RATE = 105;
constexpr int LOAN_YEARS = 106;
constexpr int LOAN_PAYMENT = 110;
constexpr int LOAN_ACCOUNT = 112;  // "Deposit To:"
constexpr int LOAN_SELL_AGE = 118;
constexpr int LOAN_DOWN_PAYMENT = 119;

constexpr int LOAN_OK = 107;
constexpr int LOAN_CANCEL = 108;
constexpr int LOAN_HELP = 109;
constexpr int LOAN_CALCULATE = 111;

constexpr unsigned long HELP_LOAN = 260;

const DialogTemplate& loan_template();

}  // namespace qm
