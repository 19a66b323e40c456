/*
 * Keeps one set of callbacks for the whole program; installing another replaces all of them.
 */
#include "planner/results/schedule_hooks.h"

#include <utility>

namespace qm {

namespace {
ScheduleHooks installed;
}

void set_schedule_hooks(ScheduleHooks hooks) { installed = std::move(hooks); }
const ScheduleHooks& schedule_hooks() { return installed; }

}  // namespace qm
