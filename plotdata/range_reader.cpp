// Reading plotrange.tmp strictly: a line longer than any the writer makes, a number that
// is not one, or data that breaks the file's rules refuses the whole file.
#include "plotdata/range_file.h"
#include "plotdata/side_file.h"

namespace qm {

namespace {

bool parse_counts(const std::string& line, RangeData& d) {
    SideFields f(line);
    return f.next(d.paths) && f.next(d.seed) && f.next(d.chance) && f.at_end();
}

bool parse_row(const std::string& line, RangeRow& r) {
    SideFields f(line);
    return f.next(r.age) && f.next(r.p10) && f.next(r.p25) && f.next(r.p50) && f.next(r.p75) && f.next(r.p90) &&
           f.next(r.solvent) && f.at_end();
}

// The reason the file is not a range file, or empty.
std::string read_lines(SideLines& in, RangeData& d) {
    std::string fault = side_format_fault(in, RANGE_FILE_FORMAT);
    if (!fault.empty()) return fault;
    if (!in.next()) return "it holds no ages";
    if (in.too_long() || !parse_counts(in.line(), d)) return in.at("is not the paths, seed and chance");
    fault = read_side_rows(in, d.rows, RANGE_MAX_ROWS, "ages", "is not an age with five percentiles and a share",
                           parse_row);
    return fault.empty() ? range_data_fault(d) : fault;
}

}  // namespace

bool read_range_file(const std::string& path, RangeData& data, std::string& error) {
    return read_side_file(path, side_file_limit(RANGE_LINE_CHARS, RANGE_MAX_ROWS + 2), RANGE_LINE_CHARS, data, error, read_lines);
}

}  // namespace qm
