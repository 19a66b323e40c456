// System services of the headless window system: message boxes, WinExec, WinHelp,
// posted messages and the loop, painting, mouse capture and cursors.
#include <gtest/gtest.h>

#include "common/draw/recording_canvas.h"
#include "common/winsys/headless_platform.h"
#include "common/winsys/ws_test_support.h"

namespace qm::test {
namespace {

// GoogleTest builds a new fixture object for each TEST_F, so recorded requests, window handles and
// log lines do not carry over from one test to the next.
class ServicesTest : public ::testing::Test {
protected:
    // The class name doubles as the log prefix, so a window made with "gone" logs lines such as
    // "gone:CLOSE". Showing the window also leaves a first paint pending, which the message loop
    // test sees as its last line.
    HWND main_window(const std::string& name = "main") {
        WindowTemplate t;
        t.class_name = name;
        const HWND h = ws.CreateWindow(t, log.proc(name));
        ws.ShowWindow(h, SW_SHOWNORMAL);
        return h;
    }
    HeadlessPlatform ws;
    MessageLog log;
};

TEST_F(ServicesTest, SaveDialogsAreRecordedAndAnsweredByTheirScripts) {
    const HWND main = main_window();
    // Scripts queue up and are used once, in the order they were registered: the first request
    // gets "/tmp" + "/" + "graph.png", the second gets the empty string that stands for a cancel,
    // and the third finds no script left.
    ws.on_save_file([](const SaveFileRequest& r) { return r.directory + "/" + r.name; });
    ws.on_save_file([](const SaveFileRequest&) { return std::string(); });
    const SaveFileRequest request{"Export Graph", "/tmp", "graph.png", {"PNG picture (*.png)", "CSV table (*.csv)"}};
    EXPECT_EQ(ws.GetSaveFileName(main, request), "/tmp/graph.png");
    EXPECT_EQ(ws.GetSaveFileName(main, request), "") << "the user cancelled";
    EXPECT_EQ(ws.GetSaveFileName(main, request), "") << "nobody answers: cancelled";
    // A request is recorded whatever its answer, so the unanswered third one is there too, at
    // index 2.
    ASSERT_EQ(ws.save_file_requests.size(), 3u);
    EXPECT_EQ(ws.save_file_requests[2].title, "Export Graph");
    EXPECT_EQ(ws.save_file_requests[2].filters, request.filters);
}

TEST_F(ServicesTest, MessageBoxesAreRecordedAndAnswered) {
    const HWND main = main_window();
    // One queued answer serves one box. With the queue empty, the box's style decides: MB_OK gives
    // IDOK, while MB_YESNO and MB_YESNOCANCEL give IDYES.
    ws.answers = {IDNO};
    EXPECT_EQ(ws.MessageBox(main, "Overwrite?", "FILE", MB_YESNO | MB_ICONEXCLAMATION), IDNO);
    EXPECT_EQ(ws.MessageBox(0, "Cannot print file!", "Print Schedule", MB_OK | MB_ICONSTOP), IDOK);
    EXPECT_EQ(ws.MessageBox(4242, "again?", "Q", MB_YESNO), IDYES);  // a window that is gone counts as none
    EXPECT_EQ(ws.MessageBox(main, "Save changes?", "Q", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
    ws.answers = {IDCANCEL};
    EXPECT_EQ(ws.MessageBox(main, "Save changes?", "Q", MB_YESNOCANCEL), IDCANCEL);
    ASSERT_EQ(ws.messages.size(), 5u);
    EXPECT_EQ(ws.messages[0].owner, main);
    EXPECT_EQ(ws.messages[0].style, MB_YESNO | MB_ICONEXCLAMATION);
    EXPECT_EQ(ws.messages[1].text, "Cannot print file!");
    EXPECT_EQ(ws.messages[1].caption, "Print Schedule");
    // The box was opened with MB_OK | MB_ICONSTOP. MB_OK adds no bits, so the recorded style
    // equals MB_ICONSTOP alone.
    EXPECT_EQ(ws.messages[1].style, MB_ICONSTOP);
    // The handle 4242 names no window, and the record holds 0 in its place rather than the handle
    // passed in.
    EXPECT_EQ(ws.messages[2].owner, 0);
}

TEST(CommandLine, SplitsWithoutAShell) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // Runs of spaces and tabs separate words, and double quotes keep a phrase together or make an
    // empty word. Everything a shell would act on stays literal: the fifth line yields six words,
    // with $( ), ;, |, backticks and single quotes untouched.
    const Case cases[] = {
        {"quillgrf.exe 2 ", {"quillgrf.exe", "2"}},
        {"quillgrf.exe plotinf.tmp 3 ", {"quillgrf.exe", "plotinf.tmp", "3"}},
        {"  a\tb  ", {"a", "b"}},
        {"x \"two words\" \"\"", {"x", "two words", ""}},
        {"x $(rm -rf ~);ls|cat `id` 'q'", {"x", "$(rm", "-rf", "~);ls|cat", "`id`", "'q'"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_command_line(c.line), c.words) << c.line;
}

TEST(CommandLine, FindsOnlyProgramsBesideTheRunningOne) {
    ProgramRequest r;
    // The first word loses its .exe suffix and is joined to the program directory. The remaining
    // words become arguments, and the trailing blank adds none.
    ASSERT_TRUE(make_program_request("quillgrf.exe plotinf.tmp 1 ", "/opt/qm/bin", "/home/u/plans", r));
    EXPECT_EQ(r.program, "/opt/qm/bin/quillgrf");
    EXPECT_EQ(r.arguments, (std::vector<std::string>{"plotinf.tmp", "1"}));
    EXPECT_EQ(r.working_directory, "/home/u/plans");
    // The suffix is matched without regard to case, but the rest of the name keeps its case:
    // QUILLGRF.EXE becomes /b/QUILLGRF.
    ASSERT_TRUE(make_program_request("QUILLGRF.EXE 4", "/b", "/w", r));
    EXPECT_EQ(r.program, "/b/QUILLGRF");
    ASSERT_TRUE(make_program_request("quillgrf", "/b", "/w", r));
    EXPECT_EQ(r.program, "/b/quillgrf");
    // A program must be a bare name. Blank lines, names with a slash, backslash or drive colon,
    // names made of dots, and a lone ".exe" that leaves nothing once the suffix is gone are turned
    // down.
    for (const char* refused :
         {"", "  ", "../quillgrf.exe 1", "/bin/sh -c x", "sub/quillgrf 1", "c:\\x.exe", "c:x.exe", ".exe", ". 1", ".."})
        EXPECT_FALSE(make_program_request(refused, "/b", "/w", r)) << refused;
    // An empty program directory is refused as well, even for a name that is otherwise acceptable.
    EXPECT_FALSE(make_program_request("quillgrf.exe 1", "", "/w", r));
}

TEST_F(ServicesTest, WinExecRecordsTheProgramAndItsArguments) {
    // WinExec follows the Windows convention: a result above 32 means the program started, and
    // smaller values are error codes.
    EXPECT_GT(ws.WinExec("quillgrf.exe 2 ", SW_SHOWNORMAL), 32);
    EXPECT_EQ(ws.WinExec("../evil.exe", SW_SHOWNORMAL), 2);
    // From here on a well-formed request reports 2 as if the start had failed. It is still
    // recorded, while "../evil.exe" was turned down before recording, so three calls leave two
    // entries.
    ws.start_result = 2;
    EXPECT_EQ(ws.WinExec("quillgrf.exe plotinf.tmp 1 ", SW_SHOWNORMAL), 2);
    ASSERT_EQ(ws.programs_started.size(), 2u);
    const ProgramRequest& r = ws.programs_started[0].request;
    EXPECT_EQ(r.program, running_program_dir() + "/quillgrf");
    EXPECT_EQ(r.arguments, std::vector<std::string>{"2"});
    EXPECT_EQ(r.working_directory, current_directory());
    // The command line is kept exactly as passed, trailing blank included, beside the words split
    // from it.
    EXPECT_EQ(r.command_line, "quillgrf.exe 2 ");
    EXPECT_EQ(ws.programs_started[0].show, SW_SHOWNORMAL);
}

TEST_F(ServicesTest, HelpRequestsAreRecordedAndPagesComeFromTheTable) {
    const HWND main = main_window();
    ws.WinHelp(main, "./finance.hlp", HELP_CONTEXT, 513);
    ws.WinHelp(main, "./finance.hlp", HELP_INDEX, 0);
    ASSERT_EQ(ws.help_requests.size(), 2u);
    EXPECT_EQ(ws.help_requests[0].owner, main);
    EXPECT_EQ(ws.help_requests[0].file, "./finance.hlp");
    EXPECT_EQ(ws.help_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(ws.help_requests[0].data, 513ul);
    // Without a table every request of a help file shows the page named like the file.
    EXPECT_EQ(ws.help_page(ws.help_requests[0]), "finance.html");
    // The default page drops the directory and swaps .hlp for .html. A name without that suffix,
    // such as "./help", simply gains .html.
    EXPECT_EQ(ws.help_page({0, "quillgraph.hlp", HELP_INDEX, 0}), "quillgraph.html");
    EXPECT_EQ(ws.help_page({0, "./help", HELP_INDEX, 0}), "help.html");
    // Once a table is set it decides the page in place of the file name, so the same recorded
    // request with data 513 now leads to topic513.html.
    ws.set_help_topics([](const HelpRequest& r) { return "topic" + std::to_string(r.data) + ".html"; });
    EXPECT_EQ(ws.help_page(ws.help_requests[0]), "topic513.html");
    ws.MessageBeep();
    ws.MessageBeep();
    EXPECT_EQ(ws.beeps, 2);
}

// F1 presses the HELP button of the window it is pressed in; a window without help, or
// whose HELP button cannot be pressed, passes it to the program's main window.
TEST_F(ServicesTest, HelpKeyGivesTheWindowsOwnHelpElseTheMainWindows) {
    constexpr int kContents = 104;
    constexpr int kHelp = 111;
    WindowTemplate t;
    t.class_name = "main";
    // help_command is the control or menu id that the help key sends as WM_COMMAND. The "account"
    // dialog below leaves it unset and so has no help of its own.
    t.help_command = kContents;
    const HWND main = ws.CreateWindow(t, log.proc("main"));
    ws.ShowWindow(main, SW_SHOWNORMAL);
    DialogTemplate with_help = dialog("mortgage", {control(kHelp, ControlKind::Button, "&HELP")});
    with_help.help_command = kHelp;
    const HWND mortgage = ws.CreateDialog(with_help, 0, log.proc("mortgage"));
    const HWND rate = ws.CreateDialog(dialog("account", {control(101, ControlKind::Button, "&OK")}), 0, log.proc("account"));
    for (HWND h : {mortgage, rate}) ws.ShowWindow(h, SW_SHOWNORMAL);

    EXPECT_TRUE(ws.help_key(mortgage));
    EXPECT_TRUE(log.has("mortgage:COMMAND,111,0"));
    EXPECT_TRUE(ws.help_key(rate));
    EXPECT_TRUE(ws.help_key(main));
    // One of the two lines was passed on from the account dialog, the other came from pressing the
    // key in the main window itself.
    EXPECT_EQ(log.count("main:COMMAND,104,0"), 2) << "the dialog without help and the main window give the contents";

    ws.EnableDlgItem(mortgage, kHelp, false);
    EXPECT_TRUE(ws.help_key(mortgage));
    EXPECT_EQ(log.count("main:COMMAND,104,0"), 3) << "a greyed HELP button is not pressed";
    ws.EnableWindow(rate, false);
    EXPECT_FALSE(ws.help_key(rate)) << "a disabled window takes no key";
}

TEST_F(ServicesTest, PostedMessagesWaitForTheLoopAndQuitEndsIt) {
    const HWND main = main_window();
    const HWND gone = main_window("gone");
    ws.PostMessage(main, WM_CLOSE, 0, 0);
    ws.PostMessage(gone, WM_CLOSE, 0, 0);
    ws.PostMessage(main, WM_COMMAND, 5, 0);
    // Destroying the window drops the close message already queued for it, so the loop below logs
    // nothing for "gone".
    ws.DestroyWindow(gone);
    // Creation, showing and destruction have logged lines of their own. Clearing them lets the
    // checks below compare the whole log.
    log.lines.clear();
    EXPECT_EQ(ws.SendMessage(main, WM_COMMAND, 9, 0), 0);  // at once
    EXPECT_EQ(log.lines, std::vector<std::string>{"main:COMMAND,9,0"});
    EXPECT_EQ(ws.MessageLoop(), -1);  // nothing posted a quit
    // Posted messages in order, then the paint the newly shown window asked for.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"main:COMMAND,9,0", "main:CLOSE", "main:COMMAND,5,0", "main:PAINT"}));

    ws.PostMessage(main, WM_COMMAND, 6, 0);
    // The command posted before the quit is still delivered. The loop then returns the quit code 3
    // and clears the quit flag, so a later loop would not end on an old request.
    ws.PostQuitMessage(3);
    EXPECT_EQ(ws.MessageLoop(), 3);
    EXPECT_TRUE(log.has("main:COMMAND,6,0"));
    EXPECT_FALSE(ws.quit_posted());
}

TEST_F(ServicesTest, PaintHandsTheCanvasOnlyWhilePainting) {
    RecordingCanvas canvas;
    ws.set_paint_canvas(&canvas);
    Canvas* seen = nullptr;
    WindowTemplate t;
    t.class_name = "Quillgraph";
    t.width = 600;
    t.height = 450;
    const HWND plot = ws.CreateWindow(t, [&](HWND h, unsigned msg, std::intptr_t, std::intptr_t) {
        // The procedure asks for the canvas through platform(), which here reaches the fixture's
        // platform. Inside WM_PAINT it gets the canvas set above; after the message the same call
        // gives nullptr.
        if (msg == WM_PAINT) seen = platform().PaintCanvas(h);
        return 0;
    });
    EXPECT_EQ(ws.GetClientRect(plot), (Rect{0, 0, 600, 450}));
    ws.ShowWindow(plot, SW_SHOWNORMAL);
    ws.UpdateWindow(plot);  // shown: asks for its first paint
    EXPECT_EQ(seen, &canvas);
    EXPECT_EQ(ws.PaintCanvas(plot), nullptr);
    // Resetting the pointer is what makes the next check meaningful, since a stale value would
    // look like a second paint.
    seen = nullptr;
    ws.UpdateWindow(plot);  // nothing to paint
    EXPECT_EQ(seen, nullptr);
    // Invalidating marks the window as needing paint, and the pump then delivers the WM_PAINT.
    ws.InvalidateRect(plot);
    ws.pump();
    EXPECT_EQ(seen, &canvas);
}

TEST_F(ServicesTest, CaptureCursorAndMouseMessages) {
    const HWND plot = main_window("plot");
    EXPECT_TRUE(ws.mouse(plot, WM_LBUTTONDOWN, 120, -3));
    EXPECT_TRUE(log.has("plot:LBUTTONDOWN,120,-3"));
    ws.SetCapture(plot);
    EXPECT_EQ(ws.GetCapture(), plot);
    ws.SetCursor(Cursor::Cross);
    EXPECT_EQ(ws.cursor(), Cursor::Cross);
    ws.ReleaseCapture();
    EXPECT_EQ(ws.GetCapture(), 0);
    ws.SetCapture(plot);
    // Destroying the window that holds the capture releases it, so no dead handle remains as the
    // capture owner.
    ws.DestroyWindow(plot);
    EXPECT_EQ(ws.GetCapture(), 0);
    EXPECT_FALSE(ws.mouse(plot, WM_MOUSEMOVE, 1, 1));
}

TEST(LParam, CarriesSignedPoints) {
    // The points reach both ends of the signed 16-bit range, -32768 and 32767, so a coordinate
    // read back as unsigned would fail. The first element spells out std::pair because the list's
    // type is deduced from it.
    for (const auto& [x, y] : {std::pair{0, 0}, {599, 449}, {-1, -32768}, {32767, 5}}) {
        EXPECT_EQ(lparam_x(point_lparam(x, y)), x);
        EXPECT_EQ(lparam_y(point_lparam(x, y)), y);
    }
}

}  // namespace
}  // namespace qm::test
