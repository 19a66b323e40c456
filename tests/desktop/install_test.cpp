// The install as a packager makes it (cmake --install with DESTDIR), checked with the
// desktop's own tools: the menu entry by desktop-file-validate, the scenario file type by
// update-mime-database, the man pages by man (make test installs all three).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Each test works on its own staged install: the fixture runs the install into a temporary
// directory and leaves in root the path all the checks start from. The tests compare the installed
// files with an exact list, run the installed programs, and put the menu entry, MIME package and
// man pages through the system's tools. The free functions turn trees, image headers and usage
// texts into values that compare directly. PREFIX serves both the install command and root, so the
// two cannot drift apart.
const char* const PREFIX = "/usr/local";
const int ICON_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};

// A tool of the system, found on PATH.
ProgramResult run_tool(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    // env does the PATH search. When the tool is missing, env itself exits with a non-zero status,
    // so the callers' status checks catch that too.
    return run_program("/usr/bin/env", args, env);
}

// Every file below root, as paths relative to it.
std::set<std::string> files_below(const fs::path& root) {
    std::set<std::string> files;
    // Directories are walked but not listed, so an empty one goes unnoticed.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
    return files;
}

// The width and height a PNG's header gives.
std::pair<int, int> png_size(const std::string& bytes) {
    // The signature's letters start at byte 1, and the height ends at byte 23, hence 24 bytes at
    // least. The {0, 0} for anything else equals no icon size, so the comparison fails.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](std::size_t at) {
        int v = 0;
        // Big-endian, highest byte first: 0, 0, 1, 0 gives 256. Without the cast, a signed char
        // would turn the 128 of a 128-pixel icon into -128.
        for (std::size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

// The options a program's --help names.
std::set<std::string> options_in(const std::string& usage) {
    std::set<std::string> options;
    // The first group wants a line start, space, bracket or bar before the dashes, so dashes
    // inside a word don't count. The second is the bare name: "[--export=FILE" gives "--export".
    const std::regex option("(^|[\\s\\[|])(--[a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it)
        options.insert((*it)[2]);
    return options;
}

// GoogleTest builds a new fixture for each test, so what update-mime-database writes into one
// stage never shows up in another test's file list.
class Install : public ::testing::Test {
protected:
    TempWorkingDir dir;
    fs::path root;  // DESTDIR/usr/local

    void SetUp() override {
        const char* bin = std::getenv("QM_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "QM_BIN_DIR is set by CTest";
        const fs::path destdir = dir.path() / "stage";
        // The parent of the programs' directory is the build tree that cmake installs from.
        // DESTDIR goes in front of the prefix, so nothing lands in the real /usr/local.
        const ProgramResult r = run_program(QM_CMAKE_COMMAND, {"--install", fs::path(bin).parent_path().string(),
                                                               "--prefix", PREFIX},
                                            {"DESTDIR=" + destdir.string()});
        ASSERT_EQ(r.exit_status, 0) << r.out << r.err;
        // Joining an absolute path would replace destdir altogether and point root at the
        // machine's own /usr/local; relative_path drops the leading slash.
        root = destdir / fs::path(PREFIX).relative_path();
    }
};

TEST_F(Install, PutsBothProgramsSideBySideWithTheDesktopFilesUnderShare) {
    std::set<std::string> expected = {
        "bin/quillmor",
        "bin/quillgrf",
        "share/applications/quillmoor.desktop",
        "share/mime/packages/quillmoor.xml",
        "share/icons/hicolor/scalable/apps/quillmoor.svg",
        "share/man/man1/quillmor.1",
        "share/man/man1/quillgrf.1",
        "share/quillmoor/history_returns.txt",
        "share/quillmoor/history_returns.LICENSE",
    };
    for (int size : ICON_SIZES)
        expected.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                        "/apps/quillmoor.png");
    // The manual's pages go along as they are in the tree.
    const fs::path manual = fs::path(std::getenv("QM_SOURCE_DIR")) / "docs/manual";
    if (fs::is_directory(manual)) {
        for (const std::string& page : files_below(manual))
            if (fs::path(page).extension() == ".html") expected.insert("share/doc/quillmoor/manual/" + page);
    }
    std::set<std::string> installed = files_below(root);
    // Gathered first and erased afterwards, because erasing from installed inside its own range
    // loop would invalidate the iterator.
    std::set<std::string> manual_extras;
    for (const std::string& f : installed)
        if (f.rfind("share/doc/quillmoor/manual/", 0) == 0 && fs::path(f).extension() != ".html")
            manual_extras.insert(f);  // the pages' pictures and style sheets
    for (const std::string& f : manual_extras) installed.erase(f);
    // Set equality fails on a surplus file as well as on a missing one.
    EXPECT_EQ(installed, expected);

    // The installed planner runs, and finds its plotter beside it.
    for (const char* program : {"quillmor", "quillgrf"}) {
        const ProgramResult r = run_program((root / "bin" / program).string(), {"--version"});
        EXPECT_EQ(r.exit_status, 0) << program << r.err;
        EXPECT_EQ(r.out.rfind(std::string(program) + " ", 0), 0u) << r.out;
    }
    for (int size : ICON_SIZES) {
        const std::string png = read_file((root / "share/icons/hicolor" /
                                           (std::to_string(size) + "x" + std::to_string(size)) / "apps/quillmoor.png")
                                              .string());
        EXPECT_EQ(png_size(png), std::make_pair(size, size));
    }
    EXPECT_NE(read_file((root / "share/icons/hicolor/scalable/apps/quillmoor.svg").string()).find("<svg"),
              std::string::npos);
}

TEST_F(Install, TheMenuEntryIsValidAndOpensScenariosWithThePlanner) {
    const std::string entry = (root / "share/applications/quillmoor.desktop").string();
    const ProgramResult v = run_tool({"desktop-file-validate", entry});
    EXPECT_EQ(v.exit_status, 0) << "desktop-file-validate (make test installs desktop-file-utils): " << v.err;
    // The validator can print warnings and still exit with 0, so silence is required too.
    EXPECT_EQ(v.out + v.err, "");

    std::map<std::string, std::string> keys;
    std::istringstream lines(read_file(entry));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t eq = line.find('=');
        // Split at the first '=', so a value may contain more of them. Group headers and other
        // lines without one are skipped, and a repeated key keeps its last value.
        if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    EXPECT_EQ(keys["Exec"], "quillmor %f");
    EXPECT_EQ(keys["Icon"], "quillmoor");
    EXPECT_EQ(keys["Categories"], "Office;Finance;");
    EXPECT_EQ(keys["MimeType"], "application/x-quillmoor-scenario;");

    // The file type the entry opens is the one the MIME package gives *.ret files.
    const fs::path mime = root / "share/mime";
    const ProgramResult m = run_tool({"update-mime-database", mime.string()});
    ASSERT_EQ(m.exit_status, 0) << "update-mime-database (make test installs shared-mime-info): " << m.err;
    // A globs2 line is weight:type:pattern. The leading colon leaves the weight open, and the
    // newline keeps a longer pattern from matching.
    EXPECT_NE(read_file((mime / "globs2").string()).find(":application/x-quillmoor-scenario:*.ret\n"),
              std::string::npos);
    EXPECT_NE(read_file((mime / "application/x-quillmoor-scenario.xml").string()).find("Quillmoor scenario"),
              std::string::npos);
}

TEST_F(Install, TheManPagesRenderAndNameEveryOptionOfTheirProgram) {
    for (const char* program : {"quillmor", "quillgrf"}) {
        SCOPED_TRACE(program);
        const std::string page = (root / "share/man/man1" / (std::string(program) + ".1")).string();
        const ProgramResult man =
            run_tool({"man", "--warnings", "-l", page}, {"MANWIDTH=100", "LC_ALL=C.UTF-8", "MANPAGER=cat"});
        ASSERT_EQ(man.exit_status, 0) << "man (make test installs man-db): " << man.err;
        EXPECT_EQ(man.err, "") << "roff warnings";
        // The newlines on both sides accept only a heading alone at the left margin, not the word
        // within a sentence.
        for (const char* section : {"NAME", "SYNOPSIS", "OPTIONS", "EXIT STATUS", "FILES", "EXAMPLES"})
            EXPECT_NE(man.out.find(std::string("\n") + section + "\n"), std::string::npos) << section;

        const ProgramResult help = run_program(built_program(program), {"--help"});
        ASSERT_EQ(help.exit_status, 0);
        const std::set<std::string> options = options_in(help.out);
        // Without this floor, a usage text the pattern no longer fits would give an empty set, and
        // the loop below would pass without checking anything.
        EXPECT_GE(options.size(), 8u);
        for (const std::string& option : options)
            EXPECT_NE(man.out.find(option), std::string::npos) << option << " is not in the man page";
    }
}

}  // namespace
}  // namespace qm::test
