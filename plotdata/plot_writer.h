#pragma once
// The planner's side of plotinf.tmp: the header at the start of a run, one point per
// projected year (account balances, balance columns, flow columns) and the end marker.
// Plain values only, so that the writer knows nothing of the planner's records.
#include <cstdio>
#include <string>

namespace qm {

// Opens the plot data file for writing in text mode, truncating it; nullptr on failure.
std::FILE* open_plot_file(const char* path);

// Lines 1 to 4: the plot type and the three title lines "File: ", "Date: ", "Time: ".
// The file line is cut so that it fits the reader's title buffer.
void write_plot_titles(std::FILE* f, int plot_type, const std::string& file_name, const std::string& date,
                       const std::string& time);

// Lines 5 and 6: the announced number of points and the number of accounts.
void write_plot_counts(std::FILE* f, float points, int accounts);

// One account name line, cut to what the reader's name buffer holds.
void write_plot_account_name(std::FILE* f, const std::string& name);

// One account balance line of a point.
void write_plot_account_amount(std::FILE* f, float amount);

// Columns 0 to 6 of a point: balances at the beginning of the year.
struct PlotBalances {
    float age = 0;
    float i_savings = 0;
    float tf_savings = 0;
    float retirement = 0;
    float u_assets = 0;
    float equity = 0;
    float net_worth = 0;
};
void write_plot_balances(std::FILE* f, const PlotBalances& b);

// Columns 7 to 19 of a point: the year's flows; ends the point's line.
struct PlotFlows {
    float total_incoming = 0;
    float deposits = 0;
    float taxable_income = 0;
    float non_taxable_income = 0;
    float total_outgoing = 0;
    float withdrawals = 0;
    float taxes_paid = 0;
    float interest_paid = 0;
    float penalties_paid = 0;
    float loans = 0;
    float equity_sold = 0;
    float assets_sold = 0;
    float other_loan_mortgage = 0;
};
void write_plot_flows(std::FILE* f, const PlotFlows& fl);

// "Done" and "899", then the file is closed.
void close_plot_file(std::FILE* f);

}  // namespace qm
