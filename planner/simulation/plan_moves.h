#pragma once
// A plan with one of its assumptions moved, as a new plan: the amounts the safe spending
// tries (and "Use this amount" puts into the plan) and the moves of the sensitivity
// table, which derive the initial values from the account table again, as the Initial
// values dialog does.
#include <optional>
#include <string>
#include <vector>

#include "planner/model/plan.h"

namespace qm {

// The events in use in the order the scenario view lists them (by start age, then kind,
// equal keys as they stand), as indices into plan.data.
std::vector<int> listed_events(const Plan& plan);

// The withdrawals whose amounts the safe spending moves: one event, or every withdrawal
// scaled by one factor (then the amount is that of the first withdrawal listed, `event`).
struct SpendingEvents {
    int event = -1;  // index into plan.data
    bool every_withdrawal = false;
};

// The listed-th event as the scenario view lists them (from 1), or with listed 0 every
// withdrawal; none with the one-line reason in *why when that is no withdrawal or the
// plan has none to scale.
std::optional<SpendingEvents> spending_events(const Plan& plan, int listed, std::string* why);

// The plan with `amount` a year: the event's amount; with every withdrawal, each one's
// amount and smart minimum in proportion to the first's. Nothing else changes: no
// withdrawal feeds the initial values.
Plan with_spending(Plan plan, const SpendingEvents& events, float amount);

// The assumptions the sensitivity table moves, each on its own, down and up.
enum class AssumptionKind {
    account_rate,  // its rate and random bounds by RATE_MOVE_POINTS
    inflation,     // the initial inflation rate and every rate change's new one
    tax,           // the same for the tax rate, by TAX_MOVE_POINTS
    event_amount,  // a withdrawal's or deposit's amount (and smart minimum) by AMOUNT_MOVE_SHARE
    longer_life,   // the end age and every withdrawal that runs to within a year of it; up only
};

constexpr float RATE_MOVE_POINTS = 1.0f;
constexpr float TAX_MOVE_POINTS = 5.0f;
constexpr double AMOUNT_MOVE_SHARE = 0.10;
constexpr float LONGER_LIFE_YEARS = 5.0f;

struct Assumption {
    AssumptionKind kind;
    int index = -1;     // the account's table index, or the event's index in plan.data
    std::string label;  // "Inflation rate +/-1 point"
    bool moves_down = true;
};

// The plan's assumptions: each account in table order, inflation, tax, each withdrawal
// and deposit as listed, living longer.
std::vector<Assumption> plan_assumptions(const Plan& plan);

// The plan with the assumption moved down (direction -1) or up (+1). A tax rate moved
// below 0 is 0; an age moved above 120 is 120.
Plan moved_plan(Plan plan, const Assumption& assumption, int direction);

}  // namespace qm
