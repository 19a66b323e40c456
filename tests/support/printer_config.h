#pragma once
// Printer settings of their own for a test: the settings file of this process, and
// (through XDG_CONFIG_HOME) of the programs it starts, lies in a fresh directory and
// holds the given device entry, or none. The old settings come back afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/print/printer_settings.h"
#include "support/temp_working_dir.h"

namespace qm::test {

class PrinterConfig {
public:
    PrinterConfig(const std::filesystem::path& dir, const std::optional<std::string>& device)
        : config_(std::filesystem::absolute(dir) / "config"),
          path_((config_ / "quillmoor" / "quillmoor.ini").string()),
          settings_(path_) {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old) old_xdg_ = old;
        std::filesystem::create_directories(config_ / "quillmoor");
        setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        if (device) {
            std::ofstream ini(path_);
            ini << "[windows]\ndevice=" << *device << "\n";
        } else {
            std::filesystem::remove(path_);
        }
    }
    ~PrinterConfig() {
        if (old_xdg_)
            setenv("XDG_CONFIG_HOME", old_xdg_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    PrinterConfig(const PrinterConfig&) = delete;
    PrinterConfig& operator=(const PrinterConfig&) = delete;

    const std::string& path() const { return path_; }

private:
    std::optional<std::string> old_xdg_;
    std::filesystem::path config_;
    std::string path_;
    SettingsPathInstall settings_;
};

// A settings file of the test's own, without a device entry, in a fresh working
// directory; write() gives it a text.
class ProfileFile : public ::testing::Test {
protected:
    void write(const std::string& text) { std::ofstream(config.path()) << text; }
    TempWorkingDir dir;
    PrinterConfig config{dir.path(), std::nullopt};
};

}  // namespace qm::test
