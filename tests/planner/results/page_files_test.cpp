/*
 * Checks how make_pages() splits the print file into numbered page files, and how PrintFileSink
 * begins that print file. The paging tests write PRINT_FILE line by line, run make_pages(), then
 * read the pages back and compare them with the input lines and header_block. Files go by relative
 * names in the working directory, so a second run within one test works among the first run's
 * files. Failures show up as a return of 0 or false and as message boxes recorded in ws.messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "planner/engine/schedule_marks.h"
#include "planner/model/state.h"
#include "planner/results/page_files.h"
#include "planner/services/open_plan.h"
#include "support/run_program.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// The block as it stands in a file: six lines, of which the bold marks at either end take no room
// on paper, leaving four that count.
const std::vector<std::string> header_block = {
    BOLD_ON,
    std::string(153, '-'),
    "Age     Investment        Tax-Free      Vazarument        Assets            Equity       Liabilities      Net "
    "Worth",
    "         Accounts          Accounts      Accounts        Accounts          Accounts",
    std::string(153, '-'),
    BOLD_OFF,
};

// A file that cannot be opened gives an empty list, so a missing page shows up as a failed
// comparison.
std::vector<std::string> lines_of(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Searching backwards from position 0 can match only at the start, so a lead further along still
// leaves the line counted.
bool counted(const std::string& line) { return line.rfind(SPECIAL_LEAD, 0) != 0; }

int counted_lines(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& l : lines) n += counted(l);
    return n;
}

// Tries every starting line. The bound adds to i rather than subtracting from size(), which is
// unsigned and would wrap for a file shorter than the block.
int header_blocks(const std::vector<std::string>& lines) {
    int n = 0;
    for (std::size_t i = 0; i + header_block.size() <= lines.size(); ++i)
        n += std::equal(header_block.begin(), header_block.end(), lines.begin() + static_cast<long>(i));
    return n;
}

class PageFiles : public CleanState {
protected:
    // Replaces any earlier print file; the stream closes on return, so the lines are on disk
    // before make_pages() reads them.
    void write_print_file(const std::vector<std::string>& lines) {
        std::ofstream out(PRINT_FILE);
        for (const std::string& l : lines) out << l << "\n";
    }
    static std::vector<std::string> ordinary(int n, const std::string& prefix = "line ") {
        std::vector<std::string> v;
        for (int i = 1; i <= n; ++i) v.push_back(prefix + std::to_string(i));
        return v;
    }
    std::vector<std::string> page(int n) const { return lines_of(page_file_name(n)); }

    TempWorkingDir dir;
    HeadlessPlatform ws;
};

TEST_F(PageFiles, HeaderBlockIsSixLinesOfWhichFourPrint) {
    std::FILE* f = std::fopen("block", "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(print_header(f), 4);
    std::fclose(f);
    EXPECT_EQ(lines_of("block"), header_block);
}

TEST_F(PageFiles, NinetyFourLinesFillOnePageAndTheNinetyFifthStartsTheNext) {
    // Page 1 gets no header block of its own, so it holds the 94 lines alone.
    write_print_file(ordinary(94));
    EXPECT_EQ(make_pages(), 1);
    EXPECT_EQ(page(1), ordinary(94));
    EXPECT_FALSE(fs::exists("page2"));

    write_print_file(ordinary(95));
    EXPECT_EQ(make_pages(), 2);
    EXPECT_EQ(page(1), ordinary(94));
    std::vector<std::string> second = header_block;
    second.push_back("line 95");
    EXPECT_EQ(page(2), second);
}

TEST_F(PageFiles, MarkerLinesNeverCountAndStayInThePages) {
    std::vector<std::string> lines;
    for (const std::string& l : ordinary(94)) {
        lines.push_back(BOLD_ON);
        lines.push_back(l);
        lines.push_back(BOLD_OFF);
    }
    write_print_file(lines);
    EXPECT_EQ(make_pages(), 1);
    EXPECT_EQ(page(1), lines);
    EXPECT_TRUE(ws.messages.empty());

    // The marks before the line that starts a page go with it, after the header block.
    lines.insert(lines.end(), {BOLD_ON, "bold line", BOLD_OFF});
    write_print_file(lines);
    ASSERT_EQ(make_pages(), 2);
    std::vector<std::string> second = header_block;
    second.insert(second.end(), {BOLD_OFF, BOLD_ON, "bold line", BOLD_OFF});
    EXPECT_EQ(page(2), second);
}

TEST_F(PageFiles, HeaderRequestAnywhereKeepsEveryPageWithinItsLength) {
    // A "??" at every place of a long file: no page holds more than 95 counted lines
    // besides one header block, and no line is lost or repeated.
    std::vector<int> places;
    for (int at = 0; at <= 300; at += 9) places.push_back(at);
    for (int at = 85; at <= 100; ++at) places.push_back(at);   // about the end of page 1
    for (int at = 170; at <= 190; ++at) places.push_back(at);  // and of page 2
    for (int at : places) {
        std::vector<std::string> lines = ordinary(300);
        lines.insert(lines.begin() + at, HEADER_PLACE);
        write_print_file(lines);
        const int pages = make_pages();
        ASSERT_GT(pages, 1) << at;
        std::vector<std::string> printed;
        for (int p = 1; p <= pages; ++p) {
            const std::vector<std::string> lines_of_page = page(p);
            // Only one block's four lines are forgiven. A page with two blocks has the second
            // charged against PAGE_LINES.
            EXPECT_LE(counted_lines(lines_of_page) - 4 * std::min(header_blocks(lines_of_page), 1), PAGE_LINES)
                << "page " << p << ", ?? at " << at;
            if (p > 1) {
                EXPECT_TRUE(std::equal(header_block.begin(), header_block.end(), lines_of_page.begin()))
                    << "page " << p << " begins with the header block";
            }
            // Neither marks nor header lines begin with "line ", so this gathers just the numbered
            // lines; comparing them in order exposes a lost, repeated or misplaced one.
            for (const std::string& l : lines_of_page)
                if (l.rfind("line ", 0) == 0) printed.push_back(l);
        }
        EXPECT_EQ(printed, ordinary(300)) << at;
    }
}

TEST_F(PageFiles, HeaderRequestTakesTheHeaderBlocksPlaceOnce) {
    std::vector<std::string> lines = ordinary(3);
    lines.insert(lines.begin() + 1, HEADER_PLACE);
    write_print_file(lines);
    ASSERT_EQ(make_pages(), 1);
    std::vector<std::string> expected = {"line 1"};
    expected.insert(expected.end(), header_block.begin(), header_block.end());
    expected.push_back("line 2");
    expected.push_back("line 3");
    EXPECT_EQ(page(1), expected);

    // Right below a page's own header block the request would only repeat it.
    lines = ordinary(95);
    // Index 94 is exactly the page break, where page 2 begins with its own block anyway.
    lines.insert(lines.begin() + 94, HEADER_PLACE);
    write_print_file(lines);
    ASSERT_EQ(make_pages(), 2);
    EXPECT_EQ(header_blocks(page(2)), 1);
}

TEST_F(PageFiles, LongLinesCountOnceAndStayWhole) {
    // With the long line this makes 94 counted lines, a full page; counting it as more than one
    // would spill onto page 2.
    std::vector<std::string> lines = ordinary(93);
    const std::string long_line(600, 'x');
    lines.push_back(long_line);
    write_print_file(lines);
    ASSERT_EQ(make_pages(), 1);
    EXPECT_EQ(page(1).back(), long_line);
}

TEST_F(PageFiles, FilesThatCannotBeOpenedAreNamed) {
    EXPECT_EQ(make_pages(), 0);
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, "./ptmpsch.dat");
    EXPECT_EQ(ws.messages[0].caption, "FILE OPEN ERROR");
    // The mask keeps the icon bits of the style and ignores the buttons.
    EXPECT_EQ(ws.messages[0].style & 0xF0, MB_ICONSTOP);

    // 200 lines need more than one page, so the run reaches page2 and fails there; the result is
    // 0, not the number of pages begun.
    write_print_file(ordinary(200));
    fs::create_directory("page2");  // no page file can be made under that name
    ws.messages.clear();
    EXPECT_EQ(make_pages(), 0);
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, "page2");
    EXPECT_EQ(ws.messages[0].caption, "FILE OPEN ERROR");
}

TEST_F(PageFiles, PrintFileBeginsWithTheScenarioDescription) {
    PrintFileSink print_file;
    ASSERT_TRUE(print_file.open(0, scenario));
    print_file.close(true);
    EXPECT_TRUE(print_file.written());
    const std::string text = read_file(PRINT_FILE);
    EXPECT_EQ(text.rfind(std::string(BOLD_ON) + "\nList Of Events\n", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("Schedule"), std::string::npos);
    EXPECT_TRUE(ws.messages.empty());

    // The file must go first, since a directory cannot be created under the name of an existing
    // file. The directory then makes open() fail.
    fs::remove(PRINT_FILE);
    fs::create_directory(PRINT_FILE);
    const HWND owner = ws.make_dialog({101});
    EXPECT_FALSE(print_file.open(owner, scenario));
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, "Cannot open temporary print file");
    EXPECT_EQ(ws.messages[0].caption, "FILE ERROR");
    EXPECT_EQ(ws.messages[0].owner, owner);
}

}  // namespace
}  // namespace qm::test
