#pragma once
// The rows of a schedule as a run writes them: the age and the net worth column of each,
// and the same of a simulation's one path.
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "planner/engine/text_helpers.h"
#include "planner/simulation/chance.h"

namespace qm::test {

struct ScheduleRow {
    std::string age;  // "45.0"
    std::string net;  // "$830,000.00"
    bool operator==(const ScheduleRow& o) const { return age == o.age && net == o.net; }
};

inline void PrintTo(const ScheduleRow& r, std::ostream* os) { *os << r.age << " " << r.net; }

inline std::vector<ScheduleRow> schedule_rows(const std::string& schedule) {
    constexpr std::size_t AGE = 6, COLUMN = 15, COLUMNS = 7;
    const std::regex row("([0-9]+\\.[0-9]) +\\$.*");
    std::vector<ScheduleRow> rows;
    std::istringstream in(schedule);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (line.size() != AGE + COLUMNS * COLUMN || !std::regex_match(line, m, row)) continue;
        std::string net = line.substr(AGE + (COLUMNS - 1) * COLUMN);
        net.erase(0, net.find_first_not_of(' '));
        rows.push_back({m[1], net});
    }
    return rows;
}

// The rows of a simulation of one path: every percentile is that path's net worth.
inline std::vector<ScheduleRow> single_path_rows(const ChanceResult& r) {
    std::vector<ScheduleRow> rows;
    for (const AgeBand& b : r.ages) rows.push_back({cfmt("%.1f", b.age), money13(b.p50)});
    return rows;
}

}  // namespace qm::test
