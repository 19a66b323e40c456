/*
 * Tests the text file that holds one run over a list of ages for each historical start year:
 * writing it, reading it back, refusing broken input and taking the median path. The tests share
 * the small data set from three_years(): one writes it out whole, one spoils a copy of it field by
 * field, and one uses it as the earlier content that a refused read must leave alone. Reader and
 * writer judge the data by common rules, so a reason such as "it holds no ages" comes from both,
 * with a prefix from the writer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plotdata/history_file.h"
#include "side_file_text.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

using test::file_text;
using test::put;

// Three start years over ages 65 to 67: 1929 fails at 66 and stops after it, 1930 fails
// at 67, 1931 succeeds.
HistoryData three_years() {
    // A failing year carries its failure age and has no net worth after that age: 1929 fails at
    // 66, so its entry for 67 is nullopt, while 1930 fails at the last age and so has all three.
    // Each worth list matches ages position by position and must stay as long as it.
    HistoryData d;
    d.stocks = 62.5f;
    d.ages = {65, 66, 67};
    d.years = {{1929, false, 66.0f, {100000, -600000, std::nullopt}},
               {1930, false, 67.0f, {100000, 50000, -10}},
               {1931, true, std::nullopt, {100000, 150000.5f, 200000}}};
    return d;
}

class HistoryFile : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the directory is set up before the
    // test body runs and given up after it.
    test::TempWorkingDir dir;
};

TEST_F(HistoryFile, WritesTheFormatAndReadsItBack) {
    std::string why;
    ASSERT_TRUE(write_history_file(HISTORY_FILE_NAME, three_years(), &why)) << why;
    // Amounts and ages are written with two decimals, so 62.5 becomes 62.50. The exact comparisons
    // after the read hold because the values of three_years() survive that rounding; a value such
    // as 1.005 would not come back the same.
    EXPECT_EQ(file_text(HISTORY_FILE_NAME),
              "QUILLMOOR HISTORY 1\n"
              "62.50\n"
              "65.00 66.00 67.00\n"
              "1929 0 66.00 100000.00 -600000.00 -\n"
              "1930 0 67.00 100000.00 50000.00 -10.00\n"
              "1931 1 - 100000.00 150000.50 200000.00\n");
    HistoryData back;
    std::string error;
    ASSERT_TRUE(read_history_file(HISTORY_FILE_NAME, back, error)) << error;
    EXPECT_EQ(back.stocks, 62.5f);
    EXPECT_EQ(back.ages, three_years().ages);
    ASSERT_EQ(back.years.size(), 3u);
    EXPECT_EQ(back.years[0].year, 1929);
    EXPECT_FALSE(back.years[0].succeeded);
    EXPECT_EQ(back.years[0].failure_age, 66.0f);
    // The worth is an optional, so this asks whether a value is present: "-" in the file must come
    // back as none, not as 0.
    EXPECT_FALSE(back.years[0].worth[2]);
    EXPECT_TRUE(back.years[2].succeeded);
    EXPECT_FALSE(back.years[2].failure_age);
    EXPECT_EQ(back.years[2].worth[1], 150000.5f);
    EXPECT_EQ(history_successes(back), 1);
}

// Per age the middle of the sorted net worths, a stopped run the lowest of all.
TEST_F(HistoryFile, TheMedianPathCountsAStoppedRunLowest) {
    HistoryData d = three_years();
    // At 66 the sorted worths are -600000, 50000 and 150000.5, so the middle is 50000. At 67 the
    // stopped 1929 sorts below -10 and 200000, which makes -10 the middle.
    EXPECT_EQ(history_median(d), (std::vector<std::optional<float>>{100000, 50000, -10}));
    // A fourth year: the median is the mean of the two middle ones, none where one has stopped.
    d.years.push_back({1932, false, 66.0f, {40000, -700000, std::nullopt}});
    // At 66 the two middle values are now -600000 and 50000, with the mean -275000. At 67 two of
    // the four runs have stopped, so one of the middle pair has no value and neither has the
    // median.
    EXPECT_EQ(history_median(d), (std::vector<std::optional<float>>{100000, -275000, std::nullopt}));
}

TEST_F(HistoryFile, ReadsLinesEndedTheWindowsWayAndALastLineWithoutEnd) {
    // The text also shows that decimals are optional: "100" is read as 100.0, which is the upper
    // end of the allowed stocks share.
    put(HISTORY_FILE_NAME, "QUILLMOOR HISTORY 1\r\n100\r\n30 31\r\n2000 1 - 5 6");
    HistoryData d;
    std::string error;
    ASSERT_TRUE(read_history_file(HISTORY_FILE_NAME, d, error)) << error;
    EXPECT_EQ(d.stocks, 100.0f);
    ASSERT_EQ(d.years.size(), 1u);
    EXPECT_EQ(d.years[0].worth[1], 6.0f);
}

TEST_F(HistoryFile, RefusesABrokenFileWithItsReason) {
    const std::string head = "QUILLMOOR HISTORY 1\n60\n65 66\n";
    const std::string row_error =
        "line 4 is not a start year, 1 or 0, a failure age or \"-\", and a net worth or \"-\" per age";
    std::string too_many_ages;
    // The loop runs to the limit inclusive and so makes 122 ages, one more than the 121 allowed.
    for (int i = 0; i <= HISTORY_MAX_AGES; ++i) too_many_ages += std::to_string(i) + " ";
    std::string too_many_years;
    // These 201 rows run from 1800 to 2000, in order and within the allowed years, so their number
    // is their one fault.
    for (int i = 0; i <= HISTORY_MAX_YEARS; ++i) too_many_years += std::to_string(1800 + i) + " 1 - 1 2\n";
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "it is empty"},
        {"QUILLMOOR HISTORY 0\n60\n65\n1900 1 - 1\n", "line 1 is not \"QUILLMOOR HISTORY 1\""},
        {"QUILLMOOR HISTORY 1\n", "it holds no stocks share"},
        {"QUILLMOOR HISTORY 1\n60 40\n65\n", "line 2 is not the stocks share"},
        {"QUILLMOOR HISTORY 1\n60\n", "it holds no ages"},
        {"QUILLMOOR HISTORY 1\n60\n\n", "line 3 is not 1 to 121 ages"},
        {"QUILLMOOR HISTORY 1\n60\n" + too_many_ages + "\n", "line 3 is not 1 to 121 ages"},
        {"QUILLMOOR HISTORY 1\n100.5\n65\n1900 1 - 1\n", "the stocks share is not from 0 to 100"},
        {"QUILLMOOR HISTORY 1\n60\n65 65\n1900 1 - 1 1\n", "age 65.00 does not follow age 65.00"},
        {head, "it holds no start years"},
        {head + "1900 1 - 1\n", row_error},
        {head + "1900 2 - 1 2\n", row_error},
        {head + "1900 1 - 1 2 3\n", row_error},
        {head + "1900.5 1 - 1 2\n", row_error},
        {head + "1900 1 - 1 2\n" + std::string(HISTORY_LINE_CHARS + 1, '1') + "\n", "line 5 is too long"},
        {head + "1799 1 - 1 2\n", "start year 1799 is not from 1800 to 2200"},
        {head + "1901 1 - 1 2\n1900 1 - 1 2\n", "start year 1900 does not follow start year 1901"},
        {head + "1900 1 66 1 2\n", "start year 1900: it succeeded but has a failure age"},
        {head + "1900 0 - 1 2\n", "start year 1900: it failed but has no failure age"},
        {head + "1900 0 67 1 2\n", "start year 1900: its failure age lies outside the ages"},
        {head + "1900 0 66 - 2\n", "start year 1900: it has no net worth at the first age"},
        {head + "1900 1 - 1 -\n", "start year 1900: it succeeded but has no net worth at age 66.00"},
        {"QUILLMOOR HISTORY 1\n60\n65 66 67\n1900 0 66 1 - 3\n",
         "start year 1900: it has a net worth at age 67.00 after it stopped"},
        {head + "1900 1 - 1 inf\n", "start year 1900: its net worth at age 66.00 is not a finite number"},
        {head + too_many_years, "it holds more than 200 start years"},
    };
    for (const auto& c : cases) {
        put(HISTORY_FILE_NAME, c.text);
        // The object starts with three years, so the size check at the end of the loop shows that
        // a refused read did not empty or replace them.
        HistoryData d = three_years();
        std::string error;
        EXPECT_FALSE(read_history_file(HISTORY_FILE_NAME, d, error)) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
        EXPECT_EQ(d.years.size(), 3u) << c.text;
    }
}

TEST_F(HistoryFile, WritesNoUnfitData) {
    ASSERT_TRUE(write_history_file(HISTORY_FILE_NAME, three_years()));
    const std::string before = file_text(HISTORY_FILE_NAME);
    // The lambdas capture nothing, which lets them convert to the plain function pointer spoil.
    const struct {
        void (*spoil)(HistoryData&);
        std::string why;
    } cases[] = {
        {[](HistoryData& d) { d.stocks = std::nanf(""); }, "the stocks share is not from 0 to 100"},
        {[](HistoryData& d) { d.ages.clear(); }, "it holds no ages"},
        {[](HistoryData& d) { d.years.clear(); }, "it holds no start years"},
        {[](HistoryData& d) { d.years[1].worth.pop_back(); }, "start year 1930: it holds 2 net worths for 3 ages"},
        {[](HistoryData& d) { d.years[2].worth[2] = 2e15f; },
         "start year 1931: its net worth at age 67.00 lies beyond 1e15 either side of 0"},
        {[](HistoryData& d) { d.years[2].year = 1930; }, "start year 1930 does not follow start year 1930"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one spoiled field from hiding the next.
        HistoryData d = three_years();
        c.spoil(d);
        std::string why;
        EXPECT_FALSE(write_history_file(HISTORY_FILE_NAME, d, &why));
        EXPECT_EQ(why, "the historical test is unfit: " + c.why);
        EXPECT_EQ(file_text(HISTORY_FILE_NAME), before);
    }
    // The directory is kept and the file name replaced, whatever that name was.
    EXPECT_EQ(history_file_beside("/tmp/x.tmp"), "/tmp/plothistory.tmp");
}

}  // namespace
}  // namespace qm
