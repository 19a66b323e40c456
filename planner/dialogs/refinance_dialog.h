#pragma once
// The refinance analysis (template "refinance"): an existing mortgage against refinancing
// it at an age. Opened from the Tools menu, or from the mortgage dialog for the mortgage
// being edited, whose figures it then shows with the refinancing inputs kept in
// `planner`. Nothing it computes reaches the scenario. DoRefDlg (dialog_openers.h) opens it.
#include "common/winsys/platform.h"
#include "planner/services/open_plan.h"

namespace qm {

// The existing mortgage.
constexpr int REF_START_AGE = 104;
constexpr int REF_AMOUNT = 105;
constexpr int REF_RATE = 106;
constexpr int REF_YEARS = 107;
constexpr int REF_PAYMENT = 108;
// The refinanced one.
constexpr int REF_AGE = 109;  // "Age at Refinancing"
constexpr int REF_NEW_AMOUNT = 110;
constexpr int REF_NEW_RATE = 111;
constexpr int REF_NEW_YEARS = 112;
constexpr int REF_NEW_PAYMENT = 113;
constexpr int REF_CLOSING = 114;
constexpr int REF_INCLUDE_CLOSING = 115;
constexpr int REF_POINTS = 116;
constexpr int REF_INCLUDE_POINTS = 117;
// The results.
constexpr int REF_REFINANCED_AMOUNT = 125;
constexpr int REF_TOTAL_COSTS = 126;
constexpr int REF_BREAK_EVEN = 127;  // "Months to Break Even"

constexpr int REF_OK = 118;
constexpr int REF_CANCEL = 119;
constexpr int REF_ANALYSE = 120;  // "&DO ANALYSIS"
constexpr int REF_HELP = 121;

// The frames of the three groups; they do nothing.
constexpr int REF_EXISTING_GROUP = 122;
constexpr int REF_REFINANCED_GROUP = 123;
constexpr int REF_ANALYSIS_GROUP = 124;

constexpr unsigned long HELP_REFINANCE = 1537;

// "Mortgage points must be between 0 and 100." under "POINTS ERROR".
extern const char* const POINTS_TEXT;

const DialogTemplate& refinance_template();

}  // namespace qm
