#pragma once
// What the chance of a plan is measured on when moved plans are compared (the safe
// spending's trials): every plan alike, so that the chance moves with the plan alone. The
// random paths of a seed are one basis; the historical test of the start years is
// another.
#include <atomic>
#include <optional>
#include <string>

#include "planner/model/plan.h"
#include "planner/simulation/chance.h"
#include "planner/simulation/history_test.h"

namespace qm {

// A plan's chance (0 to 1) on a basis; none once cancelled, or when it could not be had,
// which the fault then says in one line ("not enough memory for 100000 paths").
struct BasisChance {
    std::optional<double> chance;
    std::string fault;
};

class ChanceBasis {
public:
    virtual ~ChanceBasis() = default;
    // The plan's chance, stopping once *cancel is true. *done counts the basis's steps
    // (paths, start years) from 0 while the plan is measured.
    virtual BasisChance chance_of(const Plan& plan, std::atomic<int>* done, const std::atomic<bool>* cancel) const = 0;
    // What the results say it was: "10000 paths, seed 11".
    virtual std::string name() const = 0;
};

// The chance of success over the random paths of the options.
class RandomPathsBasis final : public ChanceBasis {
public:
    explicit RandomPathsBasis(const ChanceOptions& options) : options_(options) {}
    BasisChance chance_of(const Plan& plan, std::atomic<int>* done, const std::atomic<bool>* cancel) const override;
    std::string name() const override;

private:
    ChanceOptions options_;
};

// The historical test's success share over every start year of the plan, its steps the
// start years.
class HistoryBasis final : public ChanceBasis {
public:
    explicit HistoryBasis(const HistoryTestOptions& options) : options_(options) {}
    BasisChance chance_of(const Plan& plan, std::atomic<int>* done, const std::atomic<bool>* cancel) const override;
    // "historical start years, stocks 60%"
    std::string name() const override;

private:
    HistoryTestOptions options_;
};

}  // namespace qm
