#pragma once
// One scenario event applied to one projected year.
#include "planner/engine/run_sink.h"
#include "planner/engine/run_state.h"

namespace qm {

// Starts event i when its start age is reached, then does its part of the year:
// moves money, pays and pays off loans and mortgages, sells, changes rates. Its lines
// go to out.
void init_stuff(Projection& p, int i, LineSink& out);

}  // namespace qm
