/*
 * Checks the sensitivity data and turns it into the text of its file. The check goes from the
 * header values to the rows and stops at the first fault. write_sensitivity_file passes its result
 * to write_side_file, which builds the text only when there is no fault.
 */
#include "plotdata/sensitivity_file.h"

#include "common/base/cfmt.h"
#include "plotdata/side_file.h"

namespace qm {

namespace {

// A NaN fails both comparisons, so it needs no check of its own.
bool is_share(double v) { return v >= 0 && v <= 1; }

}  // namespace

std::string sensitivity_data_fault(const SensitivityData& data) {
    if (!is_share(data.base)) return "the base chance is not a share from 0 to 1";
    if (data.paths < 1 || data.paths > SENSITIVITY_MAX_PATHS)
        return cfmt("the number of paths %d is not from 1 to %d", data.paths, SENSITIVITY_MAX_PATHS);
    if (data.rows.empty()) return "it holds no assumptions";
    if (data.rows.size() > static_cast<std::size_t>(SENSITIVITY_MAX_ROWS))
        return cfmt("it holds more than %d assumptions", SENSITIVITY_MAX_ROWS);
    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        const SensitivityRow& r = data.rows[i];
        const std::string fault = side_text_fault(r.label, SENSITIVITY_LABEL_CHARS);
        if (!fault.empty()) return cfmt("row %zu: the label ", i + 1) + fault;
        if (!is_share(r.minus)) return cfmt("row %zu: the chance at minus is not a share from 0 to 1", i + 1);
        if (!is_share(r.plus)) return cfmt("row %zu: the chance at plus is not a share from 0 to 1", i + 1);
    }
    return "";
}

bool write_sensitivity_file(const std::string& path, const SensitivityData& data, std::string* why) {
    return write_side_file(
        path, sensitivity_data_fault(data), "the sensitivity",
        [&] {
            std::string text = std::string(SENSITIVITY_FILE_FORMAT) + "\n";
            text += cfmt("%.6f %d %u\n", data.base, data.paths, data.seed);
            // The label goes last because it may hold blanks: the reader takes two numbers, one
            // blank and then the rest of the line. The longest line is 8 + 1 + 8 + 1 + 80 = 98
            // characters, within SENSITIVITY_LINE_CHARS.
            for (const SensitivityRow& r : data.rows) text += cfmt("%.6f %.6f ", r.minus, r.plus) + r.label + "\n";
            return text;
        },
        why);
}

std::string sensitivity_file_beside(const std::string& plot_file) {
    return side_file_beside(plot_file, SENSITIVITY_FILE_NAME);
}

}  // namespace qm
