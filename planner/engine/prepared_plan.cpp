#include "planner/engine/prepared_plan.h"

#include <cstring>

#include "planner/engine/loan.h"
#include "planner/engine/run_startup.h"
#include "planner/engine/run_state.h"
#include "planner/engine/utils.h"
#include "planner/model/scenario_ops.h"

namespace qm {

namespace {

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool is_debt(const DATA& d) { return d.type == EVENT_LOAN || d.type == EVENT_MORTGAGE; }

}  // namespace

LevelPayments::LevelPayments(const Plan& plan) {
    for (int i = 0; i < events_in_use(plan); ++i) {
        const DATA& d = plan.data[static_cast<std::size_t>(i)];
        if (!is_debt(d)) continue;
        Known& k = known_[static_cast<std::size_t>(i)];
        k.valid = true;
        k.amount = financed(d);
        k.rate = monthly_rate(d);
        k.n = payments(d);
        k.payment = monthly_payment(k.amount, k.rate, k.n);
    }
}

float LevelPayments::of(int i, float amount, float rate, int16_t n) const {
    if (i >= 0 && i < static_cast<int>(known_.size())) {
        const Known& k = known_[static_cast<std::size_t>(i)];
        if (k.valid && same_bits(k.amount, amount) && same_bits(k.rate, rate) && k.n == n) return k.payment;
    }
    return monthly_payment(amount, rate, n);
}

float level_payment(const Projection& p, int i, float amount, float rate, int16_t n) {
    return p.payments ? p.payments->of(i, amount, rate, n) : monthly_payment(amount, rate, n);
}

PreparedPlan::PreparedPlan(const Plan& plan) : plan_(plan) {
    // As a run sorts them: both sorts are stable, so sorting again moves nothing.
    sort_by_type(plan_);
    sortaccsorder(plan_);
    payments_ = LevelPayments(plan_);
}

std::optional<PreparedPlan> PreparedPlan::of(const Plan& plan) {
    if (run_refusal(plan)) return std::nullopt;
    return PreparedPlan(plan);
}

}  // namespace qm
