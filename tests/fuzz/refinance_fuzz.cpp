// The refinance analysis: any amounts, rates, costs and points, and ages and terms within
// and beyond the dialog's, end without undefined behaviour. On the figures the dialog
// lets through, the analysis sets up the refinancing exactly when its year comes at or
// after the existing mortgage's start, counts no more months than the new term has, and
// ends by showing that count.
#include <cmath>

#include "fuzz_support.h"
#include "harnesses.h"
#include "planner/calculators/refinance.h"

namespace qm::fuzz {

int fuzz_refinance(const uint8_t* data, size_t size) {
    Arguments args(data, size);
    // Ages and terms beyond the dialog's only so far that the analysis, whose months each
    // walk all the payments before them, still ends in a fraction of a second.
    const auto age = [&] { return std::trunc(args.number(1.0f, 120.0f, -10.0f, 150.0f)); };
    const auto years = [&] { return args.whole(1, 100, -10, 130); };
    const auto any = [&](float lower, float upper) { return args.number(lower, upper); };

    RefinanceInput in;
    in.osa = age();
    in.oamt = any(1.0f, 100000000.0f);
    in.orate = any(1.0f, 1000.0f);
    in.ony = years();
    in.rfsa = age();
    in.rfamt = any(0.0f, 100000000.0f);
    in.rfr = any(1.0f, 1000.0f);
    in.rfny = years();
    in.cost_of_rf = any(0.0f, 100000000.0f);
    in.points = any(0.0f, 100.0f);
    in.include_closing = args.flag();
    in.include_points = args.flag();
    in.sav_rate = refinance_savings_rate(any(0.0f, 100.0f));
    in.t_rate = refinance_tax_rate(any(0.0f, 1000.0f));

    const RefinanceResult r = analyse_refinance(in);
    if (!args.all_within()) return 0;
    require(r.set_up == (std::trunc(in.rfsa) >= in.osa));
    require(r.mcount >= 0 && r.mcount <= 12 * in.rfny);
    require(!r.shown.empty() && r.shown.back().field == RefinanceField::MonthsToBreakEven);
    return 0;
}

}  // namespace qm::fuzz
