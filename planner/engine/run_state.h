#pragma once
// The state of a projection run: rebuilt by every run, never saved.
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <type_traits>

#include "common/base/atomic_file.h"
#include "planner/model/records.h"

namespace qm {

struct HistoryRates;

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

    // The historical rates the run takes in place of drawn ones, while a run given them
    // projects; none for fixed and random runs.
    const HistoryRates* history = nullptr;

    std::FILE* pfile = nullptr;  // plot data file: the stream of run_plot_file while a run writes it

    // True from the first year of the year loop to the end of the closing block:
    // lines of years below the start age are dropped only then.
    bool projecting = false;

    std::array<PrincipalWalk, DATA_RECORDS> walks{};
};

// Each thread has its own run, so that runs on several threads never share one. Plain
// values only, which a thread gets without any initialisation call, and which a
// simulation copies from the thread that asks for it.
inline thread_local RunState run;
static_assert(std::is_trivially_destructible_v<RunState>, "a run's state is plain values");

// Puts the plot data file in place at the end of a complete run; none for a run that
// leaves the plot data file alone.
inline thread_local std::unique_ptr<AtomicFileWriter> run_plot_file;

void reset_run_state();

}  // namespace qm
