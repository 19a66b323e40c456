/*
 * Reads and rewrites the recent scenarios as numbered settings entries; an update reads the list,
 * changes it in memory and writes the entries back.
 */
#include "planner/shell/recent_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/base/text.h"
#include "common/print/printer_settings.h"

namespace qm {

namespace {

const char* const RECENT_SECTION = "Recent Files";
std::string recent_entry(int k) { return "File" + std::to_string(k + 1); }

}  // namespace

std::vector<std::string> read_recent_files() {
    std::vector<std::string> files;
    for (int k = 0; k < RECENT_FILES; ++k) {
        const std::string path = GetProfileString(RECENT_SECTION, recent_entry(k), "");
        // Empty entries are skipped, so the result has no gaps and may be shorter than
        // RECENT_FILES.
        if (!path.empty()) files.push_back(path);
    }
    return files;
}

bool remember_recent_file(const std::string& path) {
    std::error_code ec;
    const std::string file = std::filesystem::absolute(path, ec).lexically_normal().string();
    if (ec || path.empty() || !fits_one_line(file)) return false;
    std::vector<std::string> files = read_recent_files();
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
    files.insert(files.begin(), file);
    // Cuts a fifth path or pads with empty ones, so that old entries are overwritten: with A, B, C
    // stored, remembering C gives C, A, B and an empty File4.
    files.resize(RECENT_FILES);
    for (int k = 0; k < RECENT_FILES; ++k)
        if (!WriteProfileString(RECENT_SECTION, recent_entry(k), files[static_cast<std::size_t>(k)])) return false;
    return true;
}

}  // namespace qm
