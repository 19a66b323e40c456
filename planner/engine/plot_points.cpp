#include "planner/engine/plot_points.h"

#include "planner/engine/run_state.h"
#include "planner/engine/run_tables.h"
#include "plotdata/plot_writer.h"

namespace qm {

void plot_point_start() {
    float u_assets = 0;
    for (int k = 0; k < accounts_in_use(); ++k) {
        const account_info& a = account_at(k);
        write_plot_account_amount(run.pfile, a.currentamt);
        if (a.accounttype == ACC_ASSET) u_assets = u_assets + a.currentamt;
    }
    PlotBalances b;
    b.age = run.age;
    b.i_savings = run.i_savings;
    b.tf_savings = run.tf_savings;
    b.retirement = run.retirement;
    b.u_assets = u_assets;
    b.equity = run.equity;
    b.net_worth = run.i_savings + run.tf_savings + run.retirement + run.equity + run.assets - run.t_lib;
    write_plot_balances(run.pfile, b);
}

void plot_point() {
    PlotFlows f;
    f.total_incoming = run.t_income;
    f.deposits = run.t_deposits;
    f.taxable_income = run.t_tax_income;
    f.non_taxable_income = run.t_ntax_income;
    float outgoing = run.t_with + run.p_tax + run.savings_tax + run.t_interest_paid + run.t_penalty + run.t_appdep;
    // Closing costs count as outgoing only while the household is worth something.
    if (run.l_net > 0) outgoing = outgoing + run.t_closing;
    f.total_outgoing = outgoing;
    f.withdrawals = run.t_with;
    f.taxes_paid = run.p_tax + run.savings_tax;
    f.interest_paid = run.t_interest_paid;
    f.penalties_paid = run.t_penalty;
    f.loans = run.t_loan;
    f.equity_sold = run.p_equity;
    f.assets_sold = run.p_assets;
    f.other_loan_mortgage = run.t_appdep + run.t_closing;
    write_plot_flows(run.pfile, f);
}

}  // namespace qm
