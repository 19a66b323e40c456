/*
 * Checks the text file that carries several plans' net worth by age: its exact text, the way back
 * into CompareData, the merging of separate yearly series into common rows, and the wording of
 * each refusal. two_plans() is the sample that most tests start from, written out whole or spoiled
 * in one place. The failure tests also look at what stays behind: a refused read must keep the
 * caller's rows, and a refused write must keep the file already on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plotdata/compare_file.h"
#include "side_file_text.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

using test::file_text;
using test::put;

// Two plans: "early.ret" from 60 to 62, "late.ret" from 61 to 63.
CompareData two_plans() {
    CompareData d;
    d.names = {"early.ret", "late plan.ret"};
    // An empty optional marks an age outside that plan's span. The fractions .25 and .5 are exact
    // in a float and fit two decimals, so the round trip can be compared with plain equality.
    d.rows = {{60, {150000.25f, std::nullopt}}, {61, {160000, -2500.5f}}, {62, {170000, 10}}, {63, {std::nullopt, 20}}};
    return d;
}

class CompareFile : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees a comparison file left by
    // another.
    test::TempWorkingDir dir;
};

TEST_F(CompareFile, WritesTheFormatAndReadsItBack) {
    std::string why;
    ASSERT_TRUE(write_compare_file(COMPARE_FILE_NAME, two_plans(), &why)) << why;
    // A name takes a whole line, which is why it may hold a blank, while the fields of a row are
    // split by blanks and need "-" to keep an absent worth in its column.
    EXPECT_EQ(file_text(COMPARE_FILE_NAME),
              "QUILLMOOR COMPARE 1\n"
              "2\n"
              "early.ret\n"
              "late plan.ret\n"
              "60.00 150000.25 -\n"
              "61.00 160000.00 -2500.50\n"
              "62.00 170000.00 10.00\n"
              "63.00 - 20.00\n");
    CompareData back;
    std::string error;
    ASSERT_TRUE(read_compare_file(COMPARE_FILE_NAME, back, error)) << error;
    EXPECT_EQ(back.names, two_plans().names);
    ASSERT_EQ(back.rows.size(), 4u);
    // Comparing an optional with a number also checks presence, as an empty one equals no number.
    EXPECT_EQ(back.rows[0].worth[0], 150000.25f);
    EXPECT_FALSE(back.rows[0].worth[1]);
    EXPECT_EQ(back.rows[1].worth[1], -2500.5f);
    EXPECT_FALSE(back.rows[3].worth[0]);
    EXPECT_EQ(back.rows[3].age, 63.0f);
}

// The planner hands each plan's own yearly series; the rows are every age any plan
// reaches, a fraction of a year apart where the plans' ages are.
TEST_F(CompareFile, RowsComeFromThePlansOwnSeries) {
    // The first and third plans both have age 61, which must give one row, {2, none, 5}, and not
    // two. The second plan's ages fall between, so its values stand alone at 60.5 and 61.5. Four
    // distinct ages make four rows, in rising order, with each worth in the column of its plan.
    const CompareData d =
        compare_data_of({"a.ret", "b.ret", "c.ret"}, {{{60, 1}, {61, 2}}, {{60.5f, 3}, {61.5f, 4}}, {{61, 5}}});
    ASSERT_EQ(d.rows.size(), 4u);
    const float ages[] = {60, 60.5f, 61, 61.5f};
    const std::vector<std::vector<std::optional<float>>> worth = {{1, std::nullopt, std::nullopt},
                                                                  {std::nullopt, 3, std::nullopt},
                                                                  {2, std::nullopt, 5},
                                                                  {std::nullopt, 4, std::nullopt}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(d.rows[i].age, ages[i]);
        EXPECT_EQ(d.rows[i].worth, worth[i]) << i;
    }
    EXPECT_EQ(compare_data_fault(d), "");
}

TEST_F(CompareFile, ReadsLinesEndedTheWindowsWayAndALastLineWithoutEnd) {
    // A carriage return kept by the reader would show in the names as "A\r". The numbers here have
    // no decimals, so the two decimals of the writer are not required on reading.
    put(COMPARE_FILE_NAME, "QUILLMOOR COMPARE 1\r\n2\r\nA\r\nB\r\n65 1 -\r\n66 - 3");
    CompareData d;
    std::string error;
    ASSERT_TRUE(read_compare_file(COMPARE_FILE_NAME, d, error)) << error;
    EXPECT_EQ(d.names, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(d.rows.size(), 2u);
    EXPECT_EQ(d.rows[0].worth[0], 1.0f);
    EXPECT_EQ(d.rows[1].worth[1], 3.0f);
}

TEST_F(CompareFile, RefusesABrokenFileWithItsReason) {
    const std::string head = "QUILLMOOR COMPARE 1\n2\nA\nB\n";
    std::string rising;
    // The bound is inclusive, which gives one row more than allowed. Steps of 0.25 keep the ages
    // rising and end at 500 * 0.25 = 125, within 0 to 200, so the number of rows is the only
    // fault.
    for (int i = 0; i <= COMPARE_MAX_ROWS; ++i) rising += std::to_string(i * 0.25) + " 1 2\n";
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "it is empty"},
        {"QUILLMOOR COMPARE 2\n2\nA\nB\n60 1 2\n", "line 1 is not \"QUILLMOOR COMPARE 1\""},
        {"QUILLMOOR COMPARE 1\n", "it holds no plans"},
        {"QUILLMOOR COMPARE 1\ntwo\n", "line 2 is not the number of plans"},
        {"QUILLMOOR COMPARE 1\n1\nA\n60 1\n", "it holds 1 plans, not 2 to 4"},
        {"QUILLMOOR COMPARE 1\n5\nA\nB\nC\nD\nE\n60 1 2 3 4 5\n", "it holds 5 plans, not 2 to 4"},
        {"QUILLMOOR COMPARE 1\n3\nA\nB\n", "it ends before the name of plan 3"},
        {"QUILLMOOR COMPARE 1\n2\nA\n" + std::string(COMPARE_LINE_CHARS + 1, 'x') + "\n60 1 2\n", "line 4 is too long"},
        {"QUILLMOOR COMPARE 1\n2\nA\n\n60 1 2\n", "the name of plan 2 is empty"},
        {"QUILLMOOR COMPARE 1\n2\nA\n" + std::string(COMPARE_NAME_CHARS + 1, 'x') + "\n60 1 2\n",
         "the name of plan 2 is longer than 100 characters"},
        {"QUILLMOOR COMPARE 1\n2\n A\nB\n60 1 2\n", "the name of plan 1 begins or ends with a blank"},
        {"QUILLMOOR COMPARE 1\n2\nA\tx\nB\n60 1 2\n", "the name of plan 1 holds a control character"},
        {head, "it holds no ages"},
        {head + "60 1\n", "line 5 is not an age with a net worth or \"-\" per plan"},
        {head + "60 1 2 3\n", "line 5 is not an age with a net worth or \"-\" per plan"},
        {head + "60 1 --\n", "line 5 is not an age with a net worth or \"-\" per plan"},
        {head + "- 1 2\n", "line 5 is not an age with a net worth or \"-\" per plan"},
        {head + "60 1 2\n" + std::string(COMPARE_LINE_CHARS + 1, '1') + "\n", "line 6 is too long"},
        {head + "60 nan 2\n", "at age 60.00: plan 1's net worth is not a finite number"},
        {head + "60 1 -2e15\n", "at age 60.00: plan 2's net worth lies beyond 1e15 either side of 0"},
        {head + "60 1 2\n59 1 2\n", "age 59.00 does not follow age 60.00"},
        {head + "-1 1 2\n", "an age is not from 0 to 200"},
        {head + "60 1 -\n61 2 -\n", "plan 2 has a net worth at no age"},
        {head + rising, "it holds more than 500 ages"},
    };
    for (const auto& c : cases) {
        put(COMPARE_FILE_NAME, c.text);
        // Filled beforehand, so that a reader which cleared or partly filled its output before
        // failing would be caught by the row count below.
        CompareData d = two_plans();
        std::string error;
        EXPECT_FALSE(read_compare_file(COMPARE_FILE_NAME, d, error)) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
        EXPECT_EQ(d.rows.size(), 4u) << c.text;
    }
    CompareData d;
    std::string error;
    EXPECT_FALSE(read_compare_file("missing.tmp", d, error));
    // This reason is the system's own text for a file that is not there.
    EXPECT_EQ(error, "No such file or directory");
}

TEST_F(CompareFile, WritesNoUnfitData) {
    // A good file comes first, so each refused write below has something it could destroy. The
    // reason pointer is left out here, as it is optional.
    ASSERT_TRUE(write_compare_file(COMPARE_FILE_NAME, two_plans()));
    const std::string before = file_text(COMPARE_FILE_NAME);
    const struct {
        // Lambdas without captures convert to this plain function pointer. Each one spoils a fresh
        // copy, so a case carries a single fault. Setting the last age to 62, equal to the one
        // before, shows that ages must strictly rise, and a NaN age is refused with the range
        // message.
        void (*spoil)(CompareData&);
        std::string why;
    } cases[] = {
        {[](CompareData& d) { d.names.resize(1); }, "it holds 1 plans, not 2 to 4"},
        {[](CompareData& d) { d.names[1] = "two\nlines"; }, "the name of plan 2 holds a control character"},
        {[](CompareData& d) { d.rows.clear(); }, "it holds no ages"},
        {[](CompareData& d) { d.rows[2].worth.pop_back(); }, "at age 62.00: it holds 1 net worths for 2 plans"},
        {[](CompareData& d) { d.rows[1].worth[0] = std::numeric_limits<float>::infinity(); },
         "at age 61.00: plan 1's net worth is not a finite number"},
        {[](CompareData& d) { d.rows[3].age = 62; }, "age 62.00 does not follow age 62.00"},
        {[](CompareData& d) { d.rows[0].age = std::nanf(""); }, "an age is not from 0 to 200"},
    };
    for (const auto& c : cases) {
        CompareData d = two_plans();
        c.spoil(d);
        std::string why;
        EXPECT_FALSE(write_compare_file(COMPARE_FILE_NAME, d, &why));
        // The writer puts its own opening before the reason, whose wording matches the reader's
        // for the same fault.
        EXPECT_EQ(why, "the comparison is unfit: " + c.why);
        EXPECT_EQ(file_text(COMPARE_FILE_NAME), before);
    }
    // Only the file name is exchanged; the directory of the given path is kept.
    EXPECT_EQ(compare_file_beside("runs/plotinf.tmp"), "runs/plotcompare.tmp");
}

}  // namespace
}  // namespace qm
