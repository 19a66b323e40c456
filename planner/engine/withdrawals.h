#pragma once
// Money out of and between accounts during a run.
#include <cstdint>

#include "planner/engine/run_sink.h"
#include "planner/engine/run_state.h"

namespace qm {

// Payment kinds of subtract_out: below 98 ordinary (tax and penalty charged).
constexpr int16_t PAY_ORDINARY = 0;
constexpr int16_t PAY_PENALTIES = 98;
constexpr int16_t PAY_WITHDRAWAL_TAXES = 99;

// Takes out_amount out of the savings accounts in table order; what they cannot cover
// comes out of the investment class as an overdraft. principal > 0 (with event i) first
// writes the loan payment line. mode is the payment kind; the lines go to out.
void subtract_out(Projection& p, float principal, float age, LineSink& out, int i, float out_amount, int16_t mode);

// Moves t_amount from transfer event i's source account to its destination, or refuses.
void do_transfer(Projection& p, LineSink& out, float age, int i, float t_amount);

}  // namespace qm
