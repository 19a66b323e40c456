/*
 * Builds the lookup tables of a run in one pass over the accounts in use, using a hash table with
 * linear probing for the ids.
 */
#include "planner/engine/account_slots.h"

#include "planner/engine/run_startup.h"
#include "planner/engine/run_tables.h"
#include "planner/model/scenario_ops.h"

namespace qm {

// Ids that share their low seven bits collide: 5 and 133 both start at entry 5, so the second
// takes entry 6.
void AccountSlots::add(uint16_t key, int slot) {
    std::size_t h = key & MASK;
    while (keys_[h] != EMPTY) {
        if (keys_[h] == key) return;  // a later account of the same id is never found
        h = (h + 1) & MASK;
    }
    keys_[h] = key;
    slots_[h] = static_cast<int8_t>(slot);
}

AccountSlots AccountSlots::of(const Plan& plan) {
    AccountSlots s;
    const int n = accounts_in_use(plan);
    for (int k = 0; k < n; ++k) {
        const account_info& a = plan.AccountData.accinfo[k];
        s.add(a.id, k);
        s.spans_[static_cast<std::size_t>(k)] = qm::random_span(a.random_min, a.random_max);
        if (is_savings_type(a.accounttype)) s.savings_[static_cast<std::size_t>(s.savings_count_++)] = static_cast<int8_t>(k);
    }
    return s;
}

}  // namespace qm
