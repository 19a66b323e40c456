#pragma once
// The largest whole amount a year whose chance of success meets a target, found over a
// function that gives the chance of an amount (every call with the same paths and seed,
// so that the chance moves with the amount alone).
//
// The search tries 0, then the amount the plan has, brackets the edge by doubling or
// halving, and bisects the bracket to one unit; each split lies where the chances at the
// bracket's ends put the target, kept within the bracket's middle, which finds the edge
// in fewer trials than halving and changes nothing of the bracket's rules. Then it tries
// the answer's neighbours below and above, and a quarter, a half and three quarters of
// it where nothing near was tried, narrowing again below any that missed. The answer is
// the largest tried amount below which every tried amount met the target, with A + 1
// tried beside it, so that the edge shows; where the tried chances do not fall as the
// amount grows the result says so.
#include <functional>
#include <optional>
#include <vector>

namespace qm {

// The withdrawal dialog's bound for an amount: the largest amount tried.
constexpr long long SPENDING_MAX_AMOUNT = 100000000;

struct SpendingTrial {
    long long amount;
    double chance;  // 0 to 1
};

enum class SpendingOutcome {
    found,       // amount meets the target, amount + 1 does not
    none_meets,  // even 0 misses the target
    all_meet,    // every amount up to the bound meets it
    cancelled,   // the chance function was cancelled: nothing else is set
};

struct SpendingSearch {
    SpendingOutcome outcome = SpendingOutcome::cancelled;
    long long amount = 0;               // found: A; none_meets: 0; all_meet: the bound
    double chance = 0;                  // of amount
    double next_chance = 0;             // found: of amount + 1
    bool monotone = true;               // false: a larger tried amount had a larger chance
    std::vector<SpendingTrial> trials;  // in the order tried
};

// Whether a chance meets the target (both shares from 0 to 1), up to the rounding of a
// share of paths.
bool meets_target(double chance, double target);

// The chance (0 to 1) of a yearly amount; none when it was cancelled.
using ChanceOfAmount = std::function<std::optional<double>(long long amount)>;

// target is a share from 0 to 1 (0.9 for 90 %); start the amount the plan has (clamped
// to 1 to bound); bound the largest amount tried (1 or more).
SpendingSearch search_safe_spending(const ChanceOfAmount& chance_of, double target, long long start,
                                    long long bound = SPENDING_MAX_AMOUNT);

}  // namespace qm
