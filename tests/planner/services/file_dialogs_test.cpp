/*
 * Checks the dialogs that ask for a file to open or save, and the wildcard match behind their
 * list. open() registers a script for the dialog and then calls the open or save function; the
 * script types, selects and presses while the dialog is up, and the returned code, path and name
 * are compared afterwards. Browsing really changes the working directory of the process, so
 * several tests also check that it is back at the start once the call returns. Beeps and messages
 * add up in ws over repeated calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "planner/services/file_dialogs.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

constexpr int NAME = 16;
constexpr int PATH = 17;
constexpr int FILES = 18;

// The pattern has to cover the whole name, case counts, a star may stand for nothing, and brackets
// are ordinary characters. "*a*a" on "banana" needs a second try: ending at the a in "bana" leaves
// "na" over, so the last star has to grow to "nan".
TEST(MatchesPattern, StarAndQuestionMarkOnly) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.ret", "plan.ret", true},
        {"*.ret", "plan.ret.bak", false},
        {"*.ret", ".ret", true},
        {"?.ret", "a.ret", true},
        {"?.ret", "ab.ret", false},
        {"a*b*c", "aXXbYc", true},
        {"a*b*c", "aXXbYcd", false},
        {"*", "", true},
        {"", "a", false},
        {"[x]", "[x]", true},
        {"[x]", "x", false},
        {"*a*a", "banana", true},
        {"PLAN.RET", "plan.ret", false},
    };
    for (const auto& c : cases) EXPECT_EQ(matches_pattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

class FileDialogs : public test::CleanState {
protected:
    // Declared before ws, so the directory is set up first and outlives the platform.
    test::TempWorkingDir dir;
    HeadlessPlatform ws;
    std::string start;  // the working directory as the system reports it

    // The files cover a default extension, another one, none at all and a leading dot. Sub has to
    // exist before files are put in it, because an ofstream creates no directories and its failure
    // would go unnoticed here.
    void SetUp() override {
        start = fs::current_path().string();
        touch("plan.ret");
        touch("b.txt");
        touch("notes");
        touch(".hidden.ret");
        fs::create_directory("Sub");
        touch("Sub/c.ret");
        touch("Sub/d.txt");
    }

    static void touch(const std::string& path) { std::ofstream(path) << "x"; }

    // The starting values are markers: a cancelled dialog has to leave path and name as they were,
    // while -1 shows a code that was never set.
    struct Outcome {
        int16_t code = -1;
        std::string path = "kept path";
        std::string name = "kept name";
    };

    Outcome open(bool save, const std::string& spec, HeadlessPlatform::Script script) {
        // Registered before the call, because the dialog functions return only when the dialog is
        // over and the script is what answers it.
        ws.on_dialog("openfile", std::move(script));
        Outcome o;
        o.code = save ? DoSaveOpenDlg(0, spec, ".ret", DDL_ALL, o.path, o.name)
                      : DoFileOpenDlg(0, spec, ".ret", DDL_ALL, o.path, o.name);
        return o;
    }

    // Types a name and presses OK.
    static void enter(HeadlessPlatform& p, HWND h, const std::string& typed) {
        p.type_text(h, NAME, typed);
        p.press(h, IDOK);
    }
};

// The pattern filters files but not directories, which follow the files in brackets. "*" leaves
// out names that start with a dot; ".*" asks for them.
TEST_F(FileDialogs, PatternRefiltersTheListWithoutClosing) {
    const Outcome o = open(false, "./*", [this](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.rows(h, FILES), (Rows{"b.txt", "notes", "plan.ret", "[..]", "[Sub]"}));
        EXPECT_EQ(p.text(h, NAME), "*");
        EXPECT_EQ(p.text(h, PATH), start);
        enter(p, h, "*.ret");
        EXPECT_FALSE(p.ended(h));
        EXPECT_EQ(p.rows(h, FILES), (Rows{"plan.ret", "[..]", "[Sub]"}));
        EXPECT_EQ(p.text(h, NAME), "*.ret");
        enter(p, h, ".*");
        EXPECT_EQ(p.rows(h, FILES), (Rows{".hidden.ret", "[..]", "[Sub]"}));
        // A pattern in a directory that does not exist beeps and changes nothing.
        enter(p, h, "nodir/*.ret");
        EXPECT_EQ(p.beeps, 1);
        EXPECT_EQ(p.rows(h, FILES), (Rows{".hidden.ret", "[..]", "[Sub]"}));
        EXPECT_EQ(fs::current_path().string(), start);
        p.press(h, IDCANCEL);
    });
    EXPECT_EQ(o.code, 0);
}

TEST_F(FileDialogs, SubdirectoryNameMovesIntoItKeepingThePattern) {
    const Outcome o = open(false, "./*.ret", [this](HeadlessPlatform& p, HWND h) {
        enter(p, h, "Sub");
        EXPECT_FALSE(p.ended(h));
        EXPECT_EQ(p.rows(h, FILES), (Rows{"c.ret", "[..]"}));
        EXPECT_EQ(p.text(h, NAME), "*.ret");
        EXPECT_EQ(p.text(h, PATH), start + "/Sub");
        EXPECT_EQ(fs::current_path().string(), start + "/Sub");
        enter(p, h, "c");
    });
    EXPECT_EQ(o.code, 1);
    // The path is given relative to the directory the dialog started in, with a closing slash, so
    // it still holds after the working directory has been put back.
    EXPECT_EQ(o.path, "./Sub/");
    EXPECT_EQ(o.name, "c.ret");
    EXPECT_EQ(fs::current_path().string(), start);
}

TEST_F(FileDialogs, ListRowsShowAndEnterDirectories) {
    const Outcome o = open(false, "./*.ret", [](HeadlessPlatform& p, HWND h) {
        // A failed ASSERT in a script leaves just the script, not the test; the checks after
        // open() still run.
        ASSERT_EQ(p.rows(h, FILES), (Rows{"plan.ret", "[..]", "[Sub]"}));
        p.select_row(h, FILES, 2);
        // Selecting only fills the name field: a directory is shown with the current pattern
        // behind it. The double click is what enters it, and the rows change with it, so "[..]" is
        // row 1 inside Sub.
        EXPECT_EQ(p.text(h, NAME), "Sub/*.ret");
        p.select_row(h, FILES, 0);
        EXPECT_EQ(p.text(h, NAME), "plan.ret");
        p.double_click_row(h, FILES, 2);
        EXPECT_EQ(p.rows(h, FILES), (Rows{"c.ret", "[..]"}));
        EXPECT_EQ(p.text(h, NAME), "*.ret");
        p.double_click_row(h, FILES, 1);  // back up
        EXPECT_EQ(p.rows(h, FILES), (Rows{"plan.ret", "[..]", "[Sub]"}));
        p.double_click_row(h, FILES, 0);  // a file: as OK
    });
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.path, "./");
    EXPECT_EQ(o.name, "plan.ret");
}

TEST_F(FileDialogs, OkFollowsWhetherTheNameHasText) {
    open(false, "./*.ret", [](HeadlessPlatform& p, HWND h) {
        EXPECT_TRUE(p.enabled(h, IDOK));
        p.type_text(h, NAME, "");
        EXPECT_FALSE(p.enabled(h, IDOK));
        EXPECT_FALSE(p.press(h, IDOK));
        p.type_text(h, NAME, "p");
        EXPECT_TRUE(p.enabled(h, IDOK));
        p.press(h, IDCANCEL);
    });
}

struct NameCase {
    const char* typed;
    int16_t code;  // 0: beeped and stayed open
    const char* path;
    const char* name;
};

// The name is tried as typed before the extension is added: "notes" opens as it is, "plan" becomes
// plan.ret. A detour such as "Sub/../plan" is reduced to "./".
TEST_F(FileDialogs, OpenFindsTheNameWithOrWithoutTheDefaultExtension) {
    const NameCase cases[] = {
        {"plan", 1, "./", "plan.ret"},        {"plan.ret", 1, "./", "plan.ret"},
        {"notes", 1, "./", "notes"},          {"nothing", 0, "", ""},
        {"Sub/c", 1, "./Sub/", "c.ret"},      {"nodir/c", 0, "", ""},
        {"Sub/../plan", 1, "./", "plan.ret"},
    };
    for (const auto& c : cases) {
        const int beeps = ws.beeps;
        const Outcome o = open(false, "./*.ret", [&c](HeadlessPlatform& p, HWND h) {
            enter(p, h, c.typed);
            // A refused name leaves the dialog open, so it is cancelled to end the call; that
            // gives the code 0 of the table.
            if (!p.ended(h)) p.press(h, IDCANCEL);
        });
        EXPECT_EQ(o.code, c.code) << c.typed;
        EXPECT_EQ(ws.beeps - beeps, c.code ? 0 : 1) << c.typed;
        if (c.code) {
            EXPECT_EQ(o.path, c.path) << c.typed;
            EXPECT_EQ(o.name, c.name) << c.typed;
        } else {
            EXPECT_EQ(o.path, "kept path") << c.typed;
        }
        EXPECT_EQ(fs::current_path().string(), start);
    }
}

// An existing "notes" keeps its name, while "new" becomes new.ret. "new.txt" has an extension
// already and gets no second one.
TEST_F(FileDialogs, SaveAddsTheDefaultExtensionOnlyToNewNamesWithoutOne) {
    const NameCase cases[] = {
        {"new", 1, "./", "new.ret"},   {"new.txt", 1, "./", "new.txt"},     {"notes", 1, "./", "notes"},
        {"plan", 1, "./", "plan.ret"}, {"Sub/new", 1, "./Sub/", "new.ret"},
    };
    for (const auto& c : cases) {
        const Outcome o = open(true, "./*.ret", [&c](HeadlessPlatform& p, HWND h) { enter(p, h, c.typed); });
        EXPECT_EQ(o.code, c.code) << c.typed;
        EXPECT_EQ(o.path, c.path) << c.typed;
        EXPECT_EQ(o.name, c.name) << c.typed;
    }
    EXPECT_FALSE(fs::exists("new.ret")) << "the dialog only names the file";
}

// A name in a folder that is not there, or that is a file, cannot be saved: the dialog
// says why and stays open.
TEST_F(FileDialogs, SaveIntoAFolderThatIsNotThereSaysWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"nodir/x", "Cannot save there: the folder nodir does not exist."},
        {"plan.ret/x", "Cannot save there: plan.ret is not a folder."},
    };
    for (const auto& [typed, text] : cases) {
        ws.messages.clear();
        const int beeps = ws.beeps;
        // Kept to check that the message belongs to the file dialog and not to window 0, which
        // open() passes as the owner.
        HWND seen = 0;
        const Outcome o = open(true, "./*.ret", [&](HeadlessPlatform& p, HWND h) {
            seen = h;
            enter(p, h, typed);
            EXPECT_FALSE(p.ended(h)) << typed;
            p.press(h, IDCANCEL);
        });
        EXPECT_EQ(o.code, 0) << typed;
        ASSERT_EQ(ws.messages.size(), 1u) << typed;
        EXPECT_EQ(ws.messages[0].text, text);
        EXPECT_EQ(ws.messages[0].caption, "FILE ERROR");
        EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONSTOP);
        EXPECT_EQ(ws.messages[0].owner, seen);
        // Save explains the trouble in a message, where open answers a missing file with a beep.
        EXPECT_EQ(ws.beeps, beeps);
    }
}

TEST_F(FileDialogs, DirectoriesOutsideTheStartAreAbsoluteAndEndWithOneSlash) {
    const std::string parent = fs::path(start).parent_path().string();
    // A name typed in a directory is entered when such a directory exists there: the
    // test's name must be a file name in both places it is typed.
    const std::string typed = "quillmoor-no-such-name";
    ASSERT_FALSE(fs::exists(fs::path(parent) / typed));
    ASSERT_FALSE(fs::exists(fs::path("/") / typed));
    Outcome o = open(true, "./*.ret", [&typed](HeadlessPlatform& p, HWND h) {
        enter(p, h, "..");
        enter(p, h, typed);
    });
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.path, parent + "/");
    EXPECT_EQ(o.name, typed + ".ret");

    o = open(true, "./*.ret", [&typed](HeadlessPlatform& p, HWND h) {
        enter(p, h, "/");
        EXPECT_EQ(p.text(h, PATH), "/");
        EXPECT_EQ(p.text(h, NAME), "*.ret");
        // The root has nothing above it, so the row for going up is missing there, and its path is
        // "/" without a second slash.
        for (const auto& row : p.rows(h, FILES)) EXPECT_NE(row, "[..]");
        enter(p, h, typed);
    });
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.path, "/");
    EXPECT_EQ(fs::current_path().string(), start);
}

TEST_F(FileDialogs, CancelAndAVanishedDialogRestoreTheWorkingDirectory) {
    Outcome o = open(false, "./*.ret", [this](HeadlessPlatform& p, HWND h) {
        p.double_click_row(h, FILES, 2);
        EXPECT_EQ(fs::current_path().string(), start + "/Sub");
        p.type_text(h, NAME, "c.ret");
        p.press(h, IDCANCEL);
    });
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.path, "kept path");
    EXPECT_EQ(o.name, "kept name");
    EXPECT_EQ(fs::current_path().string(), start);

    // Nobody closes it: DialogBox reports it gone.
    o = open(false, "./*.ret", [](HeadlessPlatform& p, HWND h) { p.double_click_row(h, FILES, 2); });
    // The script left the dialog open inside Sub; the call still gives 0 and goes back to the
    // start directory.
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(fs::current_path().string(), start);
}

// The limit of 63 applies to path and name together, after the extension is added: 2 + 40 + 1 + 34
// = 77 is refused, 43 + 19 = 62 is accepted in the same dialog.
TEST_F(FileDialogs, APathTooLongForTheScenarioNameIsRefusedAndTheDialogStays) {
    const std::string deep(40, 'd');
    fs::create_directory(deep);
    const std::string long_name(30, 'n');
    const Outcome o = open(true, "./*.ret", [&](HeadlessPlatform& p, HWND h) {
        enter(p, h, deep);
        enter(p, h, long_name);  // "./" + 40 + "/" + 34 characters
        EXPECT_FALSE(p.ended(h));
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].caption, "FILE ERROR");
        EXPECT_EQ(p.messages[0].style, MB_OK | MB_ICONSTOP);
        EXPECT_NE(p.messages[0].text.find(long_name + ".ret"), std::string::npos);
        EXPECT_NE(p.messages[0].text.find("63"), std::string::npos);
        enter(p, h, std::string(15, 'n'));  // 43 + 19 fits
    });
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.path, "./" + deep + "/");
    EXPECT_EQ(o.path.size() + o.name.size(), 62u);
}

// The pattern survives although its directory is dropped, so the list shows the .ret files of the
// start directory.
TEST_F(FileDialogs, APatternWhoseDirectoryIsGoneListsTheWorkingDirectory) {
    open(true, "/no/such/directory/*.ret", [this](HeadlessPlatform& p, HWND h) {
        EXPECT_EQ(p.text(h, NAME), "*.ret");
        EXPECT_EQ(p.text(h, PATH), start);
        EXPECT_EQ(p.rows(h, FILES), (Rows{"plan.ret", "[..]", "[Sub]"}));
        p.press(h, IDCANCEL);
    });
}

}  // namespace
}  // namespace qm
