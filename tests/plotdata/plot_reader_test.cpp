/*
 * Tests the reader of the plot data file, which fills a PlotData with titles, accounts and points
 * and a PlotSelection with the graph to show. Most tests describe a file with PlotFile, whose
 * values follow from point, account and column, and then check what was read against the same
 * formulas. The reader tries plotinf.tmp first and then the command line as a file name, and its
 * error messages arrive in the headless platform of the fixture. Both results live in the fixture
 * and outlast a read, which some tests rely on and others undo by resetting them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "plotdata/plot_reader.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

// A plot data file in the planner's formats. Point p holds, for account a, the amount
// 1000 (a + 1) + p + 0.25 and in column c the value 100 p + c + 0.5.
struct PlotFile {
    // The header values that a test may want to spoil are held as text, so a file can carry "not a
    // type" or "nan" where a number belongs.
    std::string type_line = "1";
    std::string title1 = "File: retire.ret";
    std::string title2 = "Date: 3/5/1";
    std::string title3 = "Time: 1:00:00 PM ";
    // The announced number of points is independent of points, the number really written, so that
    // the two can disagree.
    std::string announced = "55.00";
    std::vector<std::string> names = {"Checking", "Brokerage"};
    int points = 55;
    bool done = true;
    bool last_point_line = true;  // false: the file ends after the last point's amount lines

    // Point 2 of account 1 gives 2002.25. With fewer than 1000 points no two accounts share an
    // amount, so a shifted line shows up as a wrong value. The fraction .25 is exact in a float
    // and in two decimals, so the tests can compare with ==.
    static float amount(int p, int a) { return 1000.0f * (a + 1) + p + 0.25f; }
    // Point 2, column 3 gives 203.5; as there are 20 columns, fewer than 100, no two points share
    // a value.
    static float column(int p, int c) { return 100.0f * p + c + 0.5f; }

    // ASSERT_NE returns from the function it stands in, so write has to return void.
    void write(const std::string& path) const {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "%s\n%s\n%s\n%s\n%s\n%d\n", type_line.c_str(), title1.c_str(), title2.c_str(), title3.c_str(),
                     announced.c_str(), static_cast<int>(names.size()));
        for (const std::string& n : names) std::fprintf(f, "%s\n", n.c_str());
        for (int p = 0; p < points; ++p) {
            // The amounts come first, one per line, followed by a single line with the point's
            // columns. Without accounts a point is just that one line.
            for (std::size_t a = 0; a < names.size(); ++a) std::fprintf(f, "%.2f\n", amount(p, static_cast<int>(a)));
            // Leaving here cuts the last point in half: its amounts are in the file, its columns
            // are not.
            if (p == points - 1 && !last_point_line) break;
            // This call ends with a blank and no line end, so its 7 columns and the 13 of the next
            // call form one line of 20.
            std::fprintf(f, "%.2f %.2f %.2f %.2f %.2f %.2f %.2f ", column(p, 0), column(p, 1), column(p, 2),
                         column(p, 3), column(p, 4), column(p, 5), column(p, 6));
            std::fprintf(f, "%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", column(p, 7),
                         column(p, 8), column(p, 9), column(p, 10), column(p, 11), column(p, 12), column(p, 13),
                         column(p, 14), column(p, 15), column(p, 16), column(p, 17), column(p, 18), column(p, 19));
        }
        if (done) std::fputs("Done\n899\n", f);
        std::fclose(f);
    }
};

// Each test runs in a directory of its own, where plotinf.tmp is whatever the test writes.
class PlotReader : public ::testing::Test {
protected:
    // The file is written under the name that read_datafile tries first. pd and sel are not reset
    // here, so a second call within a test reads over the values of the first.
    int16_t read(const PlotFile& file, const std::string& command_line = "") {
        file.write(PLOT_FILE_NAME);
        return read_datafile(pd, sel, command_line);
    }

    // Every point read holds the values written, for the accounts kept.
    void expect_points(int count, int accounts) {
        // A failed ASSERT_EQ ends this helper at the first mismatch and prints the point and the
        // account or column, not a long run of follow-on errors.
        for (int p = 0; p < count; ++p) {
            for (int a = 0; a < accounts; ++a) ASSERT_EQ(pd.accountamt[p][a], PlotFile::amount(p, a)) << p << "/" << a;
            for (int c = 0; c < PLOT_COLUMNS; ++c) ASSERT_EQ(pd.data[p][c], PlotFile::column(p, c)) << p << "/" << c;
        }
    }

    test::TempWorkingDir dir;
    // The reader is not handed this object, yet its messages are found in it, so it has to exist
    // while a read runs.
    HeadlessPlatform fake;
    PlotData pd;
    PlotSelection sel;
};

TEST_F(PlotReader, ReadsARunOfFiftyFivePointsWithTwoAccounts) {
    ASSERT_EQ(read(PlotFile{}), 1);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(pd.plot_type_tmp, 1);
    // Titles and account names keep their line end in memory, and title3 keeps the blank before
    // it. An account slot that the file does not fill is an empty string.
    EXPECT_EQ(pd.title1, "File: retire.ret\n");
    EXPECT_EQ(pd.title2, "Date: 3/5/1\n");
    EXPECT_EQ(pd.title3, "Time: 1:00:00 PM \n");
    EXPECT_EQ(pd.no_of_points, 55.0f);
    EXPECT_EQ(pd.no_of_accounts, 2);
    EXPECT_EQ(pd.accountname[0], "Checking\n");
    EXPECT_EQ(pd.accountname[1], "Brokerage\n");
    EXPECT_EQ(pd.accountname[2], "");
    expect_points(55, 2);
    EXPECT_EQ(sel.plot_type, 1);
    EXPECT_EQ(sel.zoomtmp, 1);
    EXPECT_EQ(sel.zoomtitle, "NET WORTH");
}

// The points end at "Done" or at the end of the file, or by the announced count
// (compared as a float), and never go beyond what the reader holds.
TEST_F(PlotReader, PointCountComesFromTheFileAndStaysWithinCapacity) {
    struct Case {
        const char* what;
        const char* announced;
        int accounts;
        int written;
        bool done;
        bool last_point_line;
        int expected;
    };
    // With 60 announced and 40 written, "Done" stands where point 40 would begin, so 40 points
    // count. A point without its column line does not count, which gives 39. For 10.50, index 10
    // is still below the count, so points 0 to 10 make 11. No index is below nan or -3, so nothing
    // is read.
    const Case cases[] = {
        {"more announced than written", "60.00", 2, 40, true, true, 40},
        {"end of file before Done", "60.00", 2, 40, false, true, 40},
        {"end of file within a point", "60.00", 2, 40, false, false, 39},
        {"no accounts, Done at a point line", "10.00", 0, 4, true, true, 4},
        {"no accounts, end of file", "10.00", 0, 4, false, true, 4},
        {"fractional count rounds up", "10.50", 2, 12, true, true, 11},
        {"more than 100 points", "150.00", 2, 150, true, true, 100},
        {"more than 100 points, no accounts", "150.00", 0, 150, false, true, 100},
        {"zero", "0.00", 2, 3, true, true, 0},
        {"negative", "-3.00", 2, 3, true, true, 0},
        {"not a number", "nan", 2, 3, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlotFile file;
        file.announced = c.announced;
        // The default list has two names, so resizing to 2 changes nothing and resizing to 0
        // empties it.
        file.names.resize(c.accounts, "Savings");
        file.points = c.written;
        file.done = c.done;
        file.last_point_line = c.last_point_line;
        // Without the reset, values left by an earlier case could satisfy expect_points, because
        // the formulas give the same numbers for the same point and account.
        pd = PlotData{};
        ASSERT_EQ(read(file), 1);
        EXPECT_EQ(pd.no_of_points, static_cast<float>(c.expected));
        expect_points(c.expected, c.accounts);
    }
}

// The planner writes up to 49 accounts: every one is kept, with its amounts at every
// point; a file that names more is read past the rest without shifting the points.
TEST_F(PlotReader, KeepsEveryAccountThePlannerWritesAndReadsPastTheRest) {
    // 49 is the capacity exactly; 52 adds three names, and with them three amount lines at every
    // point. If those were not read past, they would be taken for the column line and
    // expect_points would fail.
    for (const int named : {49, 52}) {
        PlotFile file;
        file.names.clear();
        for (int a = 1; a <= named; ++a) file.names.push_back("Account " + std::to_string(a));
        file.points = 12;
        file.announced = "12.00";
        pd = PlotData{};
        ASSERT_EQ(read(file), 1);
        EXPECT_EQ(pd.no_of_accounts, 49) << named;
        EXPECT_EQ(pd.accountname[0], "Account 1\n");
        EXPECT_EQ(pd.accountname[20], "Account 21\n");
        EXPECT_EQ(pd.accountname[48], "Account 49\n");
        EXPECT_EQ(pd.no_of_points, 12.0f);
        expect_points(12, 49);
    }
}

TEST_F(PlotReader, CutsOverlongTitlesAndNamesWithoutShiftingTheLinesAfterThem) {
    // A title holds 58 characters and its line end: 58 fit whole, while "File: " with 80 more
    // keeps 6 + 52. Names hold 28 and the line end, so 40 are cut to 28 and exactly 28 stay. The
    // rest of a long line has to be skipped, or it would be read as the next title or name.
    const std::string fits58(58, 't');
    PlotFile file;
    file.title1 = "File: " + std::string(80, 'x');
    file.title2 = fits58;
    file.names = {std::string(40, 'n'), std::string(28, 'm'), "Short"};
    ASSERT_EQ(read(file), 1);
    EXPECT_EQ(pd.title1, "File: " + std::string(52, 'x') + "\n");
    EXPECT_EQ(pd.title2, fits58 + "\n");
    EXPECT_EQ(pd.title3, "Time: 1:00:00 PM \n");
    EXPECT_EQ(pd.accountname[0], std::string(28, 'n') + "\n");
    EXPECT_EQ(pd.accountname[1], std::string(28, 'm') + "\n");
    EXPECT_EQ(pd.accountname[2], "Short\n");
    EXPECT_EQ(pd.no_of_points, 55.0f);
    expect_points(55, 3);
}

TEST_F(PlotReader, CommandLineDigitOneToFourChoosesTheGraph) {
    struct Case {
        const char* command_line;
        const char* type_line;
        int16_t expected_type;
        const char* expected_title;
    };
    // A leading digit from 1 to 4 wins over the type line, even over one that is no number. After
    // a file name, as in "plotinf.tmp 2 ", it has no effect and the file's 4 stands. 7 and 5 are
    // out of range, so the file decides; type 9 is accepted but has no title, so the old one
    // stays.
    const Case cases[] = {
        {"3 ", "1", 3, "INCOMING"},
        {"plotinf.tmp 2 ", "4", 4, "OUTGOING"},
        {"7", "2", 2, "INCOMING / OUTGOING"},
        {"", "5", 5, "TAXES"},
        {"5", "9", 9, "kept"},
        {"1", "not a type", 1, "NET WORTH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command_line);
        PlotFile file;
        file.type_line = c.type_line;
        sel.zoomtitle = "kept";
        ASSERT_EQ(read(file, c.command_line), 1);
        EXPECT_EQ(sel.plot_type, c.expected_type);
        EXPECT_EQ(sel.zoomtmp, c.expected_type);
        EXPECT_EQ(sel.zoomtitle, c.expected_title);
    }
}

TEST_F(PlotReader, AFailedParseLeavesTheValueAndAReadClearsOnlyTheTexts) {
    // This first read fills pd, so that the second has earlier values to keep or clear.
    ASSERT_EQ(read(PlotFile{}), 1);
    std::FILE* f = std::fopen(PLOT_FILE_NAME, "w");
    ASSERT_NE(f, nullptr);
    std::fputs("x\nT1\nT2\nT3\n2.00\n1\nOnly\n", f);
    std::fputs("7.50\n1.25 oops 3\n", f);  // point 0: column 1 is no number, so 1 to 19 keep theirs
    std::fputs("junk\n", f);               // point 1: its amount is no number; then the file ends
    std::fclose(f);
    ASSERT_EQ(read_datafile(pd, sel, ""), 1);
    EXPECT_EQ(pd.plot_type_tmp, 1);
    EXPECT_EQ(pd.no_of_accounts, 1);
    EXPECT_EQ(pd.accountname[0], "Only\n");
    EXPECT_EQ(pd.accountname[1], "");
    EXPECT_EQ(pd.no_of_points, 1.0f);
    EXPECT_EQ(pd.accountamt[0][0], 7.5f);
    EXPECT_EQ(pd.data[0][0], 1.25f);
    // Parsing stops at "oops", so the 3 after it is not stored either and column 1 keeps 1.5 from
    // the first read.
    EXPECT_EQ(pd.data[0][1], PlotFile::column(0, 1));
    // "junk" leaves 1001.25 in place. The file ends before this point's column line, so the point
    // is not counted although 2 were announced.
    EXPECT_EQ(pd.accountamt[1][0], PlotFile::amount(1, 0));
    EXPECT_EQ(pd.accountamt[1][1], PlotFile::amount(1, 1));
}

TEST_F(PlotReader, TriesThreeNamesAndSaysWhichFailed) {
    pd.title1 = "held";
    ASSERT_EQ(read_datafile(pd, sel, "nosuch.dat 3 "), 0);
    ASSERT_EQ(fake.messages.size(), 3u);
    // The command line is tried whole as a file name, digit and trailing blank included, and it is
    // tried twice.
    const char* texts[] = {"plotinf.tmp", "nosuch.dat 3 ", "nosuch.dat 3 "};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(fake.messages[k].text, texts[k]);
        EXPECT_EQ(fake.messages[k].caption, "FILE OPEN ERROR");
        EXPECT_TRUE(fake.messages[k].style & MB_ICONHAND);
    }
    // When no file opens, the data held before is untouched.
    EXPECT_EQ(pd.title1, "held");
}

TEST_F(PlotReader, FallsBackToTheCommandLineAsAFileName) {
    PlotFile file;
    file.type_line = "4";
    file.write("other.dat");
    ASSERT_EQ(read_datafile(pd, sel, "other.dat"), 1);
    ASSERT_EQ(fake.messages.size(), 1u);
    // The missing first name is still reported although the second one succeeds. The command line
    // starts with no digit, so the type 4 comes from the file.
    EXPECT_EQ(fake.messages[0].text, "plotinf.tmp");
    EXPECT_EQ(sel.plot_type, 4);
    EXPECT_EQ(pd.no_of_points, 55.0f);
}

// A FIFO without a writer held the plotter at its start, a link to /dev/zero fed it
// without end: only a regular file is read, and the next name is tried as for a missing one.
TEST_F(PlotReader, WhatIsNoRegularFileIsSaidAndTheNextNameTried) {
    // Mode 0600 lets the owner read the FIFO, so permissions are not what turns it away.
    ASSERT_EQ(mkfifo(PLOT_FILE_NAME, 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", "zero.tmp"), 0);
    PlotFile{}.write("run.tmp");
    ASSERT_EQ(read_datafile(pd, sel, "run.tmp"), 1);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "plotinf.tmp is not a regular file");
    EXPECT_EQ(fake.messages[0].caption, "FILE OPEN ERROR");
    EXPECT_EQ(pd.no_of_points, 55.0f);
    // read_plot_file takes one name and tries no other, so the refusal shows directly as 0.
    EXPECT_EQ(read_plot_file("zero.tmp", pd, sel), 0);
    EXPECT_EQ(read_plot_file(PLOT_FILE_NAME, pd, sel), 0);
}

}  // namespace
}  // namespace qm
