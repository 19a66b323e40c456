#pragma once
// The settlement that closes each projected year.
#include "planner/engine/run_sink.h"
#include "planner/engine/run_state.h"

namespace qm {

// Interest, growth and value changes, taxes and penalties, the year's summary lines and
// the year's flows in the plot data file. age1 is the projected age, age2 the start age;
// the lines go to out.
void do_year_end(Projection& p, LineSink& out, float age1, float age2);

}  // namespace qm
