#pragma once
// Undo and Redo of the open plan: every change the user made to it since it was opened or
// made with New, one step each. A step is the whole plan as it stood before the change (a
// value), so Undo gives back exactly that plan. What a run does to a plan (its working
// fields, the tables' order: planner/services/plan_fingerprint.h) is no change and makes
// no step.
//
// Every command that changes the open plan calls record_plan_change once afterwards with
// a copy of the plan from before; New, Open and a recent file forget the steps. Undo and
// Redo take their step up as the open plan (take_up), so a dialog still open on the plan
// they replaced stores nothing over the new one.
#include <cstddef>
#include <deque>
#include <optional>

#include "planner/model/plan.h"

namespace qm {

// Edit's Undo and Redo, which the history greys while it has no step for them.
constexpr int CM_UNDO = 201;
constexpr int CM_REDO = 202;

class PlanHistory {
public:
    // The oldest steps go beyond this many.
    static constexpr std::size_t MOST_STEPS = 100;

    // A step back to `before` when `now` differs from it in what the user changes; a new
    // step forgets what was undone. Returns whether it made one.
    bool record(const Plan& before, const Plan& now);
    // The plan of the last step, with `now` kept for Redo; none without a step.
    std::optional<Plan> undo(const Plan& now);
    // The plan the last Undo left, with `now` kept for Undo; none without one.
    std::optional<Plan> redo(const Plan& now);
    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }
    void clear();

private:
    std::deque<Plan> undo_;  // the latest last
    std::deque<Plan> redo_;
};

// The window's history of its open plan (planner/services/open_plan.h).
inline PlanHistory plan_history;

// After a command changed the open plan: its step, and the menu items shown.
void record_plan_change(const Plan& before);
// New, Open: a plan of its own, nothing to undo.
void forget_plan_changes();
// Takes up the plan of the last step (of the last Undo); false, changing nothing, without
// one. The caller shows the plan anew in its open windows.
bool undo_plan_change();
bool redo_plan_change();
// Greys Undo and Redo of the main window's menu while there is nothing to undo or redo.
void show_plan_history();

}  // namespace qm
