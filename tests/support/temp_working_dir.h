#pragma once
// A fresh, empty working directory for the lifetime of the object: tests that write
// files relative to the working directory get one each, removed afterwards.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace qm::test {

class TempWorkingDir {
public:
    TempWorkingDir() {
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
            ADD_FAILURE() << "cannot make a working directory from " << pattern;
            return;
        }
        path_ = pattern;
    }
    ~TempWorkingDir() {
        if (path_.empty()) return;
        std::filesystem::current_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempWorkingDir(const TempWorkingDir&) = delete;
    TempWorkingDir& operator=(const TempWorkingDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The names in a directory: what a test finds there, temporaries left behind included.
inline std::set<std::string> names_in(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace qm::test
