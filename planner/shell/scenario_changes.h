#pragma once
// Whether the scenario was changed since it was opened, made or last saved: its records
// compared with those of that moment, in what a run leaves alone. A run works in some
// fields of the events and accounts, moves the start age to the birthday and sorts both
// tables, and the initial values' class balances and rates follow the accounts; none of
// that is a change the user made.
#include <cstdint>
#include <vector>

namespace qm {

// The scenario's records with the run's working fields as a run's start leaves them, the
// start age in whole years and the events and accounts in one order of their own.
std::vector<uint8_t> scenario_fingerprint();

// The scenario as it is now counts as saved.
void scenario_saved();
// True when a scenario is taken up and differs from what was saved.
bool scenario_changed();

}  // namespace qm
