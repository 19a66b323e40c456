/*
 * Copies the run state into the plot data file in two steps, balances first and the year's flows
 * after, each through a PlotPoint that starts zeroed. Both steps do nothing while run.pfile is
 * null, so a run that plots nothing needs no check of its own. The figures are those run holds at
 * the moment of the call.
 */
#include "planner/engine/plot_points.h"

#include "planner/engine/run_state.h"
#include "planner/engine/run_tables.h"
#include "plotdata/plot_writer.h"

namespace qm {

void plot_point_start() {
    if (!run.pfile) return;
    float u_assets = 0;
    for (int k = 0; k < accounts_in_use(); ++k) {
        const account_info& a = account_at(k);
        write_plot_account_amount(run.pfile, a.currentamt);
        // Sums the asset accounts alone; run.assets in the net worth below also holds the
        // scenario's current assets and what events built up.
        if (a.accounttype == ACC_ASSET) u_assets = u_assets + a.currentamt;
    }
    PlotPoint p{};
    p[COL_AGE] = run.age;
    p[COL_I_SAVINGS] = run.i_savings;
    p[COL_TF_SAVINGS] = run.tf_savings;
    p[COL_RETIREMENT] = run.retirement;
    p[COL_ASSET_ACCOUNTS] = u_assets;
    p[COL_EQUITY] = run.equity;
    p[COL_NET_WORTH] = run.i_savings + run.tf_savings + run.retirement + run.equity + run.assets - run.t_lib;
    write_plot_balances(run.pfile, p);
}

void plot_point() {
    if (!run.pfile) return;
    PlotPoint p{};
    p[COL_TOTAL_INCOMING] = run.t_income;
    p[COL_DEPOSITS] = run.t_deposits;
    p[COL_TAXABLE_INCOME] = run.t_tax_income;
    p[COL_NON_TAXABLE_INCOME] = run.t_ntax_income;
    float outgoing = run.t_with + run.p_tax + run.savings_tax + run.t_interest_paid + run.t_penalty + run.t_appdep;
    // Closing costs count as outgoing only while the household is worth something.
    if (run.l_net > 0) outgoing = outgoing + run.t_closing;
    p[COL_TOTAL_OUTGOING] = outgoing;
    p[COL_WITHDRAWALS] = run.t_with;
    p[COL_TAXES_PAID] = run.p_tax + run.savings_tax;
    p[COL_INTEREST_PAID] = run.t_interest_paid;
    p[COL_PENALTIES_PAID] = run.t_penalty;
    p[COL_LOANS] = run.t_loan;
    p[COL_EQUITY_SOLD] = run.p_equity;
    p[COL_ASSETS_SOLD] = run.p_assets;
    // Closing costs are included here whatever the net worth, unlike in the outgoing total above.
    p[COL_OTHER_LOAN_MORTGAGE] = run.t_appdep + run.t_closing;
    write_plot_flows(run.pfile, p);
}

}  // namespace qm
