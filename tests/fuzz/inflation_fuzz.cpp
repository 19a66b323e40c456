// The inflation calculator's compounding: any rates and amounts, and ages within and
// beyond the dialog's, end without undefined behaviour; the arguments the dialog lets
// through (ages 0 to 120, the end above the start, rates -100 to 100, amounts 1 to
// 99999999) give an amount that is a number and not negative, but for the rounding error
// a rate of -100 leaves: the product amount × rate is rounded to single precision first.
#include "fuzz_support.h"
#include "harnesses.h"
#include "planner/calculators/inflation.h"

namespace qm::fuzz {

int fuzz_inflation(const uint8_t* data, size_t size) {
    Arguments args(data, size);
    // Ages beyond the dialog's only within ten thousand years: inflate counts the years
    // in an int, so an age beyond its range (or NaN) is undefined, and a span of a
    // billion years takes seconds.
    const float start_age = args.number(0.0f, 120.0f, -10000.0f, 10000.0f);
    const float end_age = args.number(0.0f, 120.0f, -10000.0f, 10000.0f);
    const float rate = args.number(-100.0f, 100.0f);
    const float amount = args.number(1.0f, 99999999.0f);

    const float inflated = inflate(amount, rate, start_age, end_age);
    if (args.all_within() && end_age > start_age) require(inflated >= -amount * 1e-6f);
    return 0;
}

}  // namespace qm::fuzz
