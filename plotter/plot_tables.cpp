/*
 * Holds the legend texts and the fixed tables that say which data columns make up each graph and
 * pie of types 1 to 4. graph_kind and pie_kind look a type up; columns and labels are paired by
 * position, so both lists must be kept in the same order.
 */
#include "plotter/plot_tables.h"

namespace qm {

const std::vector<std::string> AccTypes = {" Net Worth",           " Investment Accounts", " Tax-free Accounts",
                                           " Vazarument Accounts", " Asset Accounts",      " Equity"};
const std::vector<std::string> depwith = {" Incoming", " Outgoing"};
const std::vector<std::string> incoming = {" Total Incoming", " Deposits", " Taxable Income", " Non Taxable Income",
                                           " Loans",          " Assets",   " Equity"};
const std::vector<std::string> outgoing = {" Total Outgoing",      " Withdrawals", " Interest Paid",
                                           " Other Loan/Mortgage", " Taxes Paid",  " Penalties Paid"};

const std::vector<std::string> range_legend = {" 10% to 90%", " 25% to 75%", " Median"};
const std::vector<std::string> history_legend = {" Succeeded", " Failed", " Median"};
const std::vector<std::string> sensitivity_legend = {" Moved down", " Moved up"};

// The double remainder keeps a negative k in range: -1 gives 9 and so lpColor[10], while 12 wraps
// to 2 and lpColor[3].
Rgb series_colour(int k) { return lpColor[1 + ((k % 10) + 10) % 10]; }

const GraphKind* graph_kind(int plot_type) {
    // Static, so the returned pointers stay valid; entry 0 is type 1. A label list may be longer
    // than its columns: INCOMING has four series and leaves its last three labels to the pie.
    static const GraphKind kinds[] = {
        {"NET WORTH",
         {COL_NET_WORTH, COL_I_SAVINGS, COL_TF_SAVINGS, COL_RETIREMENT, COL_ASSET_ACCOUNTS, COL_EQUITY},
         &AccTypes,
         true},
        {"INCOMING / OUTGOING", {COL_TOTAL_INCOMING, COL_TOTAL_OUTGOING}, &depwith, false},
        {"INCOMING", {COL_TOTAL_INCOMING, COL_DEPOSITS, COL_TAXABLE_INCOME, COL_NON_TAXABLE_INCOME}, &incoming, false},
        {"OUTGOING",
         {COL_TOTAL_OUTGOING, COL_WITHDRAWALS, COL_INTEREST_PAID, COL_OTHER_LOAN_MORTGAGE, COL_TAXES_PAID,
          COL_PENALTIES_PAID},
         &outgoing,
         false},
    };
    return plot_type >= 1 && plot_type <= 4 ? &kinds[plot_type - 1] : nullptr;
}

const PieKind* pie_kind(int plot_type) {
    // Where a total heads the label list, the copy starts at entry 1, since the pie shows the
    // parts. Slice 0 then has colour 2, the one series 1 has in the graph, so a part keeps its
    // colour.
    static const PieKind kinds[] = {
        {{COL_I_SAVINGS, COL_TF_SAVINGS, COL_RETIREMENT, COL_ASSET_ACCOUNTS, COL_EQUITY},
         {AccTypes.begin() + 1, AccTypes.end()},
         2},
        {{COL_TOTAL_INCOMING, COL_TOTAL_OUTGOING}, depwith, 1},
        {{COL_DEPOSITS, COL_TAXABLE_INCOME, COL_NON_TAXABLE_INCOME, COL_LOANS, COL_ASSETS_SOLD, COL_EQUITY_SOLD},
         {incoming.begin() + 1, incoming.end()},
         2},
        {{COL_WITHDRAWALS, COL_INTEREST_PAID, COL_OTHER_LOAN_MORTGAGE, COL_TAXES_PAID, COL_PENALTIES_PAID},
         {outgoing.begin() + 1, outgoing.end()},
         2},
    };
    return plot_type >= 1 && plot_type <= 4 ? &kinds[plot_type - 1] : nullptr;
}

}  // namespace qm
