/*
 * Applies one event to one projected year, changing the run's totals, the accounts and the event's
 * own record. init_stuff starts an event that has come of age, then passes it to the yearly work
 * for money events or for debts. The done field carries its state between years: 0 is waiting, 1
 * is active and 2 is finished. Since principal, last_period and inflated_amount also build up in
 * the record, the years must be applied in order and each event once a year.
 */
#include "planner/engine/event_application.h"

#include <string>
#include <utility>

#include "common/base/cfmt.h"
#include "planner/engine/history_rates.h"
#include "planner/engine/loan.h"
#include "planner/engine/prepared_plan.h"
#include "planner/engine/principal_walk.h"
#include "planner/engine/run_sink.h"
#include "planner/engine/run_state.h"
#include "planner/engine/run_tables.h"
#include "planner/engine/text_helpers.h"
#include "planner/engine/withdrawals.h"

namespace qm {

namespace {

// The context of one event in one year: where its lines go and how it draws money.
struct EventYear {
    Projection& p;
    int i;
    LineSink& out;
    // A reference to the plan's own record, so what one year changes here is what the next year
    // starts from.
    DATA& d;

    std::string name() const { return event_name(d); }
    // The line that make() builds, made only when it is read.
    template <class Make>
    void send(Make&& make) const {
        // The builders passed in capture locals by reference, so a sink has to call them before
        // send returns and must not keep them for later.
        out.send(std::forward<Make>(make));
    }
    void withdraw(float amount, float principal = 0) const {
        subtract_out(p, principal, p.run.age, out, i, amount, PAY_ORDINARY);
    }
    float monthly_rate() const { return qm::monthly_rate(d); }
    int16_t periods() const { return payments(d); }
    float financed() const { return qm::financed(d); }
    account_info* account_to() const { return account_by_id(p, d.to); }
};

bool has_type(const account_info* a, int accounttype) { return a && a->accounttype == accounttype; }

// The line of money an event takes for a purpose: its down payment, its closing costs.
void send_withdrawal_for(const EventYear& e, float amount, const char* purpose) {
    e.send([&] { return cfmt("  %s - Withdraw %s for %s", e.name().c_str(), money11(amount).c_str(), purpose); });
}

void start_rate_change(const EventYear& e) {
    DATA& d = e.d;
    e.send([&] { return cfmt("  %s - Rate Changes: ", e.name().c_str()); });
    // A rate change need not name an account; the tax and inflation rates below are still applied
    // without one.
    account_info* a = rate_account(d) == NO_ACCOUNT ? nullptr : account_by_id(e.p, rate_account(d));
    if (a && a->currentrate != new_account_rate(d)) {
        a->currentrate = new_account_rate(d);
        e.send([&] { return make_rate(cfmt("     %s = ", account_name(*a).c_str()), a->currentrate); });
    }
    if (new_tax_rate(d) != e.p.run.tax_rate) {
        e.p.run.tax_rate = new_tax_rate(d);
        e.send([&] { return make_rate("     Tax Rate = ", e.p.run.tax_rate); });
    }
    // In a historical year the year's own inflation stands.
    if (!history_year(e.p) && new_inflation_rate(d) != e.p.run.inflation_rate) {
        e.p.run.inflation_rate = new_inflation_rate(d);
        e.send([&] { return make_rate("     Inflation Rate = ", e.p.run.inflation_rate); });
    }
    // Finished at once: init_stuff goes on only with events whose done is 1, so a rate change acts
    // in a single year.
    d.done = 2;
}

void start_loan(const EventYear& e) {
    DATA& d = e.d;
    account_info* a = e.account_to();
    // A loan into an account that no longer exists is still owed, but reaches no account.
    if (a) add_to_account(e.p.run, *a, d.amount);
    e.p.run.t_income = e.p.run.t_income + d.amount;
    e.p.run.t_loan = e.p.run.t_loan + d.amount;
    // The whole amount is owed first and the down payment is taken off below: 20,000 with 5,000
    // down adds 15,000 to t_lib.
    e.p.run.t_lib = e.p.run.t_lib + d.amount;
    if (a && is_savings_type(a->accounttype)) loan_account_rate(d) = 0;
    const bool goods = has_type(a, ACC_ASSET) || has_type(a, ACC_EQUITY);
    e.send([&] {
        return cfmt(goods ? "  %s - Transfer %s to %s from loan" : "  %s - Deposit %s to %s from loan",
                    e.name().c_str(), money11(d.amount).c_str(), account_name_or_empty(a).c_str());
    });
    if (d.down_payment > 0) {
        send_withdrawal_for(e, d.down_payment, "down payment");
        e.p.run.t_lib = e.p.run.t_lib - d.down_payment;
        e.withdraw(d.down_payment);
    }
}

void start_mortgage(const EventYear& e) {
    DATA& d = e.d;
    // The financed part of the property counts as assets.
    e.p.run.t_lib = e.p.run.t_lib + e.financed();
    e.p.run.assets = e.p.run.assets + e.financed();
    if (d.down_payment > 0) {
        // Only a new mortgage draws the down payment from the accounts. Both branches add it to
        // equity.
        if (refinance_flag(d) == 0) {
            send_withdrawal_for(e, d.down_payment, "down payment");
            e.p.run.equity = e.p.run.equity + d.down_payment;
            e.withdraw(d.down_payment);
        } else {
            // A refinance: the down payment is the equity already owned.
            e.send([&] { return cfmt("  %s - %s to equity.", e.name().c_str(), money11(d.down_payment).c_str()); });
            e.p.run.equity = e.p.run.equity + d.down_payment;
        }
    }
    if (d.closing > 0) {
        send_withdrawal_for(e, d.closing, "closing costs");
        e.p.run.t_closing = e.p.run.t_closing + d.closing;
        e.withdraw(d.closing);
    }
}

void start_event(const EventYear& e) {
    DATA& d = e.d;
    // Growth starts from the plain amount, so the first active year moves exactly what was
    // entered.
    d.inflated_amount = d.amount;
    d.done = 1;
    switch (d.type) {
        case EVENT_RATE_CHANGE: start_rate_change(e); break;
        case EVENT_LOAN:
        case EVENT_MORTGAGE:
            // Worked out once, at the start, and kept in the record: pay_year multiplies this same
            // payment by 12 in each later year.
            d.monthly_payment = level_payment(e.p, e.i, e.financed(), e.monthly_rate(), e.periods());
            if (d.type == EVENT_LOAN)
                start_loan(e);
            else
                start_mortgage(e);
            break;
        default: break;
    }
}

// The smart withdrawal shrinks after a year whose random rates fell short.
float smart_amount(const RunState& run, const DATA& d, float planned) {
    float amount = planned;
    const float N =
        run.i_savings + run.tf_savings + run.retirement + run.equity + run.assets + run.t_equity - run.t_lib;
    // Amounts up to a thirteenth of N are left alone. Above that, a planned 10,000 with nextr at 5
    // loses 10,000 * 2.66 * 5 * 0.01 = 1,330 and becomes 8,670; with countr at 2 or more the fixed
    // 15 applies and leaves 6,010.
    if (13.0 * amount > N) {
        if (run.countr >= 2)
            amount = amount - amount * 2.66 * 15.0 * 0.01;
        else
            amount = amount - amount * 2.66 * run.nextr * 0.01;
    }
    // The order of the two limits matters: the minimum lifts the amount first and the plan caps it
    // last. A minimum of 12,000 on a planned 10,000 therefore gives 10,000.
    if (minimum_smart_withdrawal(d) > amount) amount = minimum_smart_withdrawal(d);
    if (amount > planned) amount = planned;
    return amount;
}

// Deposits, transfers and withdrawals: a yearly amount that may grow. A one-time event
// acts in the year it starts and finishes then.
void money_event_year(const EventYear& e, bool started_now) {
    DATA& d = e.d;
    bool acts;
    if (d.once) {
        d.done = 2;
        acts = started_now;
    } else {
        // The end age is included: with end_age 65 the event still acts at 65 and is finished in
        // the same call. One that starts when its end age has already passed finishes without
        // moving money.
        if (d.end_age <= e.p.run.age) d.done = 2;
        acts = d.end_age >= e.p.run.age;
    }
    if (!acts) return;

    // Taken before the growth below, which is meant for next year.
    float amount = (growth_rate(d) != 0 || d.inflate_flag) ? d.inflated_amount : d.amount;

    float g = 0;
    // The two rates are added, not compounded: 2 per cent growth with 3 per cent inflation makes g
    // 0.05, so 1,000 is moved this year and 1,050 is kept for the next.
    if (growth_rate(d) != 0) g = growth_rate(d) * 0.01;
    if (d.inflate_flag) g = g + e.p.run.inflation_rate * 0.01;
    if (g != 0) d.inflated_amount = d.inflated_amount * (1 + g);

    switch (d.type) {
        case EVENT_DEPOSIT: {
            e.p.run.t_income = e.p.run.t_income + amount;
            e.p.run.t_deposits = e.p.run.t_deposits + amount;
            account_info* a = e.account_to();
            if (a && e.p.run.age >= e.p.run.age_start) add_to_account(e.p.run, *a, amount);
            e.send([&] {
                return cfmt("  %s - Deposit %s to %s", e.name().c_str(), money11(amount).c_str(),
                            account_name_or_empty(a).c_str());
            });
            break;
        }
        case EVENT_TRANSFER: do_transfer(e.p, e.out, e.p.run.age, e.i, amount); break;
        case EVENT_WITHDRAWAL:
            // Lowers this year's amount only. inflated_amount has already grown from the unreduced
            // figure, so a poor year does not shrink later withdrawals.
            if (smart_flag(d) != 0 && e.p.run.nexttime == 1) amount = smart_amount(e.p.run, d, amount);
            e.p.run.t_with = e.p.run.t_with + amount;
            e.send([&] { return cfmt("  %s - Withdraw %s", e.name().c_str(), money11(amount).c_str()); });
            e.withdraw(amount);
            break;
        default: break;
    }
}

void send_totals(const EventYear& e) {
    e.send([&] {
        return cfmt("    Total Principal=%s Total Interest=%s", money11(e.d.principal).c_str(),
                    money11(e.d.interest).c_str());
    });
}

void pay_year(const EventYear& e) {
    DATA& d = e.d;
    // Covers twelve periods, and last_period then moves on by twelve, so the ranges of successive
    // years neither overlap nor leave a gap: 1 to 12 is followed by 13 to 24.
    const float p = year_principal(e.p, e.i, e.financed(), e.monthly_rate(), e.periods(), d.last_period,
                                   static_cast<int16_t>(d.last_period + 11));
    d.last_period = static_cast<int16_t>(d.last_period + 12);
    d.principal = d.principal + p;
    // What the payments did not repay is interest: twelve payments of 1,000 with 3,000 of
    // principal add 9,000.
    d.interest = d.interest + (12 * d.monthly_payment - p);
    e.p.run.t_interest_paid = e.p.run.t_interest_paid + (12 * d.monthly_payment - p);
    e.p.run.t_lib = e.p.run.t_lib - p;
    if (d.type == EVENT_MORTGAGE) {
        // Repaid principal moves from the financed part to equity.
        e.p.run.t_equity = e.p.run.t_equity + p;
        e.p.run.equity = e.p.run.equity + p;
        e.p.run.assets = e.p.run.assets - p;
    }
    // The full year's payments are drawn; p only tells subtract_out how much of them is principal.
    e.withdraw(12 * d.monthly_payment, p);
}

void pay_off(const EventYear& e) {
    DATA& d = e.d;
    debt_repaid(d) = 1;
    // The balance still owed: 100,000 financed with 40,000 repaid leaves 60,000 to draw in one
    // sum.
    const float R = e.financed() - d.principal;
    const bool mortgage = d.type == EVENT_MORTGAGE;
    if (mortgage) {
        d.equity = d.inflated_amount;
        e.p.run.t_lib = e.p.run.t_lib - R;
        e.p.run.assets = e.p.run.assets - R;
        e.p.run.equity = e.p.run.equity + R;
    } else {
        if (has_type(e.account_to(), ACC_ASSET)) d.equity = d.inflated_amount;
        e.p.run.t_lib = e.p.run.t_lib - R;
    }
    e.send([&] {
        return cfmt(mortgage ? "   %s - Paid off mortgage with %s" : "   %s - Paid off loan with %s", e.name().c_str(),
                    money11(R).c_str());
    });
    e.withdraw(R);
    // Sent before principal is raised to the financed sum, so the totals show what the yearly
    // payments repaid, without the final balance.
    send_totals(e);
    // Paid off: nothing is owed any more, so a later sale removes nothing more.
    d.principal = e.financed();
}

// What a sale brings goes into the first investment account, or the investment class.
void deposit_sale(const EventYear& e, float V) {
    account_info* target = nullptr;
    // The loop stops at the first match, so the table order decides which of several investment
    // accounts receives the money.
    for (int k = 0; k < accounts_in_use(e.p.plan) && !target; ++k)
        if (account_at(e.p.plan, k).accounttype == ACC_INVESTMENT) target = &account_at(e.p.plan, k);
    if (target) {
        add_to_account(e.p.run, *target, V);
        e.send([&] { return cfmt("      Deposited %s to %s", money11(V).c_str(), account_name(*target).c_str()); });
    } else {
        e.p.run.i_savings = e.p.run.i_savings + V;
        e.send([&] { return cfmt("      Deposited %s to Investment Savings", money11(V).c_str()); });
    }
    e.d.inflated_amount = 0;
}

void sell(const EventYear& e) {
    DATA& d = e.d;
    d.done = 2;
    d.equity = 0;
    // Read before deposit_sale, which sets inflated_amount to 0.
    const float V = d.inflated_amount;
    // Zero when pay_off ran earlier, even in this same year, because it leaves principal equal to
    // the financed sum.
    const float R = e.financed() - d.principal;
    account_info* a = e.account_to();
    const bool mortgage = d.type == EVENT_MORTGAGE;
    const bool asset_loan = !mortgage && has_type(a, ACC_ASSET);
    const bool equity_loan = !mortgage && has_type(a, ACC_EQUITY);
    if (mortgage) {
        e.p.run.t_lib = e.p.run.t_lib - R;
        e.p.run.assets = e.p.run.assets - R;
        // Takes out all the equity the property built up. Bought for 200,000 with 40,000 down and
        // 30,000 repaid, then sold for 250,000, it removes 30,000 + 40,000 + 50,000 = 120,000.
        e.p.run.equity = e.p.run.equity - (d.principal + d.down_payment + (V - d.amount));
        e.send([&] { return cfmt("  %s - Sold property for %s", e.name().c_str(), money11(V).c_str()); });
        if (V > d.amount) {
            e.p.run.t_income = e.p.run.t_income + (V - R);
            e.p.run.p_equity = e.p.run.p_equity + (V - R);
        }
        deposit_sale(e, V);
    } else if (asset_loan || equity_loan) {
        e.send([&] {
            return cfmt(asset_loan ? "  %s - Sold asset for %s" : "  %s - Sold equity for %s", e.name().c_str(),
                        money11(V).c_str());
        });
        float& sold_class = asset_loan ? e.p.run.assets : e.p.run.equity;
        sold_class = sold_class - V;
        e.p.run.t_lib = e.p.run.t_lib - R;
        deposit_sale(e, V);
        // The account cannot be null here, since has_type is false for a null account and one of
        // the two flags is set.
        a->currentamt = a->currentamt - V;
    }
    // A loan into a savings account bought nothing that could be sold.
    if (debt_repaid(d) == 0) {
        debt_repaid(d) = 1;
        // The mortgage, asset and equity branches have already taken R off t_lib; doing it for
        // them again would count the repayment twice.
        if (!mortgage && !asset_loan && !equity_loan) e.p.run.t_lib = e.p.run.t_lib - R;
        e.send([&] {
            return cfmt(mortgage ? "   Paid off mortgage with %s" : "   Paid off loan with %s", money11(R).c_str());
        });
        // Drawn after the proceeds were deposited, so the sale's money is already there when the
        // debt is settled.
        e.withdraw(R);
    }
    // After an earlier payoff principal equals the financed sum, so the totals are not listed a
    // second time.
    if (e.financed() > d.principal) send_totals(e);
    if (asset_loan) d.principal = e.financed();
}

// Loans and mortgages: yearly payments, property taxes, payoff and sale.
void debt_year(const EventYear& e) {
    DATA& d = e.d;
    // A debt that runs its full term needs no payoff. Started at 40 for 5 years, it can pay from
    // 40 to 44 and is marked repaid at 45, before either payment step looks at it.
    if (d.start_age + d.no_years <= e.p.run.age) debt_repaid(d) = 1;
    // In the sale year there is no regular payment and no property tax; sell settles what is left.
    if (d.sell_age != e.p.run.age) {
        if (d.end_age > e.p.run.age && debt_repaid(d) == 0) pay_year(e);
        if (d.type == EVENT_MORTGAGE && property_taxes(d) >= 1) {
            e.send([&] { return cfmt("  Withdraw %s for property taxes", money11(property_taxes(d)).c_str()); });
            e.p.run.p_tax = e.p.run.p_tax + property_taxes(d);
            e.withdraw(property_taxes(d));
        }
    }
    // Reached with debt outstanding when the end age comes before the full term. It must precede
    // the sale, so that a sale in the same year finds nothing owed.
    if (d.end_age <= e.p.run.age && debt_repaid(d) == 0) pay_off(e);
    // A sell_age of 0 means no sale, and one not after the start age is ignored. sell sets done to
    // 2, so the test cannot succeed again in a later year.
    if (d.sell_age > 0 && d.sell_age <= e.p.run.age && d.sell_age > d.start_age) sell(e);
}

// The range test relies on these two constants being the lowest and highest event types.
bool known_event_type(int type) { return type >= EVENT_RATE_CHANGE && type <= EVENT_WITHDRAWAL; }

}  // namespace

void init_stuff(Projection& p, int i, LineSink& out) {
    DATA& d = event_at(p.plan, i);
    // A kind that no part of the planner knows (a damaged file) does nothing.
    if (!known_event_type(d.type)) return;
    const EventYear e{p, i, out, d};

    bool started_now = false;
    // An event whose start age lies before the first projected year still starts, in the first
    // year that reaches it.
    if (d.done == 0 && d.start_age <= p.run.age) {
        start_event(e);
        started_now = true;
    }
    // Read again after start_event, so a newly started event also does its first year's work in
    // this call, while a rate change, already at 2, stops here.
    if (d.done != 1) return;
    switch (d.type) {
        case EVENT_DEPOSIT:
        case EVENT_TRANSFER:
        case EVENT_WITHDRAWAL: money_event_year(e, started_now); break;
        case EVENT_LOAN:
        case EVENT_MORTGAGE: debt_year(e); break;
        default: break;
    }
}

}  // namespace qm
