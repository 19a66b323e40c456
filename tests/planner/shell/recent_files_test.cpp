// The recent scenarios in the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/print/printer_settings.h"
#include "planner/shell/recent_files.h"
#include "support/printer_config.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

TEST_F(ProfileFile, RecentFilesAreTheLastFourOpenedMostRecentFirstOnceEach) {
    // A settings file of before, with a printer and no list.
    write("[windows]\ndevice=Office,cups,Office\n");
    EXPECT_TRUE(read_recent_files().empty());
    const std::string here = std::filesystem::current_path().string();
    for (const char* name : {"a.ret", "b.ret", "./c.ret", "d.ret", "e.ret"}) ASSERT_TRUE(remember_recent_file(name));
    EXPECT_EQ(read_recent_files(),
              (std::vector<std::string>{here + "/e.ret", here + "/d.ret", here + "/c.ret", here + "/b.ret"}));
    // Opened again, a file moves to the head instead of standing twice.
    ASSERT_TRUE(remember_recent_file(here + "/sub/../c.ret"));
    EXPECT_EQ(read_recent_files(),
              (std::vector<std::string>{here + "/c.ret", here + "/e.ret", here + "/d.ret", here + "/b.ret"}));
    EXPECT_EQ(GetProfileString("windows", "device", ""), "Office,cups,Office");
    EXPECT_FALSE(remember_recent_file(""));
}

TEST_F(ProfileFile, AShortRecentListLeavesItsOtherEntriesEmpty) {
    write("[Recent Files]\nFile1=/plans/a.ret\nFile2=\nFile3=  /plans/c.ret \n");
    EXPECT_EQ(read_recent_files(), (std::vector<std::string>{"/plans/a.ret", "/plans/c.ret"}));
}

}  // namespace
}  // namespace qm::test
