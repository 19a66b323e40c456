// Reading plotsensitivity.tmp strictly: a line longer than any the writer makes, a number
// that is not one, or data that breaks the file's rules refuses the whole file.
#include "plotdata/sensitivity_file.h"
#include "plotdata/side_file.h"

namespace qm {

namespace {

bool parse_base(const std::string& line, SensitivityData& d) {
    SideFields f(line);
    return f.next(d.base) && f.next(d.paths) && f.next(d.seed) && f.at_end();
}

bool parse_row(const std::string& line, SensitivityRow& r) {
    SideFields f(line);
    return f.next(r.minus) && f.next(r.plus) && f.rest(r.label);
}

// The reason the file is not a sensitivity file, or empty.
std::string read_lines(SideLines& in, SensitivityData& d) {
    std::string fault = side_format_fault(in, SENSITIVITY_FILE_FORMAT);
    if (!fault.empty()) return fault;
    if (!in.next()) return "it holds no base chance";
    if (in.too_long() || !parse_base(in.line(), d)) return in.at("is not the base chance, paths and seed");
    fault =
        read_side_rows(in, d.rows, SENSITIVITY_MAX_ROWS, "assumptions", "is not two chances and a label", parse_row);
    return fault.empty() ? sensitivity_data_fault(d) : fault;
}

}  // namespace

bool read_sensitivity_file(const std::string& path, SensitivityData& data, std::string& error) {
    return read_side_file(path, side_file_limit(SENSITIVITY_LINE_CHARS, SENSITIVITY_MAX_ROWS + 2), SENSITIVITY_LINE_CHARS, data, error, read_lines);
}

}  // namespace qm
