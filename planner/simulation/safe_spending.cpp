/*
 * Searches for the largest yearly amount that keeps a plan's chance at the target, and words the
 * answer. find_safe_spending wraps the plan, the chosen events and a ChanceBasis into a function
 * from amount to chance, which search_safe_spending calls for each trial. The summary and log only
 * format the finished answer. Targets are in per cent here but shares from 0 to 1 inside the
 * search.
 */
#include "planner/simulation/safe_spending.h"

#include <cmath>

#include "common/base/cfmt.h"

namespace qm {

namespace {

std::string percent(double share) { return cfmt("%.2f%%", 100.0 * share); }

std::string basis(const SpendingAnswer& a) { return ", " + a.basis + "\n"; }

}  // namespace

std::string whole_amount_text(long long amount) {
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    // Works from the right, so earlier insertions do not shift later positions: 1234567 gets
    // commas at 4 and then 1, giving 1,234,567. The index is signed because it runs below zero to
    // end the loop.
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return amount < 0 ? "-" + digits : digits;
}

SpendingAnswer find_safe_spending(const Plan& plan, const SpendingEvents& events, double target,
                                  const ChanceBasis& basis, std::atomic<int>* steps_done,
                                  const std::atomic<bool>* cancel) {
    SpendingAnswer answer;
    answer.events = events;
    answer.age = plan.data[static_cast<std::size_t>(events.event)].start_age;
    answer.target = target;
    answer.basis = basis.name();
    std::atomic<int> unused{0};
    // Gives the basis a counter to write to even when the caller wants no progress.
    std::atomic<int>& steps = steps_done ? *steps_done : unused;
    const ChanceOfAmount chance_of = [&](long long amount) -> std::optional<double> {
        steps = 0;
        const BasisChance c = basis.chance_of(with_spending(plan, events, static_cast<float>(amount)), &steps, cancel);
        // Overwritten by each trial; a trial without a chance ends the search, so its fault is the
        // one that remains.
        answer.fault = c.fault;
        return c.chance;
    };
    // The search tries whole amounts, so the plan's own is rounded to give its starting point.
    const long long start = std::llround(plan.data[static_cast<std::size_t>(events.event)].amount);
    answer.search = search_safe_spending(chance_of, target / 100.0, start);
    return answer;
}

SpendingAnswer find_safe_spending(const Plan& plan, const SpendingEvents& events, double target,
                                  const ChanceOptions& options, std::atomic<int>* steps_done,
                                  const std::atomic<bool>* cancel) {
    return find_safe_spending(plan, events, target, RandomPathsBasis(options), steps_done, cancel);
}

std::string spending_summary(const SpendingAnswer& a) {
    const SpendingSearch& s = a.search;
    const std::string target = cfmt("%g%%", a.target);
    switch (s.outcome) {
        case SpendingOutcome::none_meets:
            return "Safe spending: none: even 0 a year misses the target of " + target + " (chance " +
                   percent(s.chance) + ")" + basis(a);
        case SpendingOutcome::all_meet:
            return "Safe spending: every amount up to " + whole_amount_text(s.amount) + " a year meets the target of " +
                   target + " (chance " + percent(s.chance) + " at " + whole_amount_text(s.amount) + ")" + basis(a);
        // An empty fault means the caller cancelled.
        case SpendingOutcome::cancelled: return "Safe spending: " + (a.fault.empty() ? "cancelled" : a.fault) + "\n";
        case SpendingOutcome::found: break;
    }
    // A found search ends with a bracket one unit wide, so next_chance belongs to amount + 1.
    std::string text = "Safe spending: " + whole_amount_text(s.amount) + " a year at age " + cfmt("%g", a.age) +
                       " (chance " + percent(s.chance) + "; " + whole_amount_text(s.amount + 1) + " gives " +
                       percent(s.next_chance) + ")" + basis(a);
    if (!s.monotone)
        text += "The chance does not fall steadily as the amount grows: " + whole_amount_text(s.amount) +
                " is the largest amount below which every amount tried met the target.\n";
    return text;
}

std::string spending_log(const SpendingAnswer& a) {
    std::string text;
    int n = 0;
    // Uses the search's own test, including its slack, so the log cannot disagree with the
    // decisions taken.
    for (const SpendingTrial& t : a.search.trials)
        text += cfmt("trial %d: %s a year, chance %s (%s)\n", ++n, whole_amount_text(t.amount).c_str(),
                     percent(t.chance).c_str(), meets_target(t.chance, a.target / 100.0) ? "meets" : "misses");
    return text;
}

}  // namespace qm
