/*
 * Lines up the yearly net worths of several plans by age, checks the resulting table and writes it
 * as text. compare_data_of builds the table, compare_data_fault judges it row by row through
 * row_fault, and write_compare_file hands that verdict and a function building the text to
 * write_side_file. A fault is a string, empty when there is none, and the first one found ends the
 * check. Nothing is kept between calls.
 */
#include "plotdata/compare_file.h"

#include <algorithm>
#include <cmath>

#include "common/base/cfmt.h"
#include "plotdata/side_file.h"

namespace qm {

namespace {

std::string age_text(float age) { return cfmt("%.2f", age); }

// The size is checked first because the loop here, and the one over reached in compare_data_fault,
// index worth up to plans. A missing net worth is no fault.
std::string row_fault(const CompareRow& r, std::size_t plans) {
    if (r.worth.size() != plans) return cfmt("it holds %zu net worths for %zu plans", r.worth.size(), plans);
    for (std::size_t k = 0; k < plans; ++k) {
        if (!r.worth[k]) continue;
        const std::string fault = side_money_fault(*r.worth[k]);
        if (!fault.empty()) return cfmt("plan %zu's net worth ", k + 1) + fault;
    }
    return "";
}

}  // namespace

CompareData compare_data_of(const std::vector<std::string>& names, const std::vector<std::vector<AgeWorth>>& series) {
    CompareData d;
    d.names = names;
    std::vector<float> ages;
    for (const auto& s : series)
        for (const AgeWorth& p : s) ages.push_back(p.age);
    std::sort(ages.begin(), ages.end());
    // unique drops only neighbouring duplicates, hence the sort. Series with ages 64, 65 and 65,
    // 66 give rows 64, 65, 66; the first plan has none at 66, the second none at 64.
    ages.erase(std::unique(ages.begin(), ages.end()), ages.end());
    for (const float age : ages) {
        CompareRow row{age, std::vector<std::optional<float>>(series.size())};
        for (std::size_t k = 0; k < series.size(); ++k) {
            // Exact float comparison works since age is a copy of a series' own value. Ages that
            // differ slightly get separate rows, and a repeated age within one series takes its
            // first worth.
            const auto at =
                std::find_if(series[k].begin(), series[k].end(), [&](const AgeWorth& p) { return p.age == age; });
            if (at != series[k].end()) row.worth[k] = at->worth;
        }
        d.rows.push_back(std::move(row));
    }
    return d;
}

std::vector<std::optional<float>> compare_plan_worth(const CompareData& data, std::size_t k) {
    std::vector<std::optional<float>> worth;
    for (const CompareRow& r : data.rows) worth.push_back(k < r.worth.size() ? r.worth[k] : std::nullopt);
    return worth;
}

std::string compare_data_fault(const CompareData& data) {
    const std::size_t plans = data.names.size();
    if (plans < static_cast<std::size_t>(COMPARE_MIN_PLANS) || plans > static_cast<std::size_t>(COMPARE_MAX_PLANS))
        return cfmt("it holds %zu plans, not %d to %d", plans, COMPARE_MIN_PLANS, COMPARE_MAX_PLANS);
    for (std::size_t k = 0; k < plans; ++k) {
        const std::string fault = side_text_fault(data.names[k], COMPARE_NAME_CHARS);
        if (!fault.empty()) return cfmt("the name of plan %zu ", k + 1) + fault;
    }
    if (data.rows.empty()) return "it holds no ages";
    if (data.rows.size() > static_cast<std::size_t>(COMPARE_MAX_ROWS))
        return cfmt("it holds more than %d ages", COMPARE_MAX_ROWS);
    std::vector<bool> reached(plans, false);
    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        const CompareRow& r = data.rows[i];
        // Written as a negated range so that a NaN age, which fails each comparison, is refused
        // too.
        if (!(r.age >= 0 && r.age <= SIDE_MAX_AGE)) return "an age is not from 0 to 200";
        if (i > 0 && !(r.age > data.rows[i - 1].age))
            return "age " + age_text(r.age) + " does not follow age " + age_text(data.rows[i - 1].age);
        const std::string fault = row_fault(r, plans);
        if (!fault.empty()) return "at age " + age_text(r.age) + ": " + fault;
        for (std::size_t k = 0; k < plans; ++k) reached[k] = reached[k] || r.worth[k].has_value();
    }
    // Needs the whole table: a plan may be absent from some rows but not from all of them.
    for (std::size_t k = 0; k < plans; ++k)
        if (!reached[k]) return cfmt("plan %zu has a net worth at no age", k + 1);
    return "";
}

bool write_compare_file(const std::string& path, const CompareData& data, std::string* why) {
    return write_side_file(
        path, compare_data_fault(data), "the comparison",
        [&] {
            std::string text = std::string(COMPARE_FILE_FORMAT) + "\n";
            text += cfmt("%zu\n", data.names.size());
            for (const std::string& name : data.names) text += name + "\n";
            for (const CompareRow& r : data.rows) {
                text += cfmt("%.2f", r.age);
                // The leading blank separates fields, and "-" holds a missing plan's place so that
                // later worths keep their column.
                for (const auto& w : r.worth) text += w ? cfmt(" %.2f", *w) : std::string(" -");
                text += "\n";
            }
            return text;
        },
        why);
}

std::string compare_file_beside(const std::string& plot_file) { return side_file_beside(plot_file, COMPARE_FILE_NAME); }

}  // namespace qm
