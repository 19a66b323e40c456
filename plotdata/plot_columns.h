#pragma once
// The 20 columns of a point line of plotinf.tmp, as the writer puts them and the
// plotter draws them. The balances come first, taken at the beginning of the year; the
// flows after them are the year's totals.
#include <array>

namespace qm {

enum PlotColumn : int {
    COL_AGE,
    COL_I_SAVINGS,
    COL_TF_SAVINGS,
    COL_RETIREMENT,
    COL_ASSET_ACCOUNTS,  // the balances of the accounts of type Asset
    COL_EQUITY,
    COL_NET_WORTH,
    COL_TOTAL_INCOMING,
    COL_DEPOSITS,
    COL_TAXABLE_INCOME,
    COL_NON_TAXABLE_INCOME,
    COL_TOTAL_OUTGOING,
    COL_WITHDRAWALS,
    COL_TAXES_PAID,
    COL_INTEREST_PAID,
    COL_PENALTIES_PAID,
    COL_LOANS,
    COL_EQUITY_SOLD,
    COL_ASSETS_SOLD,
    COL_OTHER_LOAN_MORTGAGE,
};

constexpr int PLOT_COLUMNS = COL_OTHER_LOAN_MORTGAGE + 1;
constexpr int FIRST_FLOW_COLUMN = COL_TOTAL_INCOMING;

// The values of one point line, by column.
using PlotPoint = std::array<float, PLOT_COLUMNS>;

}  // namespace qm
