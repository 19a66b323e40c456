/*
 * Checks the lookup that AccountSlots::of builds from a plan: slot() turns an account id into the
 * position of the first account with it, or -1, and the savings slots list positions by account
 * type. The tests write accounts as short id and type pairs, which plan_of turns into a plan, and
 * savings_of collects the savings slots for comparison as a whole.
 */
#include <gtest/gtest.h>

#include <vector>

#include "planner/engine/account_slots.h"
#include "planner/model/plan.h"

namespace qm::test {
namespace {

struct Account {
    uint16_t id;
    int16_t type;
};

Plan plan_of(const std::vector<Account>& accounts) {
    Plan plan{};
    // The list must fit accinfo, as nothing here checks its length.
    plan.AccountData.no_of_accounts = static_cast<int16_t>(accounts.size());
    for (std::size_t k = 0; k < accounts.size(); ++k) {
        plan.AccountData.accinfo[k].id = accounts[k].id;
        plan.AccountData.accinfo[k].accounttype = accounts[k].type;
    }
    return plan;
}

std::vector<int> savings_of(const AccountSlots& s) {
    std::vector<int> slots;
    for (int n = 0; n < s.savings_count(); ++n) slots.push_back(s.savings_slot(n));
    return slots;
}

// 140 and 268 share 12's entry, 65535 is the last id; a second id 12 is never found.
TEST(AccountSlots, FindTheFirstAccountOfAnIdAsTheTableSearchDoes) {
    Plan plan = plan_of({{12, ACC_ASSET},
                         {5, ACC_INVESTMENT},
                         {12, ACC_RETIREMENT},
                         {40000, ACC_TAX_FREE},
                         {140, ACC_EQUITY},
                         {65535, ACC_INVESTMENT}});
    // The count stays 6, so id 7 at position 6 must not be found.
    plan.AccountData.accinfo[6].id = 7;  // beyond the accounts in use
    const AccountSlots s = AccountSlots::of(plan);

    // Ids are looked up as ints: 40000 - 65536 is -25536, with the same low 16 bits as 40000, and
    // finds slot 3. Yet -1 finds nothing, though 65535 has its bits.
    const struct {
        int id;
        int slot;
    } cases[] = {{12, 0},   {5, 1},    {40000, 3}, {40000 - 65536, 3}, {140, 4}, {65535, 5},
                 {-1, -1},  {7, -1},   {268, -1},  {0, -1},            {13, -1}};
    for (const auto& c : cases) EXPECT_EQ(s.slot(c.id), c.slot) << "id " << c.id;
    // Slot 2 counts although its id 12 is a duplicate that slot() never returns; the asset and
    // equity accounts at 0 and 4 do not.
    EXPECT_EQ(savings_of(s), (std::vector<int>{1, 2, 3, 5}));
}

// Every id of a full table in one entry's chain, which wraps past the table's end.
TEST(AccountSlots, AFullTableOfCollidingIdsIsFoundWhole) {
    std::vector<Account> accounts;
    // The ids 127, 255, 383 and so on all leave 127 when divided by 128.
    for (int k = 0; k < ACCOUNT_SLOTS; ++k) accounts.push_back({static_cast<uint16_t>(k * 128 + 127), ACC_TAX_FREE});
    const AccountSlots s = AccountSlots::of(plan_of(accounts));
    for (int k = 0; k < ACCOUNT_SLOTS; ++k) EXPECT_EQ(s.slot(k * 128 + 127), k);
    // The next id of the same chain is absent, so the search must end even with every account in
    // its way.
    EXPECT_EQ(s.slot(ACCOUNT_SLOTS * 128 + 127), -1);
    EXPECT_EQ(s.savings_count(), ACCOUNT_SLOTS);
}

TEST(AccountSlots, NoAccountsFindNothing) {
    const AccountSlots s = AccountSlots::of(plan_of({}));
    // Id 0 must not match an unused, zeroed account entry.
    EXPECT_EQ(s.slot(0), -1);
    EXPECT_EQ(s.slot(1), -1);
    EXPECT_EQ(s.savings_count(), 0);
}

}  // namespace
}  // namespace qm::test
