#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/base/atomic_file.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

std::string content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t entry_count(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

class AtomicFile : public ::testing::Test {
protected:
    test::TempWorkingDir dir;
};

TEST_F(AtomicFile, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
    WriteFailure why = WriteFailure::cannot_write;
    ASSERT_TRUE(write_file_atomically("a.dat", std::vector<uint8_t>{1, 0, 2}, &why));
    EXPECT_EQ(why, WriteFailure::none);
    EXPECT_EQ(content("a.dat"), std::string("\1\0\2", 3));

    ASSERT_EQ(chmod("a.dat", 0640), 0);
    ASSERT_TRUE(write_file_atomically("a.dat", std::string("second")));
    EXPECT_EQ(content("a.dat"), "second");
    struct stat st {};
    ASSERT_EQ(stat("a.dat", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    fs::create_directory("sub");
    ASSERT_TRUE(write_file_atomically("sub/b.dat", std::string()));
    EXPECT_TRUE(fs::is_regular_file("sub/b.dat"));
    EXPECT_EQ(fs::file_size("sub/b.dat"), 0u);
    EXPECT_EQ(entry_count("."), 2u);
}

TEST_F(AtomicFile, FailuresSayWhetherAFileCouldBeMadeAndLeaveNothingBehind) {
    WriteFailure why = WriteFailure::none;
    EXPECT_FALSE(write_file_atomically("missing/a.dat", std::string("x"), &why));
    EXPECT_EQ(why, WriteFailure::cannot_create);
    EXPECT_FALSE(write_file_atomically("", std::string("x"), &why));
    EXPECT_EQ(why, WriteFailure::cannot_create);

    fs::create_directory("taken");
    EXPECT_FALSE(write_file_atomically("taken", std::string("x"), &why));
    EXPECT_EQ(why, WriteFailure::cannot_write);
    EXPECT_TRUE(fs::is_directory("taken"));
    EXPECT_EQ(entry_count("."), 1u);
}

TEST_F(AtomicFile, StreamedContentTakesTheNameOnlyWhenCommitted) {
    ASSERT_TRUE(write_file_atomically("a.txt", std::string("old")));
    {
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.open("a.txt"));
        std::fputs("half", writer.stream());
        EXPECT_EQ(content("a.txt"), "old") << "nothing shows before the commit";
    }
    EXPECT_EQ(content("a.txt"), "old") << "a writer that ends uncommitted changes nothing";
    EXPECT_EQ(entry_count("."), 1u);

    AtomicFileWriter writer;
    ASSERT_TRUE(writer.open("a.txt"));
    std::fputs("dis", writer.stream());
    writer.discard();
    EXPECT_EQ(writer.stream(), nullptr);
    EXPECT_EQ(content("a.txt"), "old");
    ASSERT_TRUE(writer.open("a.txt"));
    std::fputs("new ", writer.stream());
    std::fputs("lines", writer.stream());
    WriteFailure why = WriteFailure::cannot_write;
    ASSERT_TRUE(writer.commit(&why));
    EXPECT_EQ(why, WriteFailure::none);
    EXPECT_EQ(content("a.txt"), "new lines");
    EXPECT_EQ(entry_count("."), 1u);
    EXPECT_FALSE(writer.commit(&why)) << "nothing is left to commit";
}

TEST_F(AtomicFile, StreamIsRefusedAtOnceWhereNoFileCouldBePutInPlace) {
    AtomicFileWriter writer;
    WriteFailure why = WriteFailure::none;
    EXPECT_FALSE(writer.open("missing/a.txt", &why));
    EXPECT_EQ(why, WriteFailure::cannot_create);
    fs::create_directory("taken");
    EXPECT_FALSE(writer.open("taken", &why));
    EXPECT_EQ(why, WriteFailure::cannot_write);
    EXPECT_EQ(writer.stream(), nullptr);
    EXPECT_EQ(entry_count("."), 1u);
}

TEST_F(AtomicFile, NewFilesGetTheModesOfAnyNewFileAndLinksStay) {
    const mode_t mask = umask(027);
    ASSERT_TRUE(write_file_atomically("new.txt", std::string("x")));
    struct stat st {};
    ASSERT_EQ(stat("new.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    umask(mask);

    fs::create_directory("sub");
    fs::create_symlink("sub/real.txt", "link.txt");
    ASSERT_TRUE(write_file_atomically("link.txt", std::string("through")));
    EXPECT_TRUE(fs::is_symlink("link.txt"));
    EXPECT_EQ(content("sub/real.txt"), "through");
    ASSERT_TRUE(write_file_atomically("link.txt", std::string("again")));
    EXPECT_EQ(content("sub/real.txt"), "again");
    EXPECT_EQ(entry_count("sub"), 1u);

    fs::create_symlink("nowhere/x.txt", "dangling.txt");
    WriteFailure why = WriteFailure::none;
    EXPECT_FALSE(write_file_atomically("dangling.txt", std::string("x"), &why));
    EXPECT_EQ(why, WriteFailure::cannot_create);
}

}  // namespace
}  // namespace qm
