// What both programs answer before any window or file: their version, their usage, and
// a window asked for where there is no display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/base/version.h"
#include "support/run_program.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

// No display of any kind: as on a server, or in a login without a desktop.
const std::vector<std::string> NO_DISPLAY = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};

TEST(Programs, AnswerVersionAndHelpWithoutAWindowOrAFileRead) {
    struct Case {
        const char* program;
        const char* option;
        const char* answer_begins;
    };
    const Case cases[] = {
        {"quillmor", "--version", nullptr}, {"quillgrf", "--version", nullptr},
        {"quillmor", "--help", "usage: quillmor"}, {"quillgrf", "--help", "usage: quillgrf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.option);
        // An empty directory: a plotter that went for its data would complain about plotinf.tmp.
        TempWorkingDir dir;
        const ProgramResult r = run_program(built_program(c.program), {c.option}, NO_DISPLAY);
        EXPECT_EQ(r.exit_status, 0);
        EXPECT_EQ(r.err, "");
        if (c.answer_begins)
            EXPECT_EQ(r.out.rfind(c.answer_begins, 0), 0u) << r.out;
        else
            EXPECT_EQ(r.out, version_line(c.program));
        EXPECT_TRUE(names_in(dir.path()).empty());
    }
}

TEST(Programs, AWindowWithoutADisplayIsRefusedInOneLine) {
    struct Case {
        const char* program;
        std::vector<std::string> args;
        const char* line;
    };
    const Case cases[] = {
        {"quillmor", {}, "quillmor: cannot open a window: no display (set DISPLAY, or use --schedule/--print/--chance/--compare)\n"},
        {"quillmor", {"plan.ret"},
         "quillmor: cannot open a window: no display (set DISPLAY, or use --schedule/--print/--chance/--compare)\n"},
        {"quillgrf", {}, "quillgrf: cannot open a window: no display (set DISPLAY, or use --export/--print)\n"},
        {"quillgrf", {"2"}, "quillgrf: cannot open a window: no display (set DISPLAY, or use --export/--print)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + (c.args.empty() ? std::string() : " " + c.args[0]));
        TempWorkingDir dir;
        for (const std::vector<std::string>& env : {NO_DISPLAY, {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"}}) {
            const ProgramResult r = run_program(built_program(c.program), c.args, env);
            EXPECT_EQ(r.exit_status, 2);
            EXPECT_EQ(r.err, c.line);
            EXPECT_EQ(r.out, "");
        }
        EXPECT_TRUE(names_in(dir.path()).empty()) << "finance.dat is written only by a window that was open";
    }
}

}  // namespace
}  // namespace qm::test
