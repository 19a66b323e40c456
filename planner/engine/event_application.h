#pragma once
// One scenario event applied to one projected year.
#include "planner/engine/run_sink.h"

namespace qm {

// Starts event i when its start age is reached, then does its part of the year:
// moves money, pays and pays off loans and mortgages, sells, changes rates. Its lines
// go to out.
void init_stuff(int i, LineSink& out);

}  // namespace qm
