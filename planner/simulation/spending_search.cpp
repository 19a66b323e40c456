#include "planner/simulation/spending_search.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace qm {

namespace {

constexpr double MEETS_SLACK = 1e-9;
// Chances of 0 and 1 are taken as this close to them on the log-odds scale.
constexpr double ODDS_FLOOR = 1e-5;
// The sweep below an answer tries it at a quarter, a half and three quarters, where no
// amount near them was tried.
constexpr int SWEEP_PARTS = 4;

class Search {
public:
    Search(const ChanceOfAmount& chance_of, double target) : chance_of_(chance_of), target_(target) {}

    // The chance of amount, tried once however often it is asked for; false once cancelled.
    bool chance(long long amount, double& c) {
        if (const auto known = tried_.find(amount); known != tried_.end()) {
            c = known->second;
            return true;
        }
        const std::optional<double> got = chance_of_(amount);
        if (!got) return false;
        c = *got;
        tried_[amount] = c;
        result.trials.push_back({amount, c});
        return true;
    }
    bool meets(double c) const { return meets_target(c, target_); }

    // Shrinks [lo, hi], lo meeting and hi missing, to hi = lo + 1.
    bool bisect(long long& lo, long long& hi) {
        bool halve = false;
        while (hi - lo > 1) {
            const long long width = hi - lo;
            const long long mid = halve ? lo + width / 2 : interpolated(lo, hi);
            double c = 0;
            if (!chance(mid, c)) return false;
            (meets(c) ? lo : hi) = mid;
            // A split that did not halve the bracket is followed by a halving one.
            halve = !halve && hi - lo > width / 2;
        }
        return true;
    }

    // Where the line through the ends' chances meets the target, strictly inside. The
    // chances are taken on the log-odds scale, on which the usual S-shaped fall of the
    // chance with the amount is nearly straight.
    long long interpolated(long long lo, long long hi) const {
        const double clo = log_odds(tried_.at(lo)), chi = log_odds(tried_.at(hi));
        long long mid = lo + (hi - lo) / 2;
        if (clo > chi)
            mid = lo + static_cast<long long>(static_cast<double>(hi - lo) * (clo - log_odds(target_)) / (clo - chi));
        return std::clamp(mid, lo + 1, hi - 1);
    }
    static double log_odds(double chance) {
        const double c = std::clamp(chance, ODDS_FLOOR, 1 - ODDS_FLOOR);
        return std::log(c / (1 - c));
    }

    // The largest tried amount below the smallest one that missed: every tried amount
    // up to it met the target.
    long long edge() const {
        long long answer = 0;
        for (const auto& [amount, c] : tried_) {
            if (!meets(c)) break;
            answer = amount;
        }
        return answer;
    }
    long long first_miss_above(long long amount) const {
        return std::find_if(tried_.upper_bound(amount), tried_.end(), [&](const auto& t) { return !meets(t.second); })
            ->first;
    }

    // Whether an amount within `within` of amount was tried.
    bool tried_near(long long amount, long long within) const {
        const auto next = tried_.lower_bound(amount - within);
        return next != tried_.end() && next->first <= amount + within;
    }

    bool falls() const {
        double last = 2;
        for (const auto& [amount, c] : tried_) {
            if (c > last) return false;
            last = c;
        }
        return true;
    }

    SpendingSearch result;

private:
    const ChanceOfAmount& chance_of_;
    double target_;
    std::map<long long, double> tried_;
};

}  // namespace

bool meets_target(double chance, double target) { return chance >= target - MEETS_SLACK; }

SpendingSearch search_safe_spending(const ChanceOfAmount& chance_of, double target, long long start, long long bound) {
    Search s(chance_of, target);
    SpendingSearch& r = s.result;
    const auto cancelled = [&] {
        SpendingSearch c;
        c.trials = r.trials;
        return c;
    };
    double c = 0;
    if (!s.chance(0, c)) return cancelled();
    if (!s.meets(c)) {
        r.outcome = SpendingOutcome::none_meets;
        r.chance = c;
        r.monotone = s.falls();
        return r;
    }

    // The bracket: lo meets, hi misses.
    long long lo = 0, hi = std::clamp(start, 1LL, bound);
    if (!s.chance(hi, c)) return cancelled();
    while (s.meets(c)) {
        lo = hi;
        if (hi == bound) {
            r.outcome = SpendingOutcome::all_meet;
            r.amount = bound;
            r.chance = c;
            r.monotone = s.falls();
            return r;
        }
        hi = std::min(bound, hi * 2);
        if (!s.chance(hi, c)) return cancelled();
    }
    for (long long down = hi / 2; lo == 0 && down > 0; down /= 2) {
        if (!s.chance(down, c)) return cancelled();
        (s.meets(c) ? lo : hi) = down;
    }
    if (!s.bisect(lo, hi)) return cancelled();

    // The neighbours, and a sweep of the amounts below where nothing was tried; again to
    // one unit below any of them that missed, until all met.
    if (hi < bound && !s.chance(hi + 1, c)) return cancelled();
    for (bool missed = true; missed;) {
        if (lo > 0 && !s.chance(lo - 1, c)) return cancelled();
        for (int k = 1; k < SWEEP_PARTS; ++k) {
            const long long at = lo * k / SWEEP_PARTS;
            if (s.tried_near(at, lo / (2 * SWEEP_PARTS))) continue;
            if (!s.chance(at, c)) return cancelled();
        }
        const long long edge = s.edge();
        missed = edge != lo;
        lo = edge;
        hi = s.first_miss_above(lo);
        if (!s.bisect(lo, hi)) return cancelled();
    }

    r.outcome = SpendingOutcome::found;
    r.amount = lo;
    s.chance(lo, r.chance);
    s.chance(hi, r.next_chance);
    r.monotone = s.falls();
    return r;
}

}  // namespace qm
