#pragma once
// The state of a projection run: rebuilt by every run, never saved.
#include <cstdint>
#include <cstdio>

namespace qm {

struct RunState {
    float age = 0;
};

extern RunState run;

void reset_run_state();

}  // namespace qm
