// Reading plotcompare.tmp strictly: a line longer than any the writer makes, a number that
// is not one, or data that breaks the file's rules refuses the whole file.
#include "common/base/cfmt.h"
#include "plotdata/compare_file.h"
#include "plotdata/side_file.h"

namespace qm {

namespace {

bool parse_row(const std::string& line, std::size_t plans, CompareRow& r) {
    SideFields f(line);
    if (!f.next(r.age)) return false;
    r.worth.resize(plans);
    for (auto& w : r.worth)
        if (!f.next_optional(w)) return false;
    return f.at_end();
}

// The reason the file is not a compare file, or empty.
std::string read_lines(SideLines& in, CompareData& d) {
    const std::string format = side_format_fault(in, COMPARE_FILE_FORMAT);
    if (!format.empty()) return format;
    if (!in.next()) return "it holds no plans";
    int plans = 0;
    SideFields count(in.line());
    if (in.too_long() || !count.next(plans) || !count.at_end()) return in.at("is not the number of plans");
    if (plans < COMPARE_MIN_PLANS || plans > COMPARE_MAX_PLANS)
        return cfmt("it holds %d plans, not %d to %d", plans, COMPARE_MIN_PLANS, COMPARE_MAX_PLANS);
    for (int k = 0; k < plans; ++k) {
        if (!in.next()) return cfmt("it ends before the name of plan %d", k + 1);
        if (in.too_long()) return in.at("is too long");
        d.names.push_back(in.line());
    }
    const std::string rows =
        read_side_rows(in, d.rows, COMPARE_MAX_ROWS, "ages", "is not an age with a net worth or \"-\" per plan",
                       [&](const std::string& line, CompareRow& r) { return parse_row(line, d.names.size(), r); });
    return rows.empty() ? compare_data_fault(d) : rows;
}

}  // namespace

bool read_compare_file(const std::string& path, CompareData& data, std::string& error) {
    return read_side_file(path, side_file_limit(COMPARE_LINE_CHARS, COMPARE_MAX_ROWS + COMPARE_MAX_PLANS + 2), COMPARE_LINE_CHARS, data, error, read_lines);
}

}  // namespace qm
