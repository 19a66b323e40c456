#include "common/base/clock.h"

#include <ctime>

namespace qm {

namespace {
// Set and read on the interface thread only: a run is given its time.
std::optional<LocalTime> fixed;
}  // namespace

void set_fixed_clock(std::optional<LocalTime> t) { fixed = t; }

std::optional<LocalTime> fixed_clock() { return fixed; }

LocalTime local_now() {
    if (fixed) return *fixed;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace qm
