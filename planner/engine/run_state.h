#pragma once
// The state of a projection run and what a run is given: rebuilt by every run, never saved.
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <type_traits>

#include <string>

#include "common/base/atomic_file.h"
#include "common/base/clock.h"
#include "common/base/rand15.h"
#include "planner/engine/account_slots.h"
#include "planner/engine/run_sink.h"
#include "planner/model/plan.h"
#include "planner/model/state.h"

namespace qm {

struct HistoryRates;
class PreparedLoans;

// The principal walk of one loan or mortgage, kept between the years of a run so that
// each year continues from the balance where the last one ended.
struct PrincipalWalk {
    bool valid = false;
    float amount = 0;  // arguments the walk was started with
    float rate = 0;
    int16_t n = 0;
    float payment = 0;  // the level monthly payment of those arguments
    int16_t next = 0;   // the period the balance below stands before
    float balance = 0;
};

struct RunState {
    // Ages.
    float age = 0;        // the projected age of the current year
    float age_now = 0;    // the first age the run visits
    float age_start = 0;  // the start age in whole years
    float age_end = 0;
    float allowable_debt = 500000.0f;

    // Class balances, liabilities and net worth.
    float i_savings = 0;
    float tf_savings = 0;
    float retirement = 0;
    float equity = 0;
    float assets = 0;
    float t_lib = 0;
    float t_equity = 0;  // mortgage principal repaid so far this year
    float l_net = 0;     // net worth of the latest row

    // Rates, loaded from the initial values. The refinance analysis reads the tax rate
    // the last run left, 15 before the first.
    float tax_rate = 15.0f;
    float inflation_rate = 0;
    float penalty_rate = 0;
    float penalty_age = 0;

    // The year's totals.
    float t_with = 0;
    float t_income = 0;
    float t_tax_income = 0;
    float t_ntax_income = 0;
    float t_interest_paid = 0;
    float t_penalty = 0;
    float t_loan = 0;
    float p_equity = 0;
    float p_assets = 0;
    float t_deposits = 0;
    float t_closing = 0;
    float with_tax = 0;
    float p_tax = 0;
    float savings_tax = 0;
    float savings_interest = 0;
    float t_appdep = 0;

    // Rate statistics of a random run, per class: count, sum, lowest, highest.
    int16_t rcounti = 0;
    float trani = 0, rimin = 0, rimax = 0;
    int16_t rcounttf = 0;
    float trantf = 0, rtfmin = 0, rtfmax = 0;
    int16_t rcountr = 0;
    float tranr = 0, rrmin = 0, rrmax = 0;
    int16_t rcounta = 0;
    float trana = 0, ramin = 0, ramax = 0;
    int16_t rcounte = 0;
    float trane = 0, remin = 0, remax = 0;

    // Random shortfall carried to the next year; countr survives from run to run.
    int16_t nexttime = 0;
    float nextr = 0;
    int16_t countr = 0;

    std::FILE* pfile = nullptr;  // plot data file: the stream of run_plot_file while a run writes it

    // True from the first year of the year loop to the end of the closing block:
    // lines of years below the start age are dropped only then.
    bool projecting = false;

    std::array<PrincipalWalk, DATA_RECORDS> walks{};
};

// Where a run's account rates come from each year: the accounts' own (and the rate
// changes of the plan), drawn between each account's random bounds, or the returns and
// inflation of historical years (RunOptions::history, planner/engine/history_rates.h)
// where a random run would draw. The year's rates are settled in
// planner/engine/year_end.cpp.
enum class RateSource { accounts, random, history };

// What a run is asked to do besides projecting its plan.
struct RunOptions {
    bool detailed = false;  // the year's summary lines
    bool accounts = false;  // every account's balance at each year's end
    RateSource rates = RateSource::accounts;
    // Every year draws a rate for each account with random bounds, whatever the source (a
    // random run uses them), from this generator: the caller's, so that successive runs
    // go on drawing from it. None: the run draws from a generator of its own.
    Rand15* generator = nullptr;
    // With RateSource::history: the calendar years of the plan's years and the stocks
    // share, the caller's for the run's length.
    const HistoryRates* history = nullptr;
    RandomBounds random_bounds;  // where a random run's rate statistics start (finance.dat's bounds)
    // Whether a random run keeps the statistics of the rates it draws (the run state's
    // counts and its closing "Rate Statistics:" lines): off for a caller that reads neither.
    bool rate_statistics = true;
    LocalTime now;                   // the run's date and time: the part of a year since the birthday, the plot file
    int16_t b_mon = 0, b_day = 0;    // the birthday a current age is counted from
    int16_t plot_type = 1;           // what the plot data file asks the plotter to show first
    std::string scenario_path;       // what the plot data file names
    LineSink* lines = nullptr;       // the run's lines and what it tells besides them
    StartAgeAnswerer* start_age = nullptr;  // asked when the plan's start age cannot be used
};

// One run at work: the plan it projects (its tables reordered and its run fields left as
// the run leaves them), its state (the caller's: a window keeps its last run's), its
// options and the plot data file it writes.
struct Projection {
    Plan& plan;
    RunState& run;
    const RunOptions& options;
    Rand15& generator;
    // Puts the plot data file in place at the end of a complete run; none for a run that
    // leaves the plot data file alone.
    std::unique_ptr<AtomicFileWriter> plot_file;
    // The loans and mortgages worked out before the run, for a run of a prepared plan;
    // none: the run works them out.
    const PreparedLoans* loans = nullptr;
    // The accounts' slots once the run has ordered them (planner/engine/account_slots.h).
    AccountSlots accounts;
};

}  // namespace qm
