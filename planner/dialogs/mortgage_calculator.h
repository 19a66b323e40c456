#pragma once
// The "Mortgage Calculator" dialog (template "mortgagec"): the monthly payment of a
// mortgage from its amount, down payment, rate and term, which it can hand to a new
// mortgage of the plan. Its texts and figures stay in `planner` between openings.
// DoMcDlg (dialog_openers.h) opens it.
#include <cstdint>

#include "common/winsys/platform.h"

namespace qm {

constexpr int MC_AMOUNT = 104;
constexpr int MC_DOWN_PAYMENT = 105;
constexpr int MC_RATE = 106;
constexpr int MC_YEARS = 107;
constexpr int MC_PAYMENT = 108;
constexpr int MC_OK = 109;
constexpr int MC_CANCEL = 110;
constexpr int MC_HELP = 111;
constexpr int MC_CALCULATE = 112;
constexpr int MC_USE_IN_PLAN = 113;  // "&Use this mortgage in plan"

constexpr unsigned long HELP_MORTGAGE_CALCULATOR = 1536;

const DialogTemplate& mortgagec_template();

int MCDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

}  // namespace qm
