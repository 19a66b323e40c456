#pragma once
// A plan made ready for many runs of it, as a simulation's paths run it: what each run
// would work out the same way is worked out once. Each run then starts from a copy of the
// prepared plan and makes the run it makes of the plan itself (see run_prepared).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "planner/model/plan.h"

namespace qm {

struct Projection;

// The loans and mortgages of a plan as every run of it pays them: their level monthly
// payments (a loop of up to 1,200 multiplications each, which a run works out when the
// debt starts and again when its principal walk starts) and the principal of each of
// their years (a run walks twelve periods a year of every debt).
class PreparedLoans {
public:
    PreparedLoans() = default;  // knows none
    // The loans and mortgages in use, by their place in the event table.
    explicit PreparedLoans(const Plan& plan);

    // monthly_payment(amount, rate, n): the one worked out for event i when those are its
    // terms, bit for bit; otherwise worked out now.
    float payment(int i, float amount, float rate, int16_t n) const;
    // calc_principal(amount, rate, n, start_period, end_period) of event i on those terms,
    // when the periods are one of its years (12 k to 12 k + 11, within its term); none
    // otherwise.
    std::optional<float> year_principal(int i, float amount, float rate, int16_t n, int16_t start_period,
                                        int16_t end_period) const;

private:
    struct Loan {
        bool valid = false;
        float amount = 0;
        float rate = 0;
        int16_t n = 0;
        float payment = 0;
        std::vector<float> years;  // the principal of its years, from the first
    };
    const Loan* on_terms(int i, float amount, float rate, int16_t n) const;

    std::array<Loan, DATA_RECORDS> loans_{};
};

// The level payment on those terms of event i of the run: from the prepared plan the run
// was given, or worked out.
float level_payment(const Projection& p, int i, float amount, float rate, int16_t n);

// A plan that a run accepts, its tables in the order every run puts them (the events by
// kind and start age, the accounts by their order: a run's sorts then find nothing to
// move) and its loans and mortgages worked out for that order.
class PreparedPlan {
public:
    // None when a run would refuse the plan (run_refusal says why).
    static std::optional<PreparedPlan> of(const Plan& plan);

    const Plan& plan() const { return plan_; }
    const PreparedLoans& loans() const { return loans_; }

private:
    explicit PreparedPlan(const Plan& plan);

    Plan plan_;
    PreparedLoans loans_;
};

}  // namespace qm
