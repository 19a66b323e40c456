// Reading plothistory.tmp strictly: a line longer than any the writer makes, a number that
// is not one, or data that breaks the file's rules refuses the whole file.
#include "common/base/cfmt.h"
#include "plotdata/history_file.h"
#include "plotdata/side_file.h"

namespace qm {

namespace {

bool parse_ages(const std::string& line, std::vector<float>& ages) {
    SideFields f(line);
    while (!f.at_end()) {
        if (ages.size() == static_cast<std::size_t>(HISTORY_MAX_AGES)) return false;
        float age = 0;
        if (!f.next(age)) return false;
        ages.push_back(age);
    }
    return !ages.empty();
}

bool parse_year(const std::string& line, std::size_t ages, HistoryFileYear& y) {
    SideFields f(line);
    int succeeded = -1;
    if (!f.next(y.year) || !f.next(succeeded) || (succeeded != 0 && succeeded != 1) || !f.next_optional(y.failure_age))
        return false;
    y.succeeded = succeeded == 1;
    y.worth.resize(ages);
    for (auto& w : y.worth)
        if (!f.next_optional(w)) return false;
    return f.at_end();
}

// The reason the file is not a history file, or empty.
std::string read_lines(SideLines& in, HistoryData& d) {
    const std::string format = side_format_fault(in, HISTORY_FILE_FORMAT);
    if (!format.empty()) return format;
    if (!in.next()) return "it holds no stocks share";
    SideFields stocks(in.line());
    if (in.too_long() || !stocks.next(d.stocks) || !stocks.at_end()) return in.at("is not the stocks share");
    if (!in.next()) return "it holds no ages";
    if (in.too_long() || !parse_ages(in.line(), d.ages))
        return in.at(cfmt("is not 1 to %d ages", HISTORY_MAX_AGES).c_str());
    const std::string years =
        read_side_rows(in, d.years, HISTORY_MAX_YEARS, "start years",
                       "is not a start year, 1 or 0, a failure age or \"-\", and a net worth or \"-\" per age",
                       [&](const std::string& line, HistoryFileYear& y) { return parse_year(line, d.ages.size(), y); });
    return years.empty() ? history_data_fault(d) : years;
}

}  // namespace

bool read_history_file(const std::string& path, HistoryData& data, std::string& error) {
    return read_side_file(path, side_file_limit(HISTORY_LINE_CHARS, HISTORY_MAX_YEARS + 3), HISTORY_LINE_CHARS, data, error, read_lines);
}

}  // namespace qm
