/*
 * Detects unsaved changes by comparing the plan's fingerprint now with the one stored by
 * scenario_saved.
 */
#include "planner/shell/scenario_changes.h"

#include "planner/model/state.h"
#include "planner/services/open_plan.h"
#include "planner/services/plan_fingerprint.h"

namespace qm {

std::vector<uint8_t> scenario_fingerprint() { return plan_fingerprint(scenario); }

void scenario_saved() { planner.saved_scenario = scenario_fingerprint(); }

// An empty stored fingerprint leaves nothing to compare with, so the answer is false.
bool scenario_changed() { return !planner.saved_scenario.empty() && planner.saved_scenario != scenario_fingerprint(); }

}  // namespace qm
