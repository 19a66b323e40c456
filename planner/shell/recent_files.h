#pragma once
// The scenarios opened last, most recent first: entries File1 to File4 of section
// [Recent Files] of the settings file (common/print/printer_settings.h), each an absolute
// path, so that they name the same files from any working directory. A settings file
// without them lists none.
#include <string>
#include <vector>

namespace qm {

constexpr int RECENT_FILES = 4;
std::vector<std::string> read_recent_files();
// Puts the file (made absolute) at the head of the list, once, keeping the four most
// recent; false when the settings file cannot be written.
bool remember_recent_file(const std::string& path);

}  // namespace qm
