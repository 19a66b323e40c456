/*
 * Checks how command-line arguments become an ExportOptions and how those options then set the
 * shared plot state. The parser tests work on argument lists alone and look at the returned flag,
 * the filled struct and the error text. The ApplyExport tests go one step further: the parsed
 * options go to apply_export_options together with the graph number a data file would give, and
 * the outcome is read from plot. In those tests points() and accounts() have to fill plot before
 * apply() runs, because the account group and the pie index are checked against what it holds.
 */
#include <gtest/gtest.h>

#include "plot_fixture.h"
#include "plotter/export_options.h"

namespace qm::test {
namespace {

TEST(ExportOptions, ReadsEveryOption) {
    ExportOptions o;
    std::string error;
    // The extension picks the format whatever its case, so g.SVG gives Svg, while output keeps the
    // name as typed. The one argument that belongs to no option is the data file.
    ASSERT_TRUE(parse_export_options(
        {"--export", "g.SVG", "--type", "5", "--accounts", "1", "--line", "--pie", "7", "--size", "800x300", "run.tmp"},
        o, error))
        << error;
    EXPECT_EQ(o.output, "g.SVG");
    EXPECT_EQ(o.format, PictureFormat::Svg);
    EXPECT_EQ(o.type, 5);
    EXPECT_EQ(o.accounts, 1);
    EXPECT_EQ(o.line_on, 1);
    EXPECT_EQ(o.pie, 7);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 300);
    EXPECT_EQ(o.datafile, "run.tmp");
}

TEST(ExportOptions, DefaultsAreTheWindowsStart) {
    ExportOptions o;
    std::string error;
    ASSERT_TRUE(parse_export_options({"--export", "out/g.pdf"}, o, error)) << error;
    EXPECT_EQ(o.format, PictureFormat::Pdf);
    EXPECT_EQ(o.type, 0);
    EXPECT_EQ(o.accounts, -1);
    EXPECT_EQ(o.line_on, 0);
    EXPECT_EQ(o.pie, -1);
    EXPECT_EQ(o.width, 600);
    EXPECT_EQ(o.height, 450);
    EXPECT_EQ(o.datafile, "plotinf.tmp");
    ASSERT_TRUE(parse_export_options({"--line", "--bar", "--export", "g.png"}, o, error));
    EXPECT_EQ(o.line_on, 0);  // the last form asked for
}

TEST(ExportOptions, RefusesBadArguments) {
    // Less obvious refusals: in dir.png/graph the dot belongs to the directory, so the file has no
    // extension; type 0 is the default that means no type was asked for, so it cannot be given;
    // and --accounts contradicts a type other than the accounts graph.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--type", "2"},
        {"--export"},
        {"--export", "graph.jpg"},
        {"--export", "graph"},
        {"--export", "dir.png/graph"},
        {"--export", "g.png", "--type", "10"},
        {"--export", "g.png", "--type", "0"},
        {"--export", "g.png", "--type", "2x"},
        {"--export", "g.png", "--type"},
        {"--export", "g.png", "--accounts", "5"},
        {"--export", "g.png", "--accounts", "-1"},
        {"--export", "g.png", "--accounts", "0", "--type", "2"},
        {"--export", "g.png", "--pie", "100"},
        {"--export", "g.png", "--size", "600"},
        {"--export", "g.png", "--size", "0x450"},
        {"--export", "g.png", "--size", "600x99999"},
        {"--export", "g.png", "--size", "x450"},
        {"--export", "g.png", "--wide"},
        {"--export", "g.png", "a.tmp", "b.tmp"},
    };
    for (const auto& args : bad) {
        ExportOptions o;
        std::string error;
        std::string joined;
        for (const std::string& a : args) joined += a + " ";
        EXPECT_FALSE(parse_export_options(args, o, error)) << joined;
        EXPECT_FALSE(error.empty()) << joined;
        // An error has to stay on a single line, so a line break in the text counts as a failure.
        EXPECT_EQ(error.find('\n'), std::string::npos) << joined;
    }
}

TEST(ExportOptions, ExportIsAskedForByItsOption) {
    EXPECT_TRUE(wants_export({"data.tmp", "--export", "g.png"}));
    EXPECT_FALSE(wants_export({"plotinf.tmp", "2"}));
    EXPECT_FALSE(wants_export({}));
    EXPECT_TRUE(wants_print({"data.tmp", "--print"}));
    EXPECT_FALSE(wants_print({"--export", "g.png"}));
}

TEST(ExportOptions, PrintTakesTheGraphOptionsButNoPicture) {
    ExportOptions o;
    std::string error;
    ASSERT_TRUE(parse_export_options({"--print", "--type", "5", "--accounts", "1", "--line", "--pie", "3", "run.tmp"},
                                     o, error))
        << error;
    EXPECT_TRUE(o.print);
    EXPECT_EQ(o.output, "");
    EXPECT_EQ(o.type, 5);
    EXPECT_EQ(o.accounts, 1);
    EXPECT_EQ(o.line_on, 1);
    EXPECT_EQ(o.pie, 3);
    EXPECT_EQ(o.datafile, "run.tmp");
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--print", "--export", "g.png"}, {"--print", "--size", "100x100"}, {"--print", "a.tmp", "b.tmp"}}) {
        ExportOptions b;
        EXPECT_FALSE(parse_export_options(bad, b, error)) << bad[1];
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

class ApplyExport : public PlotFixture {
protected:
    bool apply(const std::vector<std::string>& args, int16_t file_type) {
        ExportOptions o;
        // EXPECT and not ASSERT, because ASSERT_TRUE returns without a value and does not compile
        // in a function returning bool.
        EXPECT_TRUE(parse_export_options(args, o, error)) << error;
        return apply_export_options(o, file_type, error);
    }
    std::string error;
};

TEST_F(ApplyExport, TypeComesFromTheFileUnlessAsked) {
    points(3);
    ASSERT_TRUE(apply({"--export", "g.png"}, 3));
    EXPECT_EQ(plot.plot_type, PLOT_INCOMING);
    EXPECT_EQ(plot.zoomtitle, "INCOMING");
    ASSERT_TRUE(apply({"--export", "g.png", "--type", "4", "--line"}, 3));
    EXPECT_EQ(plot.plot_type, PLOT_OUTGOING);
    EXPECT_EQ(plot.line_on, 1);
    ASSERT_TRUE(apply({"--export", "g.png"}, 9));  // a type the plotter does not draw
    EXPECT_EQ(plot.plot_type, PLOT_NET_WORTH);
}

TEST_F(ApplyExport, AccountGroupMustHoldAnAccount) {
    points(3);
    accounts({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"});
    // Groups hold ten accounts and count from 0, with end one past the last. Group 1 of 12
    // accounts is therefore 10 to 12, and group 2 would start at 20, past the last account.
    ASSERT_TRUE(apply({"--export", "g.png", "--accounts", "1"}, 1));
    EXPECT_EQ(plot.plot_type, PLOT_ACCOUNTS);
    EXPECT_EQ(plot.start, 10);
    EXPECT_EQ(plot.end, 12);
    ASSERT_TRUE(apply({"--export", "g.png", "--type", "5"}, 1));
    EXPECT_EQ(plot.start, 0);
    EXPECT_EQ(plot.end, 10);
    EXPECT_FALSE(apply({"--export", "g.png", "--accounts", "2"}, 1));
    EXPECT_NE(error.find("12 accounts"), std::string::npos) << error;
    accounts({});
    EXPECT_FALSE(apply({"--export", "g.png"}, 5));  // a type 5 file without accounts
}

TEST_F(ApplyExport, PieMustBeOfAPointRead) {
    points(3);
    // Points count from 0, so 2 is the last of three and 3 is refused. The graph the pie was taken
    // from is kept in zoomtmp and gives the title.
    ASSERT_TRUE(apply({"--export", "g.png", "--type", "2", "--pie", "2"}, 1));
    EXPECT_EQ(plot.plot_type, PLOT_PIE);
    EXPECT_EQ(plot.zoomtmp, PLOT_IN_OUT);
    EXPECT_EQ(plot.zoomindex, 2);
    EXPECT_EQ(plot.zoomtitle, "INCOMING / OUTGOING");
    EXPECT_FALSE(apply({"--export", "g.png", "--pie", "3"}, 1));
    EXPECT_NE(error.find("3 points"), std::string::npos) << error;
}

}  // namespace
}  // namespace qm::test
