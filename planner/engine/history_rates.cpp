#include "planner/engine/history_rates.h"

#include "planner/engine/run_state.h"
#include "planner/model/state.h"

namespace qm {

HistoryRates consecutive_history(int start_year, float stocks_share, const HistoryTable& table) {
    HistoryRates h;
    h.table = &table;
    h.stocks_share = stocks_share;
    for (int year = start_year; HistoryTable::holds(year) && h.years < HISTORY_PLAN_YEARS; ++year)
        h.calendar[static_cast<std::size_t>(h.years++)] = static_cast<int16_t>(year);
    return h;
}

int history_year() {
    const HistoryRates* h = run.history;
    if (!h || !(run.age >= run.age_start)) return 0;
    const float k = run.age - run.age_start;
    if (!(k < h->years)) return 0;
    return h->calendar[static_cast<std::size_t>(k)];
}

float history_return(int year) { return run.history->table->portfolio(year, run.history->stocks_share); }

void set_history_inflation() {
    if (const int year = history_year()) run.inflation_rate = run.history->table->inflation(year);
}

bool rates_drawn() { return run.history || planner.t_do_random == 1; }

}  // namespace qm
