#pragma once
// Historical rates for a run: from the start age on, each plan year takes one calendar
// year's portfolio return, wherever a random run draws an account's rate, and that year's
// inflation. Years before the start age keep the plan's own rates.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/base/rand15.h"
#include "planner/engine/run_state.h"
#include "planner/model/history_returns.h"
#include "planner/model/plan.h"

namespace qm {

// A run visits at most 121 ages: no plan needs more calendar years than that.
constexpr int HISTORY_PLAN_YEARS = 121;

// The default share of stocks in the portfolio, in per cent.
constexpr float DEFAULT_STOCKS_SHARE = 60.0f;

struct HistoryRates {
    const HistoryTable* table = nullptr;        // never null in a run given one
    float stocks_share = DEFAULT_STOCKS_SHARE;  // STOCKS_SHARE_MIN to STOCKS_SHARE_MAX
    int16_t years = 0;                          // plan years that have a calendar year
    // The calendar year of plan year k, the start age's year being k = 0; each one that
    // the table holds.
    std::array<int16_t, HISTORY_PLAN_YEARS> calendar{};
};

// Plan year k in calendar year start_year + k, for every year the table holds from
// start_year on (none when it holds no such year).
HistoryRates consecutive_history(int start_year, float stocks_share,
                                 const HistoryTable& table = embedded_history_table());

// A share of stocks as typed: digits with at most one decimal point (no sign, blank or
// exponent), from STOCKS_SHARE_MIN to STOCKS_SHARE_MAX; none otherwise.
std::optional<float> parse_stocks_share(const std::string& text);

// Blocks of `block` consecutive calendar years (1 to HISTORY_YEARS), one after the other
// until plan_years years have one, each block's first year drawn from generator among
// the years the whole block lies in the table from.
HistoryRates block_history(int plan_years, int block, float stocks_share, Rand15& generator,
                           const HistoryTable& table = embedded_history_table());

// The plan's years from its start age to the year before its end age: the years that
// historical rates map to calendar years. A plan whose own start age a run would ask for
// starts at start_age, the answer it would be given, when there is one.
int plan_years(const Plan& plan, std::optional<float> start_age = std::nullopt);

// The last start year whose plan years all lie in the table, for a plan of that many
// years; below HISTORY_FIRST_YEAR when the table is too short for it.
int last_start_year(int plan_years);

// The calendar year of the year p projects when its rates are historical and the year is
// at or after the start age with a calendar year; 0 otherwise (a year that the rates do
// not reach keeps the plan's own).
int history_year(const Projection& p);

// The portfolio return of that calendar year, in per cent.
float history_return(const Projection& p, int year);

// At the top of a plan year, before its events: the year's historical inflation, when the
// year has one.
void set_history_inflation(Projection& p);

}  // namespace qm
