#include "planner/simulation/chance_basis.h"

#include "common/base/cfmt.h"

namespace qm {

std::optional<double> RandomPathsBasis::chance_of(const Plan& plan, std::atomic<int>* done,
                                                  const std::atomic<bool>* cancel) const {
    const ChanceResult r = simulate_chance(plan, options_, done, cancel);
    if (r.cancelled) return std::nullopt;
    return r.chance;
}

std::string RandomPathsBasis::name() const { return cfmt("%d paths, seed %u", options_.paths, options_.seed); }

}  // namespace qm
