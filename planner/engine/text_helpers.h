#pragma once
// Money, rate, date and time texts of the schedule and the plot data file.
#include <string>

#include "common/base/clock.h"

namespace qm {

// rs = s + the rate in "%-7.2f", packed, + "%".
void make_rate(const std::string& s, float rate, std::string& rs);
std::string make_rate(const std::string& s, float rate);
// Money texts of the schedule: "%-13.2f" for the rows and the year-end lines, "%-11.2f"
// for the lines of events, withdrawals and transfers.
std::string money13(float v);
std::string money11(float v);
// "%d/%d/%d": month, day, year modulo 100.
void get_date(std::string& buf, const LocalTime& now = local_now());
// "%d:%02d:%02d %s ": 12-hour clock, "AM"/"PM", trailing blank.
void get_time(std::string& buf, const LocalTime& now = local_now());

}  // namespace qm
