/*
 * Maps plan years to calendar years of a returns table and answers what a projected year takes
 * from it. The two builders fill HistoryRates, either with consecutive years or with randomly
 * drawn blocks. During a run history_year picks the calendar year, and its 0 tells callers to keep
 * the plan's own rates.
 */
#include "planner/engine/history_rates.h"

#include <algorithm>
#include <cstdlib>

#include "planner/engine/run_startup.h"
#include "planner/engine/run_state.h"
#include "planner/engine/utils.h"

namespace qm {

HistoryRates consecutive_history(int start_year, float stocks_share, const HistoryTable& table) {
    HistoryRates h;
    h.table = &table;
    h.stocks_share = stocks_share;
    for (int year = start_year; HistoryTable::holds(year) && h.years < HISTORY_PLAN_YEARS; ++year)
        h.calendar[static_cast<std::size_t>(h.years++)] = static_cast<int16_t>(year);
    return h;
}

std::optional<float> parse_stocks_share(const std::string& text) {
    bool digit = false, point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digit) return std::nullopt;
    const float share = std::strtof(text.c_str(), nullptr);
    // Also refuses a digit string too long for a float, which strtof turns into infinity.
    if (!(share >= STOCKS_SHARE_MIN && share <= STOCKS_SHARE_MAX)) return std::nullopt;
    return share;
}

HistoryRates block_history(int plan_years, int block, float stocks_share, Rand15& generator,
                           const HistoryTable& table) {
    HistoryRates h;
    h.table = &table;
    h.stocks_share = stocks_share;
    // With 100 table years and blocks of 10, starts is 91: a draw of 16,384 gives offset 45, and
    // 32,767 gives 90, the last that fits.
    const int starts = HISTORY_YEARS - block + 1;  // the first years a whole block fits after
    const int years = std::min(plan_years, HISTORY_PLAN_YEARS);
    while (h.years < years) {
        // As a random rate is drawn: a whole number from 0 to starts - 1, each about as likely.
        const int first = HISTORY_FIRST_YEAR + generator.next() * starts / 32768;
        // The last block is cut short when the plan's years run out.
        for (int k = 0; k < block && h.years < years; ++k)
            h.calendar[static_cast<std::size_t>(h.years++)] = static_cast<int16_t>(first + k);
    }
    return h;
}

int plan_years(const Plan& plan, std::optional<float> start_age) {
    const INITIAL_VALUES& iv = plan.initial_values;
    const float first = start_age && start_age_prompt_needed(plan) ? *start_age : iv.age_now;
    int years = 0;
    // The end age is not counted: 60 to 90 gives 30. Counting stops at 122, one above the limit,
    // so a plan that is too long can still be told apart.
    for (float age = whole_years(first); age < iv.end_age && years <= HISTORY_PLAN_YEARS; age = age + 1) ++years;
    return years;
}

int last_start_year(int plan_years) { return HISTORY_LAST_YEAR - plan_years + 1; }

int history_year(const Projection& p) {
    const HistoryRates* h = p.options.history;
    if (p.options.rates != RateSource::history || !h || !(p.run.age >= p.run.age_start)) return 0;
    // At age 67 with a start age of 65, k is 2, the third calendar entry.
    const float k = p.run.age - p.run.age_start;
    if (!(k < h->years)) return 0;
    return h->calendar[static_cast<std::size_t>(k)];
}

float history_return(const Projection& p, int year) {
    // Call it only with a nonzero year from history_year, which has checked that history is not
    // null.
    return p.options.history->table->portfolio(year, p.options.history->stocks_share);
}

void set_history_inflation(Projection& p) {
    if (const int year = history_year(p)) p.run.inflation_rate = p.options.history->table->inflation(year);
}

}  // namespace qm
