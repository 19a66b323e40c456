#pragma once
// A plan made ready for many runs of it, as a simulation's paths run it: what each run
// would work out the same way is worked out once. Each run then starts from a copy of the
// prepared plan and makes exactly the schedule it makes of the plan itself.
#include <array>
#include <cstdint>
#include <optional>

#include "planner/model/plan.h"

namespace qm {

struct Projection;

// The level monthly payments of a plan's loans and mortgages: a loop of up to 1,200
// multiplications each, which a run works out when the debt starts and again when its
// principal walk starts.
class LevelPayments {
public:
    LevelPayments() = default;  // knows none
    // The payments of the loans and mortgages in use, by their place in the event table.
    explicit LevelPayments(const Plan& plan);

    // monthly_payment(amount, rate, n): the one worked out for event i when those are its
    // terms, bit for bit; otherwise worked out now.
    float of(int i, float amount, float rate, int16_t n) const;

private:
    struct Known {
        bool valid = false;
        float amount = 0;
        float rate = 0;
        int16_t n = 0;
        float payment = 0;
    };
    std::array<Known, DATA_RECORDS> known_{};
};

// The level payment on those terms of event i of the run: from the prepared plan the run
// was given, or worked out.
float level_payment(const Projection& p, int i, float amount, float rate, int16_t n);

// A plan that a run accepts, its tables in the order every run puts them (the events by
// kind and start age, the accounts by their order: a run's sorts then find nothing to
// move) and the payments of its loans and mortgages worked out for that order.
class PreparedPlan {
public:
    // None when a run would refuse the plan (run_refusal says why).
    static std::optional<PreparedPlan> of(const Plan& plan);

    const Plan& plan() const { return plan_; }
    const LevelPayments& payments() const { return payments_; }

private:
    explicit PreparedPlan(const Plan& plan);

    Plan plan_;
    LevelPayments payments_;
};

}  // namespace qm
