/*
 * Formats rates, money, dates and times as text. The caller passes the clock reading, so a run's
 * date and time can come from the same moment.
 */
#include "planner/engine/text_helpers.h"

#include "common/base/cfmt.h"
#include "common/base/clock.h"
#include "common/base/money_text.h"

namespace qm {

void make_rate(const std::string& s, float rate, std::string& rs) {
    std::string figure = cfmt("%-7.2f", rate);
    pack_string(figure);
    rs = s + figure + "%";
}

std::string make_rate(const std::string& s, float rate) {
    std::string rs;
    make_rate(s, rate, rs);
    return rs;
}

std::string money13(float v) { return money(v, "%-13.2f"); }

std::string money11(float v) { return money(v, "%-11.2f"); }

void get_date(std::string& buf, const LocalTime& now) {
    // The year is not padded: 2005 prints as 5.
    buf = cfmt("%d/%d/%d", now.month, now.day, now.year % 100);
}

void get_time(std::string& buf, const LocalTime& now) {
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour = now.hour % 12 == 0 ? 12 : now.hour % 12;
    buf = cfmt("%d:%02d:%02d %s ", hour, now.minute, now.second, now.hour < 12 ? "AM" : "PM");
}

}  // namespace qm
