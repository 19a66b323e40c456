/*
 * Checks prefix comparison, the reading of fixed-size character fields, and the two questions
 * asked of a file before it is used: whether it can be read and whether it can be updated.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "common/base/file_checks.h"
#include "common/base/text.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

TEST(Text, BeginsWithComparesOnlyTheStart) {
    EXPECT_TRUE(begins_with("?BO", "?B"));
    EXPECT_TRUE(begins_with("??", "??"));
    EXPECT_TRUE(begins_with("anything", ""));
    EXPECT_FALSE(begins_with("?", "??"));
    EXPECT_FALSE(begins_with("x?BO", "?BO"));
}

TEST(Text, AFieldEndsAtItsNulOrAtItsEnd) {
    char field[6];
    std::memcpy(field, "ab\0cde", 6);
    EXPECT_EQ(field_text(field), "ab");
    // Six letters fill the array and leave no room for a NUL, so only the array's size can end the
    // text.
    std::memcpy(field, "abcdef", 6);
    EXPECT_EQ(field_text(field), "abcdef");
    field[0] = 0;
    EXPECT_EQ(field_text(field), "");
}

TEST(FileChecks, TellWhatAFileCanBeOpenedFor) {
    test::TempWorkingDir dir;
    EXPECT_FALSE(readable("missing"));
    EXPECT_FALSE(opens_for_update("missing"));
    std::ofstream("plain") << "x";
    EXPECT_TRUE(readable("plain"));
    EXPECT_TRUE(opens_for_update("plain"));
    std::ofstream("locked") << "x";
    // Mode 0444 takes away the write permission, which separates the two checks.
    ASSERT_EQ(chmod("locked", 0444), 0);
    EXPECT_TRUE(readable("locked"));
    if (geteuid() != 0) {
        EXPECT_FALSE(opens_for_update("locked"));  // root opens it all the same
    }
}

}  // namespace
}  // namespace qm
