/*
 * Tests the text file that lists how the chance of success shifts when one assumption changes: a
 * base chance with its paths and seed, then one row per assumption with two chances and a label.
 * three_rows() supplies the good data, which is written and read back, spoiled for the writer, or
 * kept in memory while a broken file is refused. Texts and spoiled copies are matched with the
 * exact reason, so rewording a message means changing the tables here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plotdata/sensitivity_file.h"
#include "side_file_text.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

using test::file_text;
using test::put;

// A row is label, chance at minus, chance at plus. Either chance may be the larger, as in the
// first two rows, and they may be equal, as in the last; they just have to lie from 0 to 1.
SensitivityData three_rows() {
    SensitivityData d;
    d.base = 0.9002;
    d.paths = 10000;
    d.seed = 11;
    d.rows = {{"Tax rate +/-5 points", 0.95, 0.81},
              {"Account 'Brokerage' rate +/-1 point", 0.85, 0.94},
              {"Living five years longer", 0.8, 0.8}};
    return d;
}

class SensitivityFile : public ::testing::Test {
protected:
    test::TempWorkingDir dir;
};

TEST_F(SensitivityFile, WritesTheFormatAndReadsItBack) {
    std::string why;
    ASSERT_TRUE(write_sensitivity_file(SENSITIVITY_FILE_NAME, three_rows(), &why)) << why;
    // In the file the label comes last, after both chances, because it can hold blanks and so runs
    // to the end of the line.
    EXPECT_EQ(file_text(SENSITIVITY_FILE_NAME),
              "QUILLMOOR SENSITIVITY 1\n"
              "0.900200 10000 11\n"
              "0.950000 0.810000 Tax rate +/-5 points\n"
              "0.850000 0.940000 Account 'Brokerage' rate +/-1 point\n"
              "0.800000 0.800000 Living five years longer\n");
    SensitivityData back;
    std::string error;
    ASSERT_TRUE(read_sensitivity_file(SENSITIVITY_FILE_NAME, back, error)) << error;
    EXPECT_DOUBLE_EQ(back.base, 0.9002);
    EXPECT_EQ(back.paths, 10000);
    EXPECT_EQ(back.seed, 11u);
    ASSERT_EQ(back.rows.size(), 3u);
    EXPECT_EQ(back.rows[1].label, "Account 'Brokerage' rate +/-1 point");
    EXPECT_DOUBLE_EQ(back.rows[0].plus, 0.81);
    EXPECT_DOUBLE_EQ(back.rows[2].minus, 0.8);
}

TEST_F(SensitivityFile, ReadsLinesEndedTheWindowsWayAndALastLineWithoutEnd) {
    // The values lie at their limits: a base chance of 1, a single path, the largest 32-bit seed,
    // chances of 0 and 1, and a label of one character. The carriage return must not end up in
    // what is read.
    put(SENSITIVITY_FILE_NAME, "QUILLMOOR SENSITIVITY 1\r\n1 1 4294967295\r\n0 1 x");
    SensitivityData d;
    std::string error;
    ASSERT_TRUE(read_sensitivity_file(SENSITIVITY_FILE_NAME, d, error)) << error;
    EXPECT_EQ(d.seed, 4294967295u);
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.rows[0].label, "x");
}

TEST_F(SensitivityFile, RefusesABrokenFileWithItsReason) {
    const std::string head = "QUILLMOOR SENSITIVITY 1\n0.5 1000 11\n";
    const std::string row = "0.4 0.6 Inflation\n";
    std::string many;
    // The inclusive loop gives 201 rows, one over the limit of 200.
    for (int i = 0; i <= SENSITIVITY_MAX_ROWS; ++i) many += row;
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "it is empty"},
        {"QUILLMOOR SENSITIVITY\n0.5 1000 11\n" + row, "line 1 is not \"QUILLMOOR SENSITIVITY 1\""},
        {"QUILLMOOR SENSITIVITY 1\n", "it holds no base chance"},
        {"QUILLMOOR SENSITIVITY 1\n0.5 1000\n" + row, "line 2 is not the base chance, paths and seed"},
        {"QUILLMOOR SENSITIVITY 1\n0.5 1000 -1\n" + row, "line 2 is not the base chance, paths and seed"},
        {"QUILLMOOR SENSITIVITY 1\n1.5 1000 11\n" + row, "the base chance is not a share from 0 to 1"},
        {"QUILLMOOR SENSITIVITY 1\n0.5 0 11\n" + row, "the number of paths 0 is not from 1 to 10000000"},
        {head, "it holds no assumptions"},
        {head + "0.4 0.6\n", "line 3 is not two chances and a label"},
        {head + "0.4 0.6 \n", "line 3 is not two chances and a label"},
        {head + "0.4 x Inflation\n", "line 3 is not two chances and a label"},
        {head + "0.4 0.6  Inflation\n", "row 1: the label begins or ends with a blank"},
        {head + "0.4 0.6 Inflation \n", "row 1: the label begins or ends with a blank"},
        {head + "0.4 0.6 " + std::string(SENSITIVITY_LABEL_CHARS + 1, 'x') + "\n",
         "row 1: the label is longer than 80 characters"},
        {head + "0.4 0.6 a\tb\n", "row 1: the label holds a control character"},
        {head + row + std::string(SENSITIVITY_LINE_CHARS + 1, '1') + "\n", "line 4 is too long"},
        {head + row + "-0.1 0.6 Tax\n", "row 2: the chance at minus is not a share from 0 to 1"},
        {head + "0.4 nan Tax\n", "row 1: the chance at plus is not a share from 0 to 1"},
        {head + many, "it holds more than 200 assumptions"},
    };
    for (const auto& c : cases) {
        put(SENSITIVITY_FILE_NAME, c.text);
        // The rows put in here must still be there after the refusal, which the size check at the
        // end of the loop confirms.
        SensitivityData d = three_rows();
        std::string error;
        EXPECT_FALSE(read_sensitivity_file(SENSITIVITY_FILE_NAME, d, error)) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
        EXPECT_EQ(d.rows.size(), 3u) << c.text;
    }
}

TEST_F(SensitivityFile, WritesNoUnfitData) {
    ASSERT_TRUE(write_sensitivity_file(SENSITIVITY_FILE_NAME, three_rows()));
    // Kept to show that a refused write leaves the earlier file byte for byte as it was.
    const std::string before = file_text(SENSITIVITY_FILE_NAME);
    // A line break in a label would split its row over two lines, so it is refused as a control
    // character. The case with 1.01 spoils the second row and is reported as row 2.
    const struct {
        void (*spoil)(SensitivityData&);
        std::string why;
    } cases[] = {
        {[](SensitivityData& d) { d.base = std::nan(""); }, "the base chance is not a share from 0 to 1"},
        {[](SensitivityData& d) { d.paths = SENSITIVITY_MAX_PATHS + 1; },
         "the number of paths 10000001 is not from 1 to 10000000"},
        {[](SensitivityData& d) { d.rows.clear(); }, "it holds no assumptions"},
        {[](SensitivityData& d) { d.rows[2].label = "two\nlines"; }, "row 3: the label holds a control character"},
        {[](SensitivityData& d) { d.rows[1].plus = 1.01; }, "row 2: the chance at plus is not a share from 0 to 1"},
    };
    for (const auto& c : cases) {
        SensitivityData d = three_rows();
        c.spoil(d);
        std::string why;
        EXPECT_FALSE(write_sensitivity_file(SENSITIVITY_FILE_NAME, d, &why));
        // The writer puts its own prefix before the reason; the reader gives the same reasons
        // without it.
        EXPECT_EQ(why, "the sensitivity is unfit: " + c.why);
        EXPECT_EQ(file_text(SENSITIVITY_FILE_NAME), before);
    }
    // The directory runs/ is kept and the file name is exchanged.
    EXPECT_EQ(sensitivity_file_beside("runs/plotinf.tmp"), "runs/plotsensitivity.tmp");
}

}  // namespace
}  // namespace qm
