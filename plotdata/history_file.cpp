/*
 * Checks the results of a plan run from many start years, writes them as text and draws summary
 * figures from them. history_data_fault checks the shared list of ages first, then holds each
 * start year against it through year_fault; the first fault found is returned, and an empty string
 * means none. write_history_file passes that verdict and a function building the text to
 * write_side_file. The median and the success count work on the data alone and do not run the
 * check.
 */
#include "plotdata/history_file.h"

#include <algorithm>

#include "common/base/cfmt.h"
#include "plotdata/side_file.h"

namespace qm {

namespace {

std::string ages_fault(const std::vector<float>& ages) {
    if (ages.empty()) return "it holds no ages";
    if (ages.size() > static_cast<std::size_t>(HISTORY_MAX_AGES))
        return cfmt("it holds more than %d ages", HISTORY_MAX_AGES);
    for (std::size_t i = 0; i < ages.size(); ++i) {
        if (!(ages[i] >= 0 && ages[i] <= SIDE_MAX_AGE)) return "an age is not from 0 to 200";
        if (i > 0 && !(ages[i] > ages[i - 1])) return cfmt("age %.2f does not follow age %.2f", ages[i], ages[i - 1]);
    }
    return "";
}

// Relies on ages_fault having passed: ages must be non-empty and increasing for front() and back()
// to be its bounds. The size check then makes worth.front() valid as well.
std::string year_fault(const HistoryFileYear& y, const std::vector<float>& ages) {
    if (y.worth.size() != ages.size()) return cfmt("it holds %zu net worths for %zu ages", y.worth.size(), ages.size());
    if (y.succeeded && y.failure_age) return "it succeeded but has a failure age";
    if (!y.succeeded) {
        if (!y.failure_age) return "it failed but has no failure age";
        if (!(*y.failure_age >= ages.front() && *y.failure_age <= ages.back()))
            return "its failure age lies outside the ages";
    }
    if (!y.worth.front()) return "it has no net worth at the first age";
    // Once a gap is seen, a later net worth is refused, so a failed run's worths are one unbroken
    // stretch from the first age.
    bool stopped = false;
    for (std::size_t i = 0; i < ages.size(); ++i) {
        const auto& w = y.worth[i];
        if (!w) {
            if (y.succeeded) return cfmt("it succeeded but has no net worth at age %.2f", ages[i]);
            stopped = true;
            continue;
        }
        if (stopped) return cfmt("it has a net worth at age %.2f after it stopped", ages[i]);
        const std::string fault = side_money_fault(*w);
        if (!fault.empty()) return cfmt("its net worth at age %.2f ", ages[i]) + fault;
    }
    return "";
}

}  // namespace

std::string history_data_fault(const HistoryData& data) {
    if (!(data.stocks >= 0 && data.stocks <= 100)) return "the stocks share is not from 0 to 100";
    std::string fault = ages_fault(data.ages);
    if (!fault.empty()) return fault;
    if (data.years.empty()) return "it holds no start years";
    if (data.years.size() > static_cast<std::size_t>(HISTORY_MAX_YEARS))
        return cfmt("it holds more than %d start years", HISTORY_MAX_YEARS);
    for (std::size_t i = 0; i < data.years.size(); ++i) {
        const HistoryFileYear& y = data.years[i];
        if (y.year < HISTORY_FILE_FIRST_YEAR || y.year > HISTORY_FILE_LAST_YEAR)
            return cfmt("start year %d is not from %d to %d", y.year, HISTORY_FILE_FIRST_YEAR, HISTORY_FILE_LAST_YEAR);
        // Strictly increasing, so a start year given twice is refused as well.
        if (i > 0 && y.year <= data.years[i - 1].year)
            return cfmt("start year %d does not follow start year %d", y.year, data.years[i - 1].year);
        fault = year_fault(y, data.ages);
        if (!fault.empty()) return cfmt("start year %d: ", y.year) + fault;
    }
    return "";
}

bool write_history_file(const std::string& path, const HistoryData& data, std::string* why) {
    return write_side_file(
        path, history_data_fault(data), "the historical test",
        [&] {
            std::string text = std::string(HISTORY_FILE_FORMAT) + "\n";
            text += cfmt("%.2f\n", data.stocks);
            // The first age has no blank before it; the others bring their own separator.
            for (std::size_t i = 0; i < data.ages.size(); ++i) text += cfmt(i ? " %.2f" : "%.2f", data.ages[i]);
            text += "\n";
            for (const HistoryFileYear& y : data.years) {
                text += cfmt("%d %d ", y.year, y.succeeded ? 1 : 0);
                text += y.failure_age ? cfmt("%.2f", *y.failure_age) : std::string("-");
                for (const auto& w : y.worth) text += w ? cfmt(" %.2f", *w) : std::string(" -");
                text += "\n";
            }
            return text;
        },
        why);
}

std::string history_file_beside(const std::string& plot_file) { return side_file_beside(plot_file, HISTORY_FILE_NAME); }

std::vector<std::optional<float>> history_median(const HistoryData& data) {
    std::vector<std::optional<float>> median(data.ages.size());
    const std::size_t n = data.years.size();
    // Leaves early because n - 1 below is unsigned and would wrap round at 0.
    if (n == 0) return median;
    for (std::size_t i = 0; i < data.ages.size(); ++i) {
        std::vector<float> going_on;
        // A year whose list is too short for this age counts as stopped, like one with no value
        // there.
        for (const HistoryFileYear& y : data.years)
            if (i < y.worth.size() && y.worth[i]) going_on.push_back(*y.worth[i]);
        std::sort(going_on.begin(), going_on.end());
        // The stopped runs lie below every one that goes on: they take the lowest places.
        const std::size_t stopped = n - going_on.size();
        // Places of the middle years among all n, counted from 0: for n = 5 both are 2, for n = 4
        // they are 1 and 2.
        const std::size_t low = (n - 1) / 2, high = n / 2;
        // If the lower middle place belongs to a stopped run there is no median: with n = 5 and 3
        // stopped, 2 < 3. Passing this also keeps both subtractions below from wrapping, as high
        // is never less than low.
        if (low < stopped) continue;
        // going_on leaves out the stopped runs, so places shift down by their number: with n = 4
        // and 1 stopped, places 1 and 2 become indexes 0 and 1.
        const float a = going_on[low - stopped], b = going_on[high - stopped];
        // The sum is taken in double so that two large worths cannot exceed the range of a float
        // before halving.
        median[i] = low == high ? a : static_cast<float>((static_cast<double>(a) + b) / 2);
    }
    return median;
}

int history_successes(const HistoryData& data) {
    return static_cast<int>(
        std::count_if(data.years.begin(), data.years.end(), [](const HistoryFileYear& y) { return y.succeeded; }));
}

}  // namespace qm
