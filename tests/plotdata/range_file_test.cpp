/*
 * Tests the text file that holds, for each age, five percentiles and the solvent share, below a
 * line with the number of paths, the seed and the chance of success. Data from three_ages() goes
 * out and comes back, broken texts are refused with an exact reason, and spoiled copies are turned
 * down by the writer. In both refusals the tests check that what was there before, in memory or on
 * disk, is still there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "plotdata/range_file.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

// A row is age, p10, p25, p50, p75, p90 and solvent. Ages must rise from row to row and the
// percentiles must not fall within a row, so a change here has to keep both or the write is
// refused.
RangeData three_ages() {
    RangeData d;
    d.paths = 1000;
    d.seed = 11;
    d.chance = 0.573;
    d.rows = {{65, -1500.25f, 0, 120000, 250000.5f, 400000, 1},
              {66, -2000, 10, 125000, 260000, 420000.125f, 0.9875f},
              {67, -2500, 20, 130000, 270000, 440000, 0.5f}};
    return d;
}

// Binary mode leaves line ends unchanged. A file that cannot be opened gives an empty string, not
// an error.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete when the reader opens it. Older content is replaced.
void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class RangeFile : public ::testing::Test {
protected:
    test::TempWorkingDir dir;
};

TEST_F(RangeFile, WritesTheFormatAndReadsItBack) {
    std::string why;
    ASSERT_TRUE(write_range_file(RANGE_FILE_NAME, three_ages(), &why)) << why;
    // Amounts get two decimals, the solvent share four and the chance six. 420000.125 lies midway
    // between two such amounts and is written as 420000.12.
    EXPECT_EQ(file_text(RANGE_FILE_NAME),
              "QUILLMOOR RANGE 1\n"
              "1000 11 0.573000\n"
              "65.00 -1500.25 0.00 120000.00 250000.50 400000.00 1.0000\n"
              "66.00 -2000.00 10.00 125000.00 260000.00 420000.12 0.9875\n"
              "67.00 -2500.00 20.00 130000.00 270000.00 440000.00 0.5000\n");

    RangeData back;
    std::string error;
    ASSERT_TRUE(read_range_file(RANGE_FILE_NAME, back, error)) << error;
    EXPECT_EQ(back.paths, 1000);
    EXPECT_EQ(back.seed, 11u);
    EXPECT_DOUBLE_EQ(back.chance, 0.573);
    ASSERT_EQ(back.rows.size(), 3u);
    EXPECT_EQ(back.rows[0].p10, -1500.25f);
    // Near 420000 floats lie 1/32 apart, so the text 420000.12 reads back as 420000.125, the
    // number that was written, and 420000.12f names that same float.
    EXPECT_EQ(back.rows[1].p90, 420000.12f);
    EXPECT_EQ(back.rows[1].solvent, 0.9875f);
    EXPECT_EQ(back.rows[2].age, 67.0f);
}

TEST_F(RangeFile, ReadsLinesEndedTheWindowsWayAndALastLineWithoutEnd) {
    // 4294967295 is the largest value of 32 unsigned bits, so the seed must not pass through a
    // signed 32-bit type on its way in. The chance of 1 is the upper end of its range.
    put(RANGE_FILE_NAME, "QUILLMOOR RANGE 1\r\n100 4294967295 1\r\n60 1 2 3 4 5 0.25");
    RangeData d;
    std::string error;
    ASSERT_TRUE(read_range_file(RANGE_FILE_NAME, d, error)) << error;
    EXPECT_EQ(d.seed, 4294967295u);
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.rows[0].solvent, 0.25f);
}

// Each broken file is refused whole, with the one reason that names its fault, and the
// data held before stays.
TEST_F(RangeFile, RefusesABrokenFileWithItsReason) {
    const std::string head = "QUILLMOOR RANGE 1\n1000 11 0.5\n";
    const std::string row = "60.00 1.00 2.00 3.00 4.00 5.00 1.0000\n";
    std::string many_rows;
    // Ages 0 to 200 make 201 rows, one above the limit. They are in order and well formed, so the
    // count is the reason given.
    for (int i = 0; i <= RANGE_MAX_ROWS; ++i) many_rows += std::to_string(i) + " 1 2 3 4 5 1\n";
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "it is empty"},
        {"QUILLMOOR RANGE 2\n1000 11 0.5\n" + row, "line 1 is not \"QUILLMOOR RANGE 1\""},
        {"QUILLMOOR RANGE 1", "it holds no ages"},
        {head, "it holds no ages"},
        {"QUILLMOOR RANGE 1\n1000 11\n" + row, "line 2 is not the paths, seed and chance"},
        {"QUILLMOOR RANGE 1\n1000 -11 0.5\n" + row, "line 2 is not the paths, seed and chance"},
        {"QUILLMOOR RANGE 1\n0 11 0.5\n" + row, "the number of paths 0 is not from 1 to 1000000"},
        {"QUILLMOOR RANGE 1\n1000 11 1.5\n" + row, "the chance of success is not a share from 0 to 1"},
        {head + "60 1 2 3 4 5\n", "line 3 is not an age with five percentiles and a share"},
        {head + "60 1 2 3 4 5 1 7\n", "line 3 is not an age with five percentiles and a share"},
        {head + "60 1 2 3 4 5x 1\n", "line 3 is not an age with five percentiles and a share"},
        {head + row + "\n", "line 4 is not an age with five percentiles and a share"},
        {head + row + std::string(RANGE_LINE_CHARS + 1, '1') + "\n", "line 4 is too long"},
        {head + "60 nan 2 3 4 5 1\n", "at age 60.00: p10 is not a finite number"},
        {head + "60 1 2 3 4 inf 1\n", "at age 60.00: p90 is not a finite number"},
        {head + "60 1 3 2 4 5 1\n", "at age 60.00: p50 is below p25"},
        {head + "60 1 2 3 4 3.99 1\n", "at age 60.00: p90 is below p75"},
        {head + "60 1 2 3 4 5 1.0001\n", "at age 60.00: solvent is not a share from 0 to 1"},
        {head + row + row, "age 60.00 does not follow age 60.00"},
        {head + many_rows, "it holds more than 200 ages"},
    };
    for (const auto& c : cases) {
        put(RANGE_FILE_NAME, c.text);
        // The three rows present before the read must survive it; a reader that filled d line by
        // line would leave fewer or other rows.
        RangeData d = three_ages();
        std::string error;
        EXPECT_FALSE(read_range_file(RANGE_FILE_NAME, d, error)) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
        EXPECT_EQ(d.rows.size(), 3u) << c.text;
    }
}

TEST_F(RangeFile, SaysWhyAFileCannotBeRead) {
    RangeData d;
    std::string error;
    EXPECT_FALSE(read_range_file("missing.tmp", d, error));
    // These are the system's own error texts, so the test depends on the platform's wording.
    EXPECT_EQ(error, "No such file or directory");
    // On Linux a directory can be opened for reading and fails at the first read, so an error at
    // that step must be reported too.
    std::filesystem::create_directory("folder");
    EXPECT_FALSE(read_range_file("folder", d, error));
    EXPECT_EQ(error, "Is a directory");
}

// The writer holds the data to the reader's rules, so that what it writes can be read;
// unfit data leaves the old file as it was.
TEST_F(RangeFile, WritesNoUnfitData) {
    ASSERT_TRUE(write_range_file(RANGE_FILE_NAME, three_ages()));
    // The bytes of a good file serve as the measure: a writer that emptied the file before
    // checking its data would fail the comparison in the loop.
    const std::string before = file_text(RANGE_FILE_NAME);
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        void (*spoil)(RangeData&);
        std::string why;
    } cases[] = {
        {[](RangeData& d) { d.rows.clear(); }, "the range is unfit: it holds no ages"},
        {[](RangeData& d) { d.paths = RANGE_MAX_PATHS + 1; }, "the range is unfit: the number of paths 1000001 is not from 1 to 1000000"},
        {[](RangeData& d) { d.chance = std::nan(""); }, "the range is unfit: the chance of success is not a share from 0 to 1"},
        {[](RangeData& d) { d.rows[1].age = 65; }, "the range is unfit: age 65.00 does not follow age 65.00"},
        {[](RangeData& d) { d.rows[2].p75 = 1e9f; }, "the range is unfit: at age 67.00: p90 is below p75"},
        {[](RangeData& d) { d.rows[0].solvent = -0.1f; }, "the range is unfit: at age 65.00: solvent is not a share from 0 to 1"},
    };
    for (const auto& c : cases) {
        RangeData d = three_ages();
        c.spoil(d);
        std::string why;
        EXPECT_FALSE(write_range_file(RANGE_FILE_NAME, d, &why));
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(file_text(RANGE_FILE_NAME), before);
    }
    // This case stands outside the table because a lambda using the local inf would have to
    // capture it, and a lambda with a capture does not convert to the function pointer spoil.
    RangeData d = three_ages();
    d.rows[0].p90 = inf;
    std::string why;
    EXPECT_FALSE(write_range_file(RANGE_FILE_NAME, d, &why));
    EXPECT_EQ(why, "the range is unfit: at age 65.00: p90 is not a finite number");
}

TEST_F(RangeFile, LiesBesideThePlotDataFile) {
    EXPECT_EQ(range_file_beside("plotinf.tmp"), "plotrange.tmp");
    EXPECT_EQ(range_file_beside("runs/a/plotinf.tmp"), "runs/a/plotrange.tmp");
    // The name of the plot data file plays no part; just its directory is taken over.
    EXPECT_EQ(range_file_beside("/tmp/x.tmp"), "/tmp/plotrange.tmp");
}

}  // namespace
}  // namespace qm
