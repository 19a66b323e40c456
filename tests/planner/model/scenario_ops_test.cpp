/*
 * Exercises the operations on the shared scenario: resetting it, clearing and sorting its events,
 * sorting and finding its accounts, and refusing an event once the table is full. The fixture
 * tests work on the global scenario and check both the fields that must change and those that must
 * stay, often by comparing the bytes of whole records. Several plant an entry past current_event
 * or no_of_accounts, so that an operation reading beyond the used part gives itself away. The
 * string table test at the end needs no scenario.
 */
#include <gtest/gtest.h>

#include "model_test_support.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/string_table.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

using test::add_account;
using test::add_event;

// The tests count on empty tables at the start: they expect add_event and add_account to fill the
// entries from 0 upwards.
class ScenarioOps : public test::CleanState {};

// A record whose every field is set, to see which fields an operation leaves alone.
DATA filled_event() {
    DATA d;
    // The same 4 goes into whatever slot the record is copied to, so a kept index can be told from
    // one derived from the position.
    d.index = 4;
    d.start_age = 40;
    d.end_age = 50;
    d.sell_age = 3;
    d.once = 1;
    d.type = EVENT_MORTGAGE;
    d.amount = 200000;
    d.from = 2;
    d.to = 1;
    d.inflate_flag = 1;
    d.inflated_amount = 9;
    d.down_payment = 20000;
    d.monthly_payment = 1500;
    d.rate = 7;
    d.no_years = 30;
    d.equity = 11;
    d.principal = 12;
    d.interest = 13;
    d.tax_deferred = 1;
    d.taxed_rate = 4;
    d.periods = 2;
    d.last_period = 5;
    d.done = 2;
    test::set_text(d.name, sizeof d.name, "Old house");
    d.taxes = 2400;
    d.closing = 3100;
    d.future1 = 1;
    d.future2 = 2;
    d.future3 = 3;
    d.future4 = 4;
    d.future5 = 5;
    d.future6 = 6;
    return d;
}

TEST_F(ScenarioOps, InitAllSetsTheDefaultsAndKeepsWhatANewScenarioInherits) {
    INITIAL_VALUES& iv = scenario.initial_values;
    iv.no_of_events = 5;
    iv.magic_stuff = 1;
    iv.b_mon = 4;
    iv.b_day = 9;
    iv.age_now = 55;
    iv.current_assets = 100;
    iv.tax_rate = 33;
    for (auto& d : scenario.data) d = filled_event();
    scenario.current_event = 7;
    add_account("Savings", "1", 6);
    scenario.AccountData.ID = 7;
    // Record 90 lies past the MAX_EVENTS entries that init_all clears. Both snapshots are taken
    // after the fill, so they hold non-default bytes that a wider reset would change.
    const auto spare = record_bytes(scenario.data[90]);
    const auto first_account = record_bytes(scenario.AccountData.accinfo[0]);

    init_all();

    EXPECT_EQ(iv.age_now, 30.0f);
    EXPECT_EQ(iv.end_age, 84.0f);
    EXPECT_EQ(iv.current_assets, 0.0f);
    EXPECT_EQ(iv.inflation_rate, 4.0f);
    EXPECT_EQ(iv.tax_rate, 15.0f);
    EXPECT_EQ(iv.savings_rate, 3.0f);
    EXPECT_EQ(iv.i_savings_rate, 9.0f);
    EXPECT_EQ(iv.tf_savings_rate, 6.0f);
    EXPECT_EQ(iv.retirement_rate, 9.0f);
    EXPECT_EQ(iv.penalty_rate, 10.0f);
    EXPECT_EQ(iv.penalty_age, 59.0f);
    EXPECT_EQ(iv.no_of_events, 5);
    EXPECT_EQ(iv.magic_stuff, 1);
    EXPECT_EQ(iv.b_mon, 4);
    EXPECT_EQ(iv.b_day, 9);
    EXPECT_EQ(scenario.current_event, 7);
    // Accounts are dropped by the count alone: the old record stays in its slot, and ID keeps its
    // 7 instead of starting over.
    EXPECT_EQ(scenario.AccountData.no_of_accounts, 0);
    EXPECT_EQ(scenario.AccountData.ID, 7);
    EXPECT_EQ(record_bytes(scenario.AccountData.accinfo[0]), first_account);
    for (int i = 0; i < MAX_EVENTS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scenario.data[i].type, 0);
        EXPECT_EQ(scenario.data[i].name[0], 0);
        EXPECT_EQ(scenario.data[i].index, 4);
        EXPECT_EQ(scenario.data[i].taxes, 2400.0f);
        EXPECT_EQ(scenario.data[i].closing, 3100.0f);
    }
    EXPECT_EQ(record_bytes(scenario.data[90]), spare);
}

TEST_F(ScenarioOps, ZeroItemClearsEverythingButIndexTaxesClosingAndTheReserve) {
    scenario.data[3] = filled_event();
    DATA expected;  // all zero
    expected.index = 4;
    expected.taxes = 2400;
    expected.closing = 3100;
    expected.future1 = 1;
    expected.future2 = 2;
    expected.future3 = 3;
    expected.future4 = 4;
    expected.future5 = 5;
    expected.future6 = 6;
    // Only the first byte of the name is cleared, so "Old house" becomes a zero followed by "ld
    // house". The tail has to be copied here or the byte comparison would fail.
    std::memcpy(expected.name + 1, scenario.data[3].name + 1, sizeof expected.name - 1);

    zero_item(scenario, 3);

    EXPECT_EQ(record_bytes(scenario.data[3]), record_bytes(expected));
}

TEST_F(ScenarioOps, ZeroItemOutsideTheTableDoesNothing) {
    const auto before = test::memory_image();
    // The nearest indexes on either side of the table, -1 and one past the last record, so a range
    // check that is off by one would alter the image.
    zero_item(scenario, -1);
    zero_item(scenario, DATA_RECORDS);
    EXPECT_EQ(test::memory_image(), before);
}

TEST_F(ScenarioOps, InitItemsClearsRunStateButLeavesTheRatesOfARateChange) {
    // The order decides the slots checked below: the rate change lands in entry 0, the loan in
    // entry 1.
    for (int16_t type : {EVENT_RATE_CHANGE, EVENT_LOAN}) {
        DATA& d = add_event(type, 40, "");
        d = filled_event();
        // filled_event has just overwritten the type with EVENT_MORTGAGE, so it must be set again.
        d.type = type;
    }
    scenario.data[2] = filled_event();  // outside the scenario: untouched
    const auto outside = record_bytes(scenario.data[2]);

    init_items(scenario);

    for (const DATA& d : {scenario.data[0], scenario.data[1]}) {
        EXPECT_EQ(d.inflated_amount, 0.0f);
        EXPECT_EQ(d.equity, 0.0f);
        EXPECT_EQ(d.last_period, 0);
        EXPECT_EQ(d.done, 0);
        EXPECT_EQ(d.amount, 200000.0f);
    }
    // A rate change keeps rates in these fields, so they are input there and must survive; for the
    // loan they are results of a run and go back to zero.
    EXPECT_EQ(scenario.data[0].principal, 12.0f);
    EXPECT_EQ(scenario.data[0].interest, 13.0f);
    EXPECT_EQ(scenario.data[1].principal, 0.0f);
    EXPECT_EQ(scenario.data[1].interest, 0.0f);
    EXPECT_EQ(record_bytes(scenario.data[2]), outside);
}

TEST_F(ScenarioOps, SortDataOrdersByAgeThenKindAndKeepsEqualKeysInOrder) {
    add_event(EVENT_WITHDRAWAL, 60, "withdraw at 60");
    add_event(EVENT_DEPOSIT, 60, "first deposit at 60");
    add_event(EVENT_LOAN, 35.5f, "loan");
    add_event(EVENT_DEPOSIT, 60, "second deposit at 60");
    add_event(EVENT_RATE_CHANGE, 70, "rates");
    add_event(EVENT_DEPOSIT, 35.5f, "early deposit");
    // An age of 1 would come first if the sort took this entry in.
    scenario.data[6].start_age = 1;  // beyond current_event: not sorted in

    sort_data(scenario);

    // At 35.5 the deposit precedes the loan, and at 60 both deposits precede the withdrawal
    // although it was added first. The two deposits tie on age and kind and stay as added.
    const char* expected[] = {"early deposit",        "loan",           "first deposit at 60",
                              "second deposit at 60", "withdraw at 60", "rates"};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(scenario.data[i].name, expected[i]) << i;
    EXPECT_EQ(scenario.data[6].start_age, 1.0f);
}

TEST_F(ScenarioOps, AccountSortsCompareWithoutCaseAndKeepEqualKeysInOrder) {
    add_account("savings", "2", 1);
    add_account("Checking", "10", 2);
    add_account("SAVINGS", "1", 3);
    add_account("brokerage", "B", 4);
    add_account("Annuity", "b", 5);

    sortaccsorder(scenario);
    const uint16_t by_order[] = {3, 2, 1, 4, 5};  // "1", "10", "2", then "B" and "b" as found
    for (int i = 0; i < 5; ++i) EXPECT_EQ(scenario.AccountData.accinfo[i].id, by_order[i]) << i;

    // This sort starts from the list the previous one left, where id 3 stands before id 1. From
    // the order of adding, the tie between "savings" and "SAVINGS" would come out the other way
    // round.
    sortaccs(scenario);
    const uint16_t by_name[] = {5, 4, 2, 3, 1};  // "SAVINGS" before "savings": their order after the last sort
    for (int i = 0; i < 5; ++i) EXPECT_EQ(scenario.AccountData.accinfo[i].id, by_name[i]) << i;
}

TEST_F(ScenarioOps, AccessOrdersTwoTenOneSortAsOneTenTwo) {
    add_account("a", "2", 1);
    add_account("b", "10", 2);
    add_account("c", "1", 3);
    // The order field is text, compared character by character: "1" is a prefix of "10", and both
    // come before "2". A numeric sort would give 1, 2, 10.
    sortaccsorder(scenario);
    EXPECT_STREQ(scenario.AccountData.accinfo[0].order, "1");
    EXPECT_STREQ(scenario.AccountData.accinfo[1].order, "10");
    EXPECT_STREQ(scenario.AccountData.accinfo[2].order, "2");
}

TEST_F(ScenarioOps, AccountsAreFoundByIdNotByPosition) {
    add_account("Brokerage", "1", 12);
    add_account("IRA", "2", 5);
    scenario.AccountData.accinfo[2].id = 40;  // beyond no_of_accounts: not an account

    // The result is a position in accinfo, not an id: id 5 was added second and gives 1. An id
    // that is not found gives -1.
    EXPECT_EQ(get_acc_index(scenario, 5), 1);
    EXPECT_EQ(get_acc_index(scenario, 12), 0);
    EXPECT_EQ(get_acc_index(scenario, 40), -1);
    EXPECT_EQ(get_acc_index(scenario, -1), -1);

    std::string s = "Transfer to ";
    cat_account(scenario, 5, s);
    EXPECT_EQ(s, "Transfer to IRA.");
    s = "Transfer to ";
    // With an unknown id the name is left out but the full stop is still added.
    cat_account(scenario, 99, s);
    EXPECT_EQ(s, "Transfer to .");
    EXPECT_EQ(account_name_of(scenario, 12), "Brokerage");
    EXPECT_EQ(account_name_of(scenario, 99), "");
}

TEST_F(ScenarioOps, AnIdAbove32767HeldInAnEventFieldStillFindsItsAccount) {
    add_account("Late account", "1", 40000);
    DATA& d = add_event(EVENT_DEPOSIT, 40, "");
    // 40000 - 65536 is -25536, which has the same 16 bits as 40000. The lookup must match on those
    // bits; comparing the signed value with the unsigned id would find nothing.
    d.to = static_cast<int16_t>(40000 - 65536);
    EXPECT_EQ(get_acc_index(scenario, d.to), 0);
}

TEST_F(ScenarioOps, ADamagedAccountCountNeverReachesPastTheTable) {
    scenario.AccountData.no_of_accounts = 32000;
    // The id sits in the last slot, so the search has to cover the whole table and yet stop at its
    // end, despite the count of 32000.
    scenario.AccountData.accinfo[ACCOUNT_SLOTS - 1].id = 3;
    EXPECT_EQ(get_acc_index(scenario, 3), ACCOUNT_SLOTS - 1);
    // Nothing is checked after these calls: the test is that they return without running off the
    // tables.
    sortaccs(scenario);
    sortaccsorder(scenario);
    scenario.current_event = 32000;
    sort_data(scenario);
    init_items(scenario);
}

TEST_F(ScenarioOps, ANinetyFirstEventIsRefused) {
    HeadlessPlatform fake;
    const HWND dlg = fake.make_dialog({});
    // One free entry is left, so the event is allowed and no message appears.
    scenario.current_event = MAX_EVENTS - 1;
    EXPECT_EQ(can_add_event(scenario, dlg), 1);
    EXPECT_TRUE(fake.messages.empty());

    scenario.current_event = MAX_EVENTS;
    EXPECT_EQ(can_add_event(scenario, dlg), 0);
    // An ASSERT, because the checks below read messages[0], which must exist.
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].owner, dlg);
    EXPECT_EQ(fake.messages[0].text, EVENT_TABLE_FULL_TEXT);
    EXPECT_EQ(fake.messages[0].caption, "EVENT ERROR");
    EXPECT_EQ(fake.messages[0].style, MB_OK | MB_ICONHAND);
}

TEST(StringTable, EntriesLoadByNumberAndUnknownOnesAreEmpty) {
    EXPECT_EQ(load_string(1), "Vazaru");
    // The wording is compared exactly: entry 7 ends with a full stop, entry 12 does not.
    EXPECT_EQ(load_string(7), "This age must be between 1.0 and 120.0.");
    EXPECT_EQ(load_string(12), "This age must be less than 120.0");
    EXPECT_EQ(load_string(INFLATION_RATE_TEXT), "This rate must be between -20.0% and 20.0%.");
    EXPECT_EQ(load_string(0), "");
    EXPECT_EQ(load_string(INFLATION_RATE_TEXT + 1), "");
}

}  // namespace
}  // namespace qm
