#pragma once
// The mortgage dialog (template "mortgage"): a purchase or refinance of a property, with
// its term, monthly payment, taxes, closing costs, appreciation and sale. It opens the
// mortgage's schedule and, for a mortgage being edited, the refinance analysis; the
// mortgage calculator opens it with its figures. DoMortDlg (dialog_openers.h) opens it.
#include "common/winsys/platform.h"

namespace qm {

constexpr int MORT_NAME = 101;
constexpr int MORT_START_AGE = 102;
constexpr int MORT_PAYOFF_AGE = 103;
constexpr int MORT_AMOUNT = 104;
constexpr int MORT_DOWN_PAYMENT = 105;  // "Down Payment / Equity"
constexpr int MORT_RATE = 106;
constexpr int MORT_YEARS = 107;
constexpr int MORT_PAYMENT = 108;
constexpr int MORT_APPRECIATION = 113;
constexpr int MORT_SELL_AGE = 114;
constexpr int MORT_TAXES = 116;
constexpr int MORT_CLOSING = 117;
constexpr int MORT_REFINANCE = 119;  // the check box "This is a refinance"

constexpr int MORT_OK = 109;
constexpr int MORT_CANCEL = 110;
constexpr int MORT_HELP = 111;
constexpr int MORT_CALCULATE = 112;
constexpr int MORT_SCHEDULE = 115;
constexpr int MORT_ANALYSIS = 118;  // "&Do Refinancing Analysis"

constexpr unsigned long HELP_MORTGAGE = 259;

const DialogTemplate& mortgage_template();

}  // namespace qm
