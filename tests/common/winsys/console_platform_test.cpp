// Message boxes without a screen: one line each on standard error, begun by the name
// of the program that shows them.
#include <gtest/gtest.h>

#include "common/winsys/console_platform.h"
#include "common/winsys/message_line.h"

namespace qm::test {
namespace {

// Shows messages through an installed console platform and compares the captured standard error
// with the expected line, then joins shown messages into one line without a platform.
TEST(ConsolePlatform, EachMessageIsOneLineBegunByTheProgramsName) {
    struct Case {
        std::string program, text, caption;
        unsigned style;
        int answer;
        std::string line;
    };
    // A line feed in the text becomes a space, and an empty caption leaves out the brackets. With
    // nobody to ask, the answer holds back: IDNO to yes or no, IDCANCEL where there is a cancel
    // button, IDOK where OK is the sole button.
    const Case cases[] = {
        {"quillmor", "plan.ret is damaged: the rate of event 3 (\"Car\") is not a number.", "FILE ERROR",
         MB_OK | MB_ICONHAND, IDOK,
         "quillmor: plan.ret is damaged: the rate of event 3 (\"Car\") is not a number. (FILE ERROR)\n"},
        {"quillgrf", "Cannot open\nthe file", "", MB_OK, IDOK, "quillgrf: Cannot open the file\n"},
        {"quillmor", "plan.ret exits - Overwrite anyway?", "FILE WARNING", MB_YESNO | MB_ICONHAND, IDNO,
         "quillmor: plan.ret exits - Overwrite anyway? (FILE WARNING)\n"},
        {"quillmor", "Save changes to plan.ret?", "Quillmoor", MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL,
         "quillmor: Save changes to plan.ret? (Quillmoor)\n"},
    };
    for (const Case& c : cases) {
        ConsolePlatform console(c.program);
        // Declared after the console, so the guard is destroyed first and the installed pointer
        // does not outlive its object.
        const PlatformInstall install(&console);
        testing::internal::CaptureStderr();
        const int answer = platform().MessageBox(0, c.text, c.caption, c.style);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(answer, c.answer) << c.line;
        EXPECT_EQ(console.messages_shown(), 1);
    }
}

TEST(MessageLine, JoinsTheTextsEachBeforeItsCaptionOnOneLine) {
    EXPECT_EQ(message_line({}), "");
    const std::vector<ShownMessage> shown{{0, "Cannot open temporary\nprint file", "FILE ERROR", MB_OK},
                                          {0, "Cannot print file!", "Print Schedule", MB_OK}};
    // A semicolon and a space part the messages; no program name stands in front and no line feed
    // ends the line.
    EXPECT_EQ(message_line(shown),
              "Cannot open temporary print file (FILE ERROR); Cannot print file! (Print Schedule)");
}

}  // namespace
}  // namespace qm::test
