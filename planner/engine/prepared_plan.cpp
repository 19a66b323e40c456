/*
 * Works out the payment and yearly principal of a plan's debts once, so that later runs can look
 * them up instead of looping. PreparedPlan::of turns away a plan a run would refuse, then sorts
 * its own copy and builds the loans from that. A lookup goes by event index and succeeds only when
 * the caller's terms equal the stored ones; failing that, a payment is computed on the spot, while
 * a year's principal comes back empty and the caller has to walk it.
 */
#include "planner/engine/prepared_plan.h"

#include <cstring>

#include "planner/engine/loan.h"
#include "planner/engine/principal_walk.h"
#include "planner/engine/run_startup.h"
#include "planner/engine/run_state.h"
#include "planner/engine/utils.h"
#include "planner/model/scenario_ops.h"

namespace qm {

namespace {

// Compares the bytes, not the values: 0.0f and -0.0f differ here although == calls them equal, and
// a NaN matches an identical NaN.
bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool is_debt(const DATA& d) { return d.type == EVENT_LOAN || d.type == EVENT_MORTGAGE; }

constexpr int PERIODS_PER_YEAR = 12;

}  // namespace

PreparedLoans::PreparedLoans(const Plan& plan) {
    for (int i = 0; i < events_in_use(plan); ++i) {
        const DATA& d = plan.data[static_cast<std::size_t>(i)];
        if (!is_debt(d)) continue;
        Loan& loan = loans_[static_cast<std::size_t>(i)];
        loan.valid = true;
        loan.amount = financed(d);
        loan.rate = monthly_rate(d);
        loan.n = payments(d);
        loan.payment = monthly_payment(loan.amount, loan.rate, loan.n);
        // The walk a run makes, once: each year continues from where the last one ended.
        PrincipalWalk walk = start_walk(loan.amount, loan.rate, loan.n, loan.payment);
        // Only whole years are stored: n = 30 gives periods 0 to 11 and 12 to 23, and leaves 24 to
        // 29 out.
        for (int first = 0; first + PERIODS_PER_YEAR <= loan.n; first += PERIODS_PER_YEAR)
            loan.years.push_back(
                walk_on(walk, static_cast<int16_t>(first), static_cast<int16_t>(first + PERIODS_PER_YEAR - 1)));
    }
}

const PreparedLoans::Loan* PreparedLoans::on_terms(int i, float amount, float rate, int16_t n) const {
    if (i < 0 || i >= static_cast<int>(loans_.size())) return nullptr;
    const Loan& loan = loans_[static_cast<std::size_t>(i)];
    const bool same = loan.valid && same_bits(loan.amount, amount) && same_bits(loan.rate, rate) && loan.n == n;
    return same ? &loan : nullptr;
}

float PreparedLoans::payment(int i, float amount, float rate, int16_t n) const {
    const Loan* loan = on_terms(i, amount, rate, n);
    return loan ? loan->payment : monthly_payment(amount, rate, n);
}

std::optional<float> PreparedLoans::year_principal(int i, float amount, float rate, int16_t n, int16_t start_period,
                                                   int16_t end_period) const {
    const Loan* loan = on_terms(i, amount, rate, n);
    if (!loan || start_period < 0 || start_period % PERIODS_PER_YEAR != 0 ||
        end_period != start_period + PERIODS_PER_YEAR - 1)
        return std::nullopt;
    // Periods 24 to 35 are entry 2; a request starting at 6, or ending at 30, was turned away
    // above.
    const auto year = static_cast<std::size_t>(start_period / PERIODS_PER_YEAR);
    if (year >= loan->years.size()) return std::nullopt;
    return loan->years[year];
}

float level_payment(const Projection& p, int i, float amount, float rate, int16_t n) {
    return p.loans ? p.loans->payment(i, amount, rate, n) : monthly_payment(amount, rate, n);
}

PreparedPlan::PreparedPlan(const Plan& plan) : plan_(plan) {
    // As a run sorts them: both sorts are stable, so sorting again moves nothing.
    sort_by_type(plan_);
    sortaccsorder(plan_);
    // Has to follow both sorts: loans are stored by event index, and a run asks with the index of
    // the sorted table.
    loans_ = PreparedLoans(plan_);
}

std::optional<PreparedPlan> PreparedPlan::of(const Plan& plan) {
    if (run_refusal(plan)) return std::nullopt;
    return PreparedPlan(plan);
}

}  // namespace qm
