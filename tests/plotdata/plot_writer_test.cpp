/*
 * Tests the functions that write the plot data file piece by piece: titles, counts, account names,
 * then for each point the amounts, balances and flows, and last the end marker. The caller must
 * keep that order, since the lines carry no labels for the reader to go by. The file is finished
 * and then committed before a test looks at it, once byte by byte and once through read_datafile.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "plotdata/plot_reader.h"
#include "plotdata/plot_writer.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

class PlotWriter : public ::testing::Test {
protected:
    test::TempWorkingDir dir;

    // Binary mode keeps the bytes as they are, so a comparison also covers the line ends. A file
    // that cannot be opened gives an empty string.
    std::string written() {
        std::ifstream in(PLOT_FILE_NAME, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(PlotWriter, WritesHeaderPointsAndEndMarker) {
    const auto file = open_plot_file(PLOT_FILE_NAME);
    ASSERT_NE(file, nullptr);
    std::FILE* f = file->stream();
    write_plot_titles(f, 3, "retire.ret", "3/5/1", "1:00:00 PM ");
    write_plot_counts(f, 55, 1);
    write_plot_account_name(f, "Checking");
    write_plot_account_amount(f, 1234.5f);
    // Each column holds its own position in the line, so the names must stand for those.
    PlotPoint p{};
    // Age and net worth are the two exceptions: they hold 30 and -6.25 at positions 0 and 6, the
    // latter to cover a negative amount.
    p[COL_AGE] = 30;
    p[COL_I_SAVINGS] = 1;
    p[COL_TF_SAVINGS] = 2;
    p[COL_RETIREMENT] = 3;
    p[COL_ASSET_ACCOUNTS] = 4;
    p[COL_EQUITY] = 5;
    p[COL_NET_WORTH] = -6.25f;
    // The flow columns are still 0 at this call, so a balance call that wrote one of them would
    // show as 0.00 in the expected line.
    write_plot_balances(f, p);
    p[COL_TOTAL_INCOMING] = 7;
    p[COL_DEPOSITS] = 8;
    p[COL_TAXABLE_INCOME] = 9;
    p[COL_NON_TAXABLE_INCOME] = 10;
    p[COL_TOTAL_OUTGOING] = 11;
    p[COL_WITHDRAWALS] = 12;
    p[COL_TAXES_PAID] = 13;
    p[COL_INTEREST_PAID] = 14;
    p[COL_PENALTIES_PAID] = 15;
    p[COL_LOANS] = 16;
    p[COL_EQUITY_SOLD] = 17;
    p[COL_ASSETS_SOLD] = 18;
    p[COL_OTHER_LOAN_MORTGAGE] = 19;
    write_plot_flows(f, p);
    ASSERT_TRUE(finish_plot_file(*file));
    ASSERT_TRUE(file->commit());
    EXPECT_EQ(written(),
              "3\nFile: retire.ret\nDate: 3/5/1\nTime: 1:00:00 PM \n55.00\n1\nChecking\n1234.50\n"
              "30.00 1.00 2.00 3.00 4.00 5.00 -6.25 7.00 8.00 9.00 10.00 11.00 12.00 13.00 14.00 15.00 16.00 17.00 "
              "18.00 19.00\nDone\n899\n");
}

TEST_F(PlotWriter, CutsTextsToWhatTheReaderHolds) {
    const std::string long_file(80, 'f');
    const std::string long_name(29, 'n');
    const auto file = open_plot_file(PLOT_FILE_NAME);
    ASSERT_NE(file, nullptr);
    std::FILE* f = file->stream();
    write_plot_titles(f, 1, long_file, "3/5/1", "1:00:00 PM ");
    write_plot_counts(f, 1, 2);
    write_plot_account_name(f, long_name);
    // The name must end at its line break. Otherwise "lines" would stand on a line of its own,
    // where the reader expects the first amount.
    write_plot_account_name(f, "Two\nlines");
    write_plot_account_amount(f, 1);
    write_plot_account_amount(f, 2);
    write_plot_balances(f, {});
    write_plot_flows(f, {});
    ASSERT_TRUE(finish_plot_file(*file));
    ASSERT_TRUE(file->commit());

    const std::string text = written();
    // "File: " counts towards the 58 characters of a title, which leaves 52 for the name.
    EXPECT_NE(text.find("\nFile: " + std::string(52, 'f') + "\n"), std::string::npos);
    // Finding 1.00 right after "Two" proves that no rest of either name got in between.
    EXPECT_NE(text.find("\n" + std::string(28, 'n') + "\nTwo\n1.00\n"), std::string::npos);

    PlotData pd;
    PlotSelection sel;
    ASSERT_EQ(read_datafile(pd, sel, ""), 1);
    EXPECT_EQ(pd.title1, "File: " + std::string(52, 'f') + "\n");
    EXPECT_EQ(pd.accountname[0], std::string(28, 'n') + "\n");
    EXPECT_EQ(pd.accountname[1], "Two\n");
    EXPECT_EQ(pd.no_of_points, 1);
    EXPECT_EQ(pd.accountamt[0][1], 2);
}

// A missing directory is reported at opening, as a null pointer, before anything is written.
TEST_F(PlotWriter, UnwritablePlaceGivesNoFile) { EXPECT_EQ(open_plot_file("no-such-dir/plotinf.tmp"), nullptr); }

}  // namespace
}  // namespace qm
