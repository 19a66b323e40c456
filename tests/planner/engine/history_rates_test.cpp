/*
 * Checks how past years are chosen for a plan, in order from a start year or in blocks drawn from
 * a Rand15 generator, and how the stocks share is parsed. The table runs from 1871 to 2022, and
 * calendar holds the past year used for each year of the plan.
 */
#include "planner/engine/history_rates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/base/rand15.h"

namespace qm::test {
namespace {

TEST(HistoryRates, ConsecutiveYearsRunFromTheStartYearToTheTablesEnd) {
    const HistoryRates h = consecutive_history(2000, 40);
    EXPECT_EQ(h.stocks_share, 40);
    EXPECT_EQ(h.table, &embedded_history_table());
    ASSERT_EQ(h.years, 23);
    for (int k = 0; k < h.years; ++k) EXPECT_EQ(h.calendar[static_cast<std::size_t>(k)], 2000 + k);
    // From 1871 the limit on a plan's length applies before the table ends; 2023 lies past the end
    // and gives no years.
    EXPECT_EQ(consecutive_history(1871, 60).years, HISTORY_PLAN_YEARS);
    EXPECT_EQ(consecutive_history(2023, 60).years, 0);
}

TEST(HistoryRates, BlocksAreConsecutiveYearsWithinTheTableDrawnFromTheGenerator) {
    Rand15 generator(5);
    // Copied before any draw, because block_history advances the generator it is given and the
    // replay below needs the same state.
    const Rand15 start = generator;
    const HistoryRates h = block_history(45, 5, 60, generator);
    ASSERT_EQ(h.years, 45);
    std::set<int> firsts;
    for (int k = 0; k < h.years; ++k) {
        const int year = h.calendar[static_cast<std::size_t>(k)];
        EXPECT_TRUE(HistoryTable::holds(year)) << year;
        if (k % 5 == 0) {
            // 2018 to 2022 is the last block of five; a later start would run past the table.
            EXPECT_LE(year, 2018) << "a whole block fits";
            firsts.insert(year);
        } else {
            EXPECT_EQ(year, h.calendar[static_cast<std::size_t>(k - 1)] + 1) << k;
        }
    }
    EXPECT_GT(firsts.size(), 1u);
    Rand15 again = start;
    EXPECT_EQ(block_history(45, 5, 60, again).calendar, h.calendar) << "the same generator draws the same blocks";
    // A block of the whole table can only start at its first year; no plan has more years
    // than a run visits.
    const HistoryRates whole = block_history(160, HISTORY_YEARS, 60, generator);
    ASSERT_EQ(whole.years, HISTORY_PLAN_YEARS);
    for (int k = 0; k < whole.years; ++k) EXPECT_EQ(whole.calendar[static_cast<std::size_t>(k)], 1871 + k);
    // Blocks of one year reach every year of the table, the first and the last among them.
    std::set<int> seen;
    // Up to 24200 single years are drawn over a table of 152, and the fixed seed makes the outcome
    // repeatable.
    for (int draw = 0; draw < 200; ++draw) {
        const HistoryRates one = block_history(121, 1, 60, generator);
        for (int k = 0; k < one.years; ++k) seen.insert(one.calendar[static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(HISTORY_YEARS));
}

TEST(HistoryRates, AStocksShareIsANumberFrom0To100AsTyped) {
    const std::pair<const char*, float> good[] = {{"0", 0},       {"100", 100}, {"60", 60}, {"62.5", 62.5f},
                                                  {"100.0", 100}, {".5", 0.5f}, {"7.", 7}};
    for (const auto& [text, share] : good) {
        ASSERT_TRUE(parse_stocks_share(text)) << text;
        EXPECT_EQ(*parse_stocks_share(text), share) << text;
    }
    // The C library's strtof would accept several of these, such as 1e1, nan, 0x10 and a leading
    // space, so the parser has to be stricter.
    for (const char* bad : {"", ".", "-1", "+5", "100.01", "1e1", " 60", "60 ", "nan", "inf", "0x10", "6..0", "1,5"})
        EXPECT_FALSE(parse_stocks_share(bad)) << bad;
}

}  // namespace
}  // namespace qm::test
