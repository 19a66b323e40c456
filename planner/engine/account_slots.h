#pragma once
// Where a run finds its accounts: the table slot of each id and the savings accounts in
// table order, built once the run has put its accounts in their order (they keep it, their
// ids, their types and their random bounds to the end of the run), so that a lookup needs
// no search; and the span of each account's random bounds, which every year's draw takes.
#include <array>
#include <cstdint>

#include "planner/model/plan.h"
#include "planner/model/records.h"

namespace qm {

class AccountSlots {
public:
    AccountSlots() { keys_.fill(EMPTY); }

    // The slots of the plan's accounts in use, in the table's present order.
    static AccountSlots of(const Plan& plan);

    // The slot of the first account whose id is `id`, as get_acc_index finds it; -1 when none.
    int slot(int id) const {
        if (id == NO_ACCOUNT) return -1;
        const auto key = static_cast<uint16_t>(id);
        for (std::size_t h = key & MASK;; h = (h + 1) & MASK) {
            if (keys_[h] == EMPTY) return -1;
            if (keys_[h] == key) return slots_[h];
        }
    }

    // Investment, Retirement and Tax Free Savings accounts, in table order.
    int savings_count() const { return savings_count_; }
    int savings_slot(int n) const { return savings_[static_cast<std::size_t>(n)]; }

    // The whole span of the random bounds of the account in slot k.
    int16_t random_span(int k) const { return spans_[static_cast<std::size_t>(k)]; }

private:
    // Twice the table and more, so that every probe ends at an empty entry soon.
    static constexpr std::size_t CAPACITY = 128;
    static constexpr std::size_t MASK = CAPACITY - 1;
    static_assert(CAPACITY >= 2 * ACCOUNT_SLOTS && (CAPACITY & MASK) == 0);
    // An id key is 16 bits; an entry holds it widened, so that no id is the empty mark.
    static constexpr int32_t EMPTY = -1;

    void add(uint16_t key, int slot);

    std::array<int32_t, CAPACITY> keys_;
    std::array<int8_t, CAPACITY> slots_{};
    std::array<int8_t, ACCOUNT_SLOTS> savings_{};
    std::array<int16_t, ACCOUNT_SLOTS> spans_{};
    int savings_count_ = 0;
};

}  // namespace qm
