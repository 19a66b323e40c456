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

namespace qm::test {

class PrinterConfig {
public:
    PrinterConfig(const std::filesystem::path& dir, const std::optional<std::string>& device) {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old) old_xdg_ = old;
        const std::filesystem::path config = std::filesystem::absolute(dir) / "config";
        std::filesystem::create_directories(config / "quillmoor");
        path_ = (config / "quillmoor" / "quillmoor.ini").string();
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        set_settings_path(path_);
        if (device) {
            std::ofstream ini(path_);
            ini << "[windows]\ndevice=" << *device << "\n";
        } else {
            std::filesystem::remove(path_);
        }
    }
    ~PrinterConfig() {
        set_settings_path("");
        if (old_xdg_) setenv("XDG_CONFIG_HOME", old_xdg_->c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
    }
    PrinterConfig(const PrinterConfig&) = delete;
    PrinterConfig& operator=(const PrinterConfig&) = delete;

    const std::string& path() const { return path_; }

private:
    std::optional<std::string> old_xdg_;
    std::string path_;
};

}  // namespace qm::test
