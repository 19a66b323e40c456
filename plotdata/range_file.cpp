/*
 * Checks the range data and turns it into the text of its file. range_data_fault looks at the
 * header values, the row count and then each row through row_fault, and returns the first fault it
 * meets. write_range_file hands that result to write_side_file together with a function that
 * builds the text, so the text is made for fit data only.
 */
#include "plotdata/range_file.h"

#include <cmath>

#include "common/base/cfmt.h"
#include "plotdata/side_file.h"

namespace qm {

namespace {

std::string age_text(float age) { return cfmt("%.2f", age); }

std::string row_fault(const RangeRow& r) {
    const struct {
        const char* name;
        float value;
    } values[] = {{"p10", r.p10}, {"p25", r.p25}, {"p50", r.p50},
                  {"p75", r.p75}, {"p90", r.p90}, {"solvent", r.solvent}};
    // Has to come before the comparisons below: a comparison with a NaN is false, so a NaN would
    // pass them.
    for (const auto& v : values)
        if (!std::isfinite(v.value)) return std::string(v.name) + " is not a finite number";
    // Compares neighbours from p10 to p90; index 5, solvent, is a share and stands outside the
    // order. Equal neighbours pass.
    for (std::size_t k = 1; k < 5; ++k)
        if (values[k].value < values[k - 1].value)
            return std::string(values[k].name) + " is below " + values[k - 1].name;
    if (r.solvent < 0 || r.solvent > 1) return "solvent is not a share from 0 to 1";
    return "";
}

}  // namespace

std::string range_data_fault(const RangeData& data) {
    if (data.paths < 1 || data.paths > RANGE_MAX_PATHS)
        return cfmt("the number of paths %d is not from 1 to %d", data.paths, RANGE_MAX_PATHS);
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    if (!(data.chance >= 0 && data.chance <= 1)) return "the chance of success is not a share from 0 to 1";
    if (data.rows.empty()) return "it holds no ages";
    if (data.rows.size() > static_cast<std::size_t>(RANGE_MAX_ROWS))
        return cfmt("it holds more than %d ages", RANGE_MAX_ROWS);
    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        const RangeRow& r = data.rows[i];
        if (!std::isfinite(r.age)) return "an age is not a finite number";
        // Ages must strictly increase: after 64, another 64 is refused just as 63 is.
        if (i > 0 && !(r.age > data.rows[i - 1].age))
            return "age " + age_text(r.age) + " does not follow age " + age_text(data.rows[i - 1].age);
        const std::string fault = row_fault(r);
        if (!fault.empty()) return "at age " + age_text(r.age) + ": " + fault;
    }
    return "";
}

bool write_range_file(const std::string& path, const RangeData& data, std::string* why) {
    return write_side_file(
        path, range_data_fault(data), "the range",
        [&] {
            std::string text = std::string(RANGE_FILE_FORMAT) + "\n";
            text += cfmt("%d %u %.6f\n", data.paths, data.seed, data.chance);
            for (const RangeRow& r : data.rows)
                text +=
                    cfmt("%.2f %.2f %.2f %.2f %.2f %.2f %.4f\n", r.age, r.p10, r.p25, r.p50, r.p75, r.p90, r.solvent);
            return text;
        },
        why);
}

std::string range_file_beside(const std::string& plot_file) { return side_file_beside(plot_file, RANGE_FILE_NAME); }

}  // namespace qm
