#pragma once
// The wall clock, which tests can fix.
#include <optional>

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

}  // namespace qm
