/*
 * Keeps undo and redo as two stacks of whole plans. A change pushes the plan from before it onto
 * the undo stack; a step pops one stack and pushes the current plan onto the other. The free
 * functions apply this to the open plan and then bring the menu items into line.
 */
#include "planner/services/plan_history.h"

#include "common/winsys/platform.h"
#include "planner/services/open_plan.h"
#include "planner/services/plan_fingerprint.h"

namespace qm {

bool PlanHistory::record(const Plan& before, const Plan& now) {
    // Leaving here keeps the redo steps when a command changed nothing, as when a run only sorted
    // the tables.
    if (same_plan(before, now)) return false;
    undo_.push_back(before);
    if (undo_.size() > MOST_STEPS) undo_.pop_front();
    redo_.clear();
    return true;
}

namespace {

// The last plan of `from`, with `now` kept at the end of `to`.
std::optional<Plan> take_step(std::deque<Plan>& from, std::deque<Plan>& to, const Plan& now) {
    if (from.empty()) return std::nullopt;
    Plan step = from.back();
    from.pop_back();
    // No limit is needed: one plan leaves and one enters, so both stacks together hold no more
    // than record left.
    to.push_back(now);
    return step;
}

}  // namespace

std::optional<Plan> PlanHistory::undo(const Plan& now) { return take_step(undo_, redo_, now); }

std::optional<Plan> PlanHistory::redo(const Plan& now) { return take_step(redo_, undo_, now); }

void PlanHistory::clear() {
    undo_.clear();
    redo_.clear();
}

void record_plan_change(const Plan& before) {
    if (plan_history.record(before, scenario)) show_plan_history();
}

void forget_plan_changes() {
    plan_history.clear();
    show_plan_history();
}

namespace {

bool take_up_step(const std::optional<Plan>& step) {
    if (!step) return false;
    // The history has copied scenario by now, so replacing it loses nothing.
    take_up(*step);
    show_plan_history();
    return true;
}

}  // namespace

bool undo_plan_change() { return take_up_step(plan_history.undo(scenario)); }

bool redo_plan_change() { return take_up_step(plan_history.redo(scenario)); }

void show_plan_history() {
    Platform& p = platform();
    const HMENU menu = p.GetMenu(planner.hWndMain);
    if (!menu) return;
    p.EnableMenuItem(menu, CM_UNDO, MF_BYCOMMAND | (plan_history.can_undo() ? MF_ENABLED : MF_GRAYED));
    p.EnableMenuItem(menu, CM_REDO, MF_BYCOMMAND | (plan_history.can_redo() ? MF_ENABLED : MF_GRAYED));
}

}  // namespace qm
