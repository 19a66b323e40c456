#include "planner/engine/withdrawals.h"

#include "common/base/cfmt.h"
#include "planner/engine/run_state.h"
#include "planner/engine/run_tables.h"
#include "planner/engine/text_helpers.h"

namespace qm {

namespace {

// Withdrawal tax and early-withdrawal penalty on an amount drawn from an account.
void charge(Projection& p, const account_info& a, float amount, float age) {
    if (a.accounttype == ACC_RETIREMENT) p.run.with_tax = p.run.with_tax + amount * p.run.tax_rate * 0.01;
    if ((a.accounttype == ACC_RETIREMENT || a.accounttype == ACC_TAX_FREE) && age < p.run.penalty_age &&
        a.penalty_applies)
        p.run.t_penalty = p.run.t_penalty + amount * p.run.penalty_rate * 0.01;
}

// The first savings account from the n-th on (in table order) with money in it;
// savings_count() when none has. A walk over emptied accounts is most of a withdrawal's
// work in a large plan, so it is a loop of its own.
int next_with_money(const Projection& p, int n) {
    const int count = p.accounts.savings_count();
    const account_info* accounts = p.plan.AccountData.accinfo;
    while (n < count && !(accounts[p.accounts.savings_slot(n)].currentamt > 0)) ++n;
    return n;
}

}  // namespace

void subtract_out(Projection& p, float principal, float age, LineSink& out, int i, float out_amount, int16_t mode) {
    if (age < p.run.age_start) return;
    const bool ordinary = mode < PAY_PENALTIES;

    if (ordinary && principal > 0 && i >= 0 && i < events_in_use(p.plan)) {
        const DATA& d = event_at(p.plan, i);
        out.send([&] {
            const float payments = 12 * d.monthly_payment;
            return cfmt("  %s - Withdraw %s for monthly payments - principal=%s interest=%s", event_name(d).c_str(),
                        money11(payments).c_str(), money11(principal).c_str(),
                        money11(12 * d.monthly_payment - principal).c_str());
        });
    }

    float r = out_amount;
    const int savings = p.accounts.savings_count();
    for (int n = next_with_money(p, 0); n < savings; n = next_with_money(p, n + 1)) {
        account_info& a = account_at(p.plan, p.accounts.savings_slot(n));
        if (a.currentamt - r > 0) {
            add_to_account(p.run, a, -r);
            out.send([&] { return cfmt("      %s from %s", money11(r).c_str(), account_name(a).c_str()); });
            if (ordinary) charge(p, a, r, age);
            return;
        }
        const float drawn = a.currentamt;
        out.send([&] { return cfmt("      %s from %s", money11(drawn).c_str(), account_name(a).c_str()); });
        if (ordinary) charge(p, a, drawn, age);
        r = r - drawn;
        add_to_class(p.run, a.accounttype, -drawn);
        a.currentamt = 0;
    }
    if (r > 0) {
        p.run.i_savings = p.run.i_savings - r;
        out.overdraft(age, r);
        out.send([&] {
            return cfmt("      Savings depleted -- %s withdrawn from Investment Savings.", money11(r).c_str());
        });
    }
}

void do_transfer(Projection& p, LineSink& out, float age, int i, float t_amount) {
    if (age < p.run.age_start) return;
    const DATA& d = event_at(p.plan, i);
    account_info* from = account_by_id(p, d.from);
    account_info* to = account_by_id(p, d.to);
    // An id that no account has can neither give nor receive: the transfer is refused.
    if (from && to && from->currentamt - t_amount > 0) {
        add_to_account(p.run, *from, -t_amount);
        add_to_account(p.run, *to, t_amount);
        out.send([&] {
            return cfmt("  %s %s %s from %s to %s ", event_name(d).c_str(), " Transfer", money11(t_amount).c_str(),
                        account_name(*from).c_str(), account_name(*to).c_str());
        });
    } else {
        out.send([&] {
            return cfmt("  %s - %s depleted %s not transferred!", event_name(d).c_str(),
                        account_name_or_empty(from).c_str(), money11(t_amount).c_str());
        });
    }
}

}  // namespace qm
