/*
 * Copies one age's figures from the run state into zero-filled PlotPoint records and passes them
 * to the plot writer: the balances in one, the year's totals in the other. Each function sets only
 * its own columns. The inline wrappers in the header test pfile first, so neither function tests
 * it again.
 */
#include "planner/engine/plot_points.h"

#include "planner/engine/run_state.h"
#include "planner/engine/run_tables.h"
#include "plotdata/plot_writer.h"

namespace qm {

void write_point_start(Projection& p) {
    float u_assets = 0;
    for (int k = 0; k < accounts_in_use(p.plan); ++k) {
        const account_info& a = account_at(p.plan, k);
        write_plot_account_amount(p.run.pfile, a.currentamt);
        if (a.accounttype == ACC_ASSET) u_assets = u_assets + a.currentamt;
    }
    PlotPoint point{};
    point[COL_AGE] = p.run.age;
    point[COL_I_SAVINGS] = p.run.i_savings;
    point[COL_TF_SAVINGS] = p.run.tf_savings;
    point[COL_RETIREMENT] = p.run.retirement;
    point[COL_ASSET_ACCOUNTS] = u_assets;
    point[COL_EQUITY] = p.run.equity;
    // The liabilities are held as a positive amount and subtracted: savings of 100, equity of 200
    // and 150 owed give 150.
    point[COL_NET_WORTH] = p.run.i_savings + p.run.tf_savings + p.run.retirement + p.run.equity + p.run.assets - p.run.t_lib;
    write_plot_balances(p.run.pfile, point);
}

void write_point_flows(Projection& p) {
    PlotPoint point{};
    point[COL_TOTAL_INCOMING] = p.run.t_income;
    point[COL_DEPOSITS] = p.run.t_deposits;
    point[COL_TAXABLE_INCOME] = p.run.t_tax_income;
    point[COL_NON_TAXABLE_INCOME] = p.run.t_ntax_income;
    float outgoing = p.run.t_with + p.run.p_tax + p.run.savings_tax + p.run.t_interest_paid + p.run.t_penalty + p.run.t_appdep;
    // Closing costs count as outgoing only while the household is worth something.
    if (p.run.l_net > 0) outgoing = outgoing + p.run.t_closing;
    point[COL_TOTAL_OUTGOING] = outgoing;
    point[COL_WITHDRAWALS] = p.run.t_with;
    point[COL_TAXES_PAID] = p.run.p_tax + p.run.savings_tax;
    point[COL_INTEREST_PAID] = p.run.t_interest_paid;
    point[COL_PENALTIES_PAID] = p.run.t_penalty;
    point[COL_LOANS] = p.run.t_loan;
    point[COL_EQUITY_SOLD] = p.run.p_equity;
    point[COL_ASSETS_SOLD] = p.run.p_assets;
    // Closing costs go into this column whatever l_net is, unlike in the outgoing total above.
    point[COL_OTHER_LOAN_MORTGAGE] = p.run.t_appdep + p.run.t_closing;
    write_plot_flows(p.run.pfile, point);
}

}  // namespace qm
