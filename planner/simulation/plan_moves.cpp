/*
 * Derives changed copies of a plan for the safe spending search and the sensitivity table.
 * spending_events picks which withdrawals to move and with_spending applies an amount to them;
 * plan_assumptions lists the possible moves and moved_plan applies one. The plan is taken by value
 * in both appliers, so the caller's own is untouched. Indices in SpendingEvents and Assumption
 * point into the tables of the plan they were made from, and must be used with that plan or a copy
 * with the same tables.
 */
#include "planner/simulation/plan_moves.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/base/cfmt.h"
#include "common/base/text.h"
#include "planner/model/initial_values.h"

namespace qm {

namespace {

constexpr float OLDEST_AGE = 120.0f;  // the dialogs' largest age
constexpr float WITHIN_A_YEAR = 1.0f;

// The stored count is clamped so that a bad value cannot carry the loops past the event table.
int events_of(const Plan& plan) { return std::clamp<int>(plan.current_event, 0, MAX_EVENTS); }
int accounts_of(const Plan& plan) { return std::clamp<int>(plan.AccountData.no_of_accounts, 0, ACCOUNT_SLOTS - 1); }
DATA& event_at(Plan& plan, int i) { return plan.data[static_cast<std::size_t>(i)]; }
const DATA& event_at(const Plan& plan, int i) { return plan.data[static_cast<std::size_t>(i)]; }

// A withdrawal's amount and smart minimum scaled together.
void scale_withdrawal(DATA& d, double factor) {
    d.amount = static_cast<float>(d.amount * factor);
    d.taxes = static_cast<float>(d.taxes * factor);
}

// A label as the graph can show it: printable, trimmed, never empty.
std::string printable(std::string text, const std::string& otherwise) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < ' ' || c == 127) c = ' ';
    // Control characters became spaces above, so a name made only of them also falls back to the
    // other label.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return otherwise;
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string event_label(const DATA& d) {
    const char* kind = d.type == EVENT_WITHDRAWAL ? "Withdrawal" : "Deposit";
    return printable(field_text(d.name), cfmt("%s at %g", kind, d.start_age)) + " amount +/-10%";
}

// Moves the tax or inflation rate: the initial value and every rate change's new one.
void move_rate_everywhere(Plan& plan, float INITIAL_VALUES::*initial, float DATA::*changed, float by, float lowest) {
    // The floor applies to each rate separately: with a floor of 0, a rate of 3 moved by -5
    // becomes 0, while one of 20 becomes 15. A floor of -INFINITY leaves rates free to go
    // negative.
    plan.initial_values.*initial = std::max(lowest, plan.initial_values.*initial + by);
    for (int i = 0; i < events_of(plan); ++i) {
        DATA& d = event_at(plan, i);
        if (d.type == EVENT_RATE_CHANGE) d.*changed = std::max(lowest, d.*changed + by);
    }
}

void move_account_rate(account_info& a, float by) {
    a.accountrate += by;
    // Bounds that are both 0 stay 0; otherwise both shift with the rate, so the width between them
    // is kept.
    if (a.random_min != 0 || a.random_max != 0) {
        a.random_min += by;
        a.random_max += by;
    }
}

void live_longer(Plan& plan) {
    // The old end age is kept because the test below compares against it after the plan's own has
    // moved.
    const float end = plan.initial_values.end_age;
    plan.initial_values.end_age = std::min(OLDEST_AGE, end + LONGER_LIFE_YEARS);
    for (int i = 0; i < events_of(plan); ++i) {
        DATA& d = event_at(plan, i);
        // With an end age of 90, a recurring withdrawal ending at 89 now ends at 94, while one
        // ending at 85 is left alone. One-time withdrawals never move.
        if (d.type == EVENT_WITHDRAWAL && !d.once && d.end_age >= end - WITHIN_A_YEAR)
            d.end_age = std::min(OLDEST_AGE, d.end_age + LONGER_LIFE_YEARS);
    }
}

}  // namespace

std::vector<int> listed_events(const Plan& plan) {
    std::vector<int> order(static_cast<std::size_t>(events_of(plan)));
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps table order for events equal in age and type, so a listed number
    // always means the same event.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const DATA &x = event_at(plan, a), &y = event_at(plan, b);
        return x.start_age < y.start_age || (x.start_age == y.start_age && x.type < y.type);
    });
    return order;
}

std::optional<SpendingEvents> spending_events(const Plan& plan, int listed, std::string* why) {
    const std::vector<int> order = listed_events(plan);
    const auto refuse = [&](const std::string& text) {
        if (why) *why = text;
        return std::nullopt;
    };
    // A listed number counts from 1, so 1 is order[0]. Zero or less falls through to scaling every
    // withdrawal.
    if (listed > 0) {
        if (listed > static_cast<int>(order.size()))
            return refuse(cfmt("there is no event %d: the scenario has %zu", listed, order.size()));
        const int i = order[static_cast<std::size_t>(listed - 1)];
        if (event_at(plan, i).type != EVENT_WITHDRAWAL) return refuse(cfmt("event %d is no withdrawal", listed));
        return SpendingEvents{i, false};
    }
    for (int i : order) {
        if (event_at(plan, i).type != EVENT_WITHDRAWAL) continue;
        // Only the first listed withdrawal is checked, as its amount is the divisor in
        // with_spending. The negated test also refuses NaN.
        if (!(event_at(plan, i).amount > 0))
            return refuse("its first withdrawal has no amount to scale the others by; give one with --event K");
        return SpendingEvents{i, true};
    }
    return refuse("it has no withdrawal");
}

Plan with_spending(Plan plan, const SpendingEvents& events, float amount) {
    DATA& first = event_at(plan, events.event);
    if (events.every_withdrawal) {
        // The factor is taken before the loop, which scales the first withdrawal too. If the first
        // is 40,000 and the amount 50,000, the factor is 1.25 and another withdrawal of 8,000
        // becomes 10,000.
        const double factor = static_cast<double>(amount) / first.amount;
        for (int i = 0; i < events_of(plan); ++i)
            if (event_at(plan, i).type == EVENT_WITHDRAWAL) scale_withdrawal(event_at(plan, i), factor);
    }
    // Sets the requested amount exactly, replacing any rounding left by the scaling; for a single
    // event this is the only change.
    first.amount = amount;
    return plan;
}

std::vector<Assumption> plan_assumptions(const Plan& plan) {
    std::vector<Assumption> list;
    for (int k = 0; k < accounts_of(plan); ++k) {
        const account_info& a = plan.AccountData.accinfo[k];
        list.push_back({AssumptionKind::account_rate, k,
                        "Rate of " + printable(field_text(a.accountname), cfmt("account %d", k + 1)) + " +/-1 point"});
    }
    list.push_back({AssumptionKind::inflation, -1, "Inflation rate +/-1 point"});
    list.push_back({AssumptionKind::tax, -1, "Tax rate +/-5 points"});
    // Events appear in listed order, but the index stored is the one into plan.data, which
    // moved_plan needs.
    for (int i : listed_events(plan)) {
        const DATA& d = event_at(plan, i);
        if (d.type == EVENT_WITHDRAWAL || d.type == EVENT_DEPOSIT)
            list.push_back({AssumptionKind::event_amount, i, event_label(d)});
    }
    list.push_back({AssumptionKind::longer_life, -1, "Living five years longer", false});
    return list;
}

Plan moved_plan(Plan plan, const Assumption& assumption, int direction) {
    // Any direction that is not negative counts as up. The longer_life case ignores the sign.
    const float sign = direction < 0 ? -1.0f : 1.0f;
    switch (assumption.kind) {
        case AssumptionKind::account_rate:
            move_account_rate(plan.AccountData.accinfo[assumption.index], sign * RATE_MOVE_POINTS);
            break;
        case AssumptionKind::inflation:
            move_rate_everywhere(plan, &INITIAL_VALUES::inflation_rate, &DATA::down_payment, sign * RATE_MOVE_POINTS,
                                 -INFINITY);
            break;
        case AssumptionKind::tax:
            move_rate_everywhere(plan, &INITIAL_VALUES::tax_rate, &DATA::amount, sign * TAX_MOVE_POINTS, 0.0f);
            break;
        case AssumptionKind::event_amount: {
            DATA& d = event_at(plan, assumption.index);
            // An amount of 40,000 becomes 44,000 going up and 36,000 going down.
            const double factor = 1.0 + sign * AMOUNT_MOVE_SHARE;
            if (d.type == EVENT_WITHDRAWAL)
                scale_withdrawal(d, factor);
            else
                d.amount = static_cast<float>(d.amount * factor);
            break;
        }
        case AssumptionKind::longer_life: live_longer(plan); break;
    }
    // Runs after the move, so that the values derived from the accounts follow the changed rates.
    do_initial_values(plan);
    return plan;
}

}  // namespace qm
