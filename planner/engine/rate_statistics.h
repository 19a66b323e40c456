#pragma once
// Statistics of the rates drawn in a random run, per account class.
#include "planner/engine/run_sink.h"
#include "planner/engine/run_state.h"

namespace qm {

// Counts and sums 0; each lowest at its class's upper bound and each highest at its
// lower bound, so that the first drawn rate inside the bounds replaces both.
void reset_rate_statistics(Projection& p);

// One drawn rate of an account of that type; a type outside 0 to 4 is not counted, nor is
// any rate of a run that keeps no statistics.
void count_drawn_rate(Projection& p, int accounttype, float rate);

// The average line of every class with at least one drawn rate.
void send_rate_statistics(Projection& p, LineSink& out);

}  // namespace qm
