#pragma once
// Whether the scenario was changed since it was opened, made or last saved: its records
// compared with those of that moment, in what a run leaves alone
// (planner/services/plan_fingerprint.h).
#include <cstdint>
#include <vector>

namespace qm {

// The open plan's fingerprint.
std::vector<uint8_t> scenario_fingerprint();

// The scenario as it is now counts as saved.
void scenario_saved();
// True when a scenario is taken up and differs from what was saved.
bool scenario_changed();

}  // namespace qm
