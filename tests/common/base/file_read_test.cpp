/*
 * Checks that reading a file by name never hangs and never takes in more than the caller allows.
 * Each test makes its files in a scratch directory, then compares the outcome, the message and the
 * bytes that come back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/base/file_checks.h"
#include "common/base/file_read.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class FileRead_ : public ::testing::Test {
protected:
    test::TempWorkingDir dir;
};

// A FIFO without a writer and an endless device would each hold a blocking read for ever.
TEST_F(FileRead_, OnlyARegularFileIsReadAndNothingElseBlocks) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    fs::create_symlink("/dev/zero", "zero");
    fs::create_directory("folder");
    std::ofstream("plain") << "two\nlines\n";
    struct Case {
        const char* name;
        ReadOutcome outcome;
        const char* why;
    };
    // A refusal names the file in its message, while a failed open carries only the system's text.
    // The link to the endless device is judged by what it points at.
    const Case cases[] = {
        {"pipe", ReadOutcome::refused, "pipe is not a regular file"},
        {"zero", ReadOutcome::refused, "zero is not a regular file"},
        {"folder", ReadOutcome::cannot_open, "Is a directory"},
        {"missing", ReadOutcome::cannot_open, "No such file or directory"},
        {"plain", ReadOutcome::read, ""},
    };
    for (const Case& c : cases) {
        const FileRead r = read_regular_file(c.name, 100);
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_EQ(r.why, c.why) << c.name;
    }
    EXPECT_EQ(read_regular_file("plain", 100).bytes, "two\nlines\n");
    EXPECT_TRUE(readable("pipe")) << "asked without waiting for a writer";
    EXPECT_TRUE(opens_for_update("pipe"));
    EXPECT_FALSE(regular_file("pipe"));
    EXPECT_TRUE(regular_file("plain"));
}

TEST_F(FileRead_, ALongFileIsReadOneByteBeyondTheLimit) {
    std::ofstream("long") << std::string(1000, 'x');
    // Of 1000 bytes a limit of 10 lets 11 through: the extra byte shows that the file goes on, and
    // size still gives its full length.
    const FileRead r = read_regular_file("long", 10);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.bytes, std::string(11, 'x'));
    EXPECT_EQ(r.size, 1000u);
    const FileRead whole = read_whole_file("long", 10);
    EXPECT_EQ(whole.outcome, ReadOutcome::refused);
    EXPECT_EQ(whole.why, "long is longer than 10 bytes");
    // A length equal to the limit is accepted.
    EXPECT_EQ(read_whole_file("long", 1000).bytes, std::string(1000, 'x'));
}

}  // namespace
}  // namespace qm
