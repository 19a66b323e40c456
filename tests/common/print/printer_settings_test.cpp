/*
 * Checks how the printer and its page setup are kept in an ini file. A device entry is split into
 * its three parts, profile strings are read and written by section and key, and page setups go
 * through the same kind of file, one for each printer. The last test works on the process
 * environment instead, which decides where the file lies.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/print/printer_settings.h"
#include "support/printer_config.h"
#include "support/run_program.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

TEST(DeviceEntry, SplitsIntoNameDriverAndPort) {
    struct Case {
        const char* entry;
        bool complete;
        PrinterDevice device;
    };
    // Only the first two commas separate, so a port may contain commas itself. Spaces around a
    // part are dropped, and a part left empty makes the entry incomplete.
    const Case cases[] = {
        {"HP LaserJet III,HPPCL5A,LPT1:", true, {"HP LaserJet III", "HPPCL5A", "LPT1:"}},
        {"PDF, pdf, /home/me/My Prints", true, {"PDF", "pdf", "/home/me/My Prints"}},
        {"PDF,pdf,/tmp/a,b", true, {"PDF", "pdf", "/tmp/a,b"}},  // the port is the rest
        {"Office,cups,Office", true, {"Office", "cups", "Office"}},
        {",,,", false, {}},
        {"", false, {}},
        {"Office", false, {}},
        {"Office,cups", false, {}},
        {"Office,,LPT1:", false, {}},
        {"Office,cups,  ", false, {}},
        {"  ,cups,Office", false, {}},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so that a failed split that still changed the device name would show.
        PrinterDevice d{"old", "old", "old"};
        EXPECT_EQ(split_device_entry(c.entry, d), c.complete) << c.entry;
        if (c.complete) {
            EXPECT_EQ(d.device, c.device.device) << c.entry;
            EXPECT_EQ(d.driver, c.device.driver) << c.entry;
            EXPECT_EQ(d.port, c.device.port) << c.entry;
        } else {
            EXPECT_EQ(d.device, "old") << "an incomplete entry leaves the printer as it was: " << c.entry;
        }
    }
    EXPECT_TRUE((PrinterDevice{"PDF", "pdf", "."}).is_pdf());
    // Neither a device name nor a port of "pdf" makes a PDF printer when the driver is another.
    EXPECT_FALSE((PrinterDevice{"pdf", "cups", "pdf"}).is_pdf());
}

TEST(DeviceEntry, DefaultIsTheSystemsPrinterElseThePdfPrinterHere) {
    EXPECT_EQ(default_device_entry("Office"), "Office,cups,Office");
    EXPECT_EQ(default_device_entry(""), "PDF,pdf,.");
}

TEST_F(ProfileFile, ReadsEntriesOfTheirSectionInAnyCase) {
    // The fonts section comes first and has a device key too, so a search that ignored sections
    // would return the wrong value.
    write("; printers\n[fonts]\ndevice=not this one\n[Windows]\n  Device = HP,HPPCL,LPT1:  \nload=\n[other]\nx=1\n");
    EXPECT_EQ(GetProfileString("windows", "device", ",,,"), "HP,HPPCL,LPT1:");
    EXPECT_EQ(GetProfileString("WINDOWS", "DEVICE", ",,,"), "HP,HPPCL,LPT1:");
    EXPECT_EQ(GetProfileString("windows", "load", "def"), "");  // present and empty is not missing
    // The key x exists, but in another section, so the default is returned.
    EXPECT_EQ(GetProfileString("windows", "x", "def"), "def");
    EXPECT_EQ(GetProfileString("nowhere", "device", ",,,"), ",,,");
}

TEST_F(ProfileFile, MissingFileGivesTheDefault) {
    std::remove(config.path().c_str());
    EXPECT_EQ(GetProfileString("windows", "device", ",,,"), ",,,");
}

TEST_F(ProfileFile, WritingKeepsEveryOtherLine) {
    write("; my printers\n[windows]\ndevice=HP,HPPCL,LPT1:\n\n[fonts]\nface=serif\n");
    ASSERT_TRUE(WriteProfileString("windows", "device", "PDF,pdf,."));
    ASSERT_TRUE(WriteProfileString("Windows", "spooler", "yes"));
    // A section name may hold a comma, as here where it is made of a printer's name and port.
    ASSERT_TRUE(WriteProfileString("PDF,.", "paper", "A4"));
    // A changed key keeps its line, a new key goes after the last entry of its section and before
    // the blank line, and a new section goes at the end.
    EXPECT_EQ(read_file(config.path()),
              "; my printers\n[windows]\ndevice=PDF,pdf,.\nspooler=yes\n\n[fonts]\nface=serif\n[PDF,.]\npaper=A4\n");
}

TEST_F(ProfileFile, PageSetupIsKeptPerPrinter) {
    const PrinterDevice pdf{"PDF", "pdf", "."};
    const PrinterDevice office{"Office", "cups", "Office"};
    // Before anything is stored, the paper is empty and the orientation 0.
    EXPECT_EQ(read_page_setup(pdf).paper, "");
    EXPECT_EQ(read_page_setup(pdf).orientation, 0);
    ASSERT_TRUE(write_page_setup(pdf, {"Letter", 2}));
    ASSERT_TRUE(write_page_setup(office, {"A4", 1}));
    EXPECT_EQ(read_page_setup(pdf).paper, "Letter");
    EXPECT_EQ(read_page_setup(pdf).orientation, 2);
    EXPECT_EQ(read_page_setup(office).paper, "A4");
    EXPECT_EQ(read_page_setup(office).orientation, 1);
    // The write itself succeeds with 9; the value comes back as 0 when it is read.
    ASSERT_TRUE(write_page_setup(pdf, {"A5", 9}));
    EXPECT_EQ(read_page_setup(pdf).orientation, 0) << "an orientation of neither kind is the printer's own";
}

TEST(SettingsPath, FollowsTheConfigurationDirectory) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Copied into strings, because the pointers from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::optional<std::string> old_xdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    const std::optional<std::string> old_home = home ? std::optional<std::string>(home) : std::nullopt;

    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(settings_path(), "/tmp/cfg/quillmoor/quillmoor.ini");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the base directory rules say
    setenv("HOME", "/home/me", 1);
    EXPECT_EQ(settings_path(), "/home/me/.config/quillmoor/quillmoor.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settings_path(), "/home/me/.config/quillmoor/quillmoor.ini");
    {
        // The chosen path holds only while this object lives; the check after the block relies on
        // that.
        const SettingsPathInstall chosen("/tmp/test.ini");
        EXPECT_EQ(settings_path(), "/tmp/test.ini");
    }
    EXPECT_EQ(settings_path(), "/home/me/.config/quillmoor/quillmoor.ini") << "the default place again";

    // Needs no else branch: the variable was already unset above, which is right if it was not set
    // at the start.
    if (old_xdg) setenv("XDG_CONFIG_HOME", old_xdg->c_str(), 1);
    if (old_home)
        setenv("HOME", old_home->c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
}  // namespace qm::test
