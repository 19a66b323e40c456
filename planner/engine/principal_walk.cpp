/*
 * Gives the principal repaid over a range of periods, carrying on from the balance that the
 * event's previous request left behind. year_principal asks the prepared loans first, then uses
 * the walk kept in p.run.walks, starting it afresh when it cannot be continued. Requests for which
 * no walk can be kept go to calc_principal.
 */
#include "planner/engine/principal_walk.h"

#include <cstring>
#include <limits>
#include <optional>

#include "planner/engine/loan.h"
#include "planner/engine/prepared_plan.h"
#include "planner/engine/run_state.h"

namespace qm {

namespace {

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A walk cannot go back: after periods 12 to 23 next is 24, so a request from 24 continues it and
// one from 12 starts again.
bool continues(const PrincipalWalk& w, float amount, float rate, int16_t n, int16_t start_period) {
    return w.valid && same_bits(w.amount, amount) && same_bits(w.rate, rate) && w.n == n && w.next <= start_period;
}

}  // namespace

PrincipalWalk start_walk(float amount, float rate, int16_t n, float payment) {
    PrincipalWalk w;
    w.valid = true;
    w.amount = amount;
    w.rate = rate;
    w.n = n;
    w.payment = payment;
    w.balance = amount;
    return w;
}

float walk_on(PrincipalWalk& w, int16_t start_period, int16_t end_period) {
    float sum = 0;
    for (int p = w.next; p <= end_period; ++p) {
        const float interest = w.balance * w.rate;
        const float principal_part = w.payment - interest;
        // Earlier periods are not summed but must still lower the balance.
        if (p >= start_period) sum += principal_part;
        w.balance = w.balance - principal_part;
    }
    w.next = static_cast<int16_t>(end_period + 1);
    return sum;
}

float year_principal(Projection& p, int i, float amount, float rate, int16_t n, int16_t start_period,
                     int16_t end_period) {
    // walk_on stores end_period + 1, which int16_t cannot hold at its maximum; an end before the
    // start could set next back without restoring the balance.
    if (i < 0 || i >= static_cast<int>(p.run.walks.size()) || end_period < start_period ||
        end_period == std::numeric_limits<int16_t>::max())
        return calc_principal(amount, rate, n, start_period, end_period);
    if (p.loans)
        if (const std::optional<float> known = p.loans->year_principal(i, amount, rate, n, start_period, end_period))
            return *known;
    PrincipalWalk& w = p.run.walks[static_cast<std::size_t>(i)];
    if (!continues(w, amount, rate, n, start_period))
        w = start_walk(amount, rate, n, level_payment(p, i, amount, rate, n));
    return walk_on(w, start_period, end_period);
}

}  // namespace qm
