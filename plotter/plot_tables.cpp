#include "plotter/plot_tables.h"

namespace qm {

const std::vector<std::string> AccTypes = {" Net Worth",           " Investment Accounts", " Tax-free Accounts",
                                           " Vazarument Accounts", " Asset Accounts",      " Equity"};
const std::vector<std::string> depwith = {" Incoming", " Outgoing"};
const std::vector<std::string> incoming = {" Total Incoming", " Deposits", " Taxable Income", " Non Taxable Income",
                                           " Loans",          " Assets",   " Equity"};
const std::vector<std::string> outgoing = {" Total Outgoing", " Withdrawals",  " Interest Paid",
                                           " Other Loan/Mortgage", " Taxes Paid", " Penalties Paid"};

Rgb series_colour(int k) { return lpColor[1 + ((k % 10) + 10) % 10]; }

const GraphKind* graph_kind(int plot_type) {
    static const GraphKind kinds[] = {
        {"NET WORTH", {6, 1, 2, 3, 4, 5}, &AccTypes, true},
        {"INCOMING / OUTGOING", {7, 11}, &depwith, false},
        {"INCOMING", {7, 8, 9, 10}, &incoming, false},
        {"OUTGOING", {11, 12, 14, 19, 13, 15}, &outgoing, false},
    };
    return plot_type >= 1 && plot_type <= 4 ? &kinds[plot_type - 1] : nullptr;
}

const PieKind* pie_kind(int plot_type) {
    static const PieKind kinds[] = {
        {{1, 2, 3, 4, 5}, {AccTypes.begin() + 1, AccTypes.end()}, 2},
        {{7, 11}, depwith, 1},
        {{8, 9, 10, 16, 18, 17}, {incoming.begin() + 1, incoming.end()}, 2},
        {{12, 14, 19, 13, 15}, {outgoing.begin() + 1, outgoing.end()}, 2},
    };
    return plot_type >= 1 && plot_type <= 4 ? &kinds[plot_type - 1] : nullptr;
}

}  // namespace qm
