#pragma once
// Everything a run does before its first year, and the services its year loop calls.
#include <cstdint>

#include "common/winsys/handles.h"
#include "planner/engine/run_sink.h"
#include "planner/engine/run_state.h"

namespace qm {

// Resets the run from its plan, opens the sink and the plot data file, writes the
// plot data file's header and the "Initial Rates:" block into out, orders the events
// and settles the first age, asking start_age when the scenario's cannot be used.
// Returns 1, or 0 when the run must not go on (what it opened is closed again).
int16_t do_init_vazaru(Projection& p, HWND hDlg, LineSink& out, StartAgeAnswerer& start_age);

// The starting balances, loaded when the run reaches the start age.
void init_initials(Projection& p);

// Clears the year's flow totals.
void zero_out(Projection& p);

// The part of a year from the last birthday (month bm, day bd) to now: 0 up to 364/365.
float getdateper(const LocalTime& now, int bm, int bd);

// Orders the events by kind, then start age (stable).
void sort_by_type(Plan& plan);

// A random rate: min plus a whole number from 0 to the whole span.
float get_random(Rand15& generator, float min, float max);
// The same in two steps, for bounds that stay while many rates are drawn: the whole span
// of the bounds, then a draw over it.
int16_t random_span(float min, float max);
float draw_in_span(Rand15& generator, float min, int16_t span);

// The whole-year part of an age, as the run counts years.
float whole_years(float age);

// The first age a run of the scenario visits before any start-age prompt: the whole
// current age, or the earliest event start age when that is lower.
float first_age_visited(const Plan& plan);

// True when that age cannot be used (0, or beyond the end age), so the run asks for one.
bool start_age_unusable(const Plan& plan, float age_now);

}  // namespace qm
