/*
 * Checks how the engine's lines reach their reader, through send_item and through the sink
 * objects. A line goes to the rows of a list in the fake dialog or to an open file, and the tests
 * compare those rows or the file's text afterwards. A list sink that follows a RunState drops
 * lines in silent years, and the tests call its renew after each change of the state.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "planner/engine/schedule_lines.h"

namespace qm::test {
namespace {

using ScheduleLines = EngineTest;

TEST_F(ScheduleLines, ListRowsGetTheirPositionsAndHeaderRequestsAreDropped) {
    for (int k = 0; k < 5; ++k) send_item(RUN_LIST, nullptr, dlg, SCHEDULE_LIST, "row");
    EXPECT_EQ(send_item(RUN_LIST, nullptr, dlg, SCHEDULE_LIST, HEADER_PLACE), 0);
    // The first five rows hold positions 0 to 4 and the dropped header took none, so this row
    // lands at 5.
    EXPECT_EQ(send_item(RUN_LIST, nullptr, dlg, SCHEDULE_LIST, "sixth"), 5);
    EXPECT_EQ(fake.rows(dlg, SCHEDULE_LIST).size(), 6u);
    // Unlike send_item, send_mo_item does add the header place as a row.
    send_mo_item(dlg, SCHEDULE_LIST, HEADER_PLACE);
    EXPECT_EQ(fake.rows(dlg, SCHEDULE_LIST).back(), HEADER_PLACE);
}

TEST_F(ScheduleLines, FileGetsTwoEmptyLinesBeforeTheHeaderPlace) {
    std::FILE* f = std::fopen("out.sch", "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(send_item(RUN_SCHEDULE, f, dlg, SCHEDULE_LIST, "first"), 0);
    send_item(RUN_PRINT, f, dlg, SCHEDULE_LIST, HEADER_PLACE);
    // Closing flushes the stream; without it the file read next could lack lines still buffered.
    std::fclose(f);
    EXPECT_EQ(read_lines("out.sch"), (std::vector<std::string>{"first", "", "", HEADER_PLACE}));
    EXPECT_TRUE(fake.rows(dlg, SCHEDULE_LIST).empty());
}

TEST_F(ScheduleLines, OnlyYearsBelowTheStartAgeOfAProjectingRunAreSilent) {
    RunState projecting;
    projecting.age = 0;
    projecting.age_start = 30;
    ListSink list(dlg);
    list.follow(&projecting);
    // Age 0 is below the start age of 30, but the run is not projecting yet, so the line is
    // listed.
    list.send("description before any run");
    projecting.projecting = true;
    projecting.age = 29;
    list.renew();  // as the run does at each change of its year
    list.send("silent year");
    projecting.age = 30;
    list.renew();
    list.send("start year");
    send_item(RUN_LIST, nullptr, dlg, SCHEDULE_LIST, "no run followed");
    EXPECT_EQ(fake.rows(dlg, SCHEDULE_LIST), (std::vector<std::string>{"description before any run", "start year", "no run followed"}));
}

// The marks are lines of their own, spelled as the page maker and the printer read them.
TEST_F(ScheduleLines, FileKeepsTheBoldMarksAndTheListDropsThem) {
    std::FILE* f = std::fopen("out.sch", "w");
    ASSERT_NE(f, nullptr);
    FileSink file(f);
    file.mark(BOLD_ON);
    file.send("bold");
    file.mark(BOLD_OFF);
    std::fclose(f);
    // Read as bytes, so that the line ends are compared too.
    std::ifstream in("out.sch", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "?BO\nbold\n?Bo\n");

    ListSink list(dlg);
    list.mark(BOLD_ON);
    list.send("row");
    EXPECT_EQ(fake.rows(dlg, SCHEDULE_LIST), std::vector<std::string>{"row"});
}

// Whether anyone reads decides whether a line's text is made at all.
TEST_F(ScheduleLines, LinesAreMadeOnlyForASinkThatReadsThemOutsideSilentYears) {
    int made = 0;
    // Counts its calls, so that made shows whether a sink asked for the text. The 0 that send
    // returns cannot show it, being also the position of a first row.
    auto make = [&made] {
        ++made;
        return std::string("line");
    };
    EXPECT_FALSE(ListSink(fake.make_dialog({})).wanted()) << "a dialog without the list";
    EXPECT_FALSE(ListSink(0).wanted());
    EXPECT_FALSE(FileSink().wanted());
    SilentSink silent;
    EXPECT_EQ(silent.send(make), 0);
    EXPECT_EQ(made, 0);

    ListSink list(dlg);
    RunState projecting;
    list.follow(&projecting);
    projecting.projecting = true;
    projecting.age_start = 30;
    projecting.age = 29;
    list.renew();
    list.send(make);
    EXPECT_EQ(made, 0) << "a silent year";
    projecting.age = 30;
    list.renew();
    EXPECT_EQ(list.send(make), 0);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(fake.rows(dlg, SCHEDULE_LIST), std::vector<std::string>{"line"});
}

}  // namespace
}  // namespace qm::test
