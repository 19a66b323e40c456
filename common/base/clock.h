#pragma once
// The wall clock, which tests can fix. Whoever runs a plan reads the time once and gives
// it to the run; the fixed time is the interface thread's, set by tests and read by the
// window only.
#include <optional>

#include "common/base/scoped_install.h"

namespace qm {

struct LocalTime {
    int year = 2000;  // e.g. 2001
    int month = 1;    // 1 to 12
    int day = 1;      // 1 to 31
    int hour = 0;     // 0 to 23
    int minute = 0;
    int second = 0;
};

LocalTime local_now();
void set_fixed_clock(std::optional<LocalTime> t);  // nullopt: the real clock again
std::optional<LocalTime> fixed_clock();            // nullopt while the real clock runs

// A fixed time (or, given nullopt, the real clock) while the guard lives.
using FixedClockInstall = ScopedInstall<fixed_clock, set_fixed_clock>;

}  // namespace qm
