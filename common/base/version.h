#pragma once
// The version of the programs, the project's own (set where the build is described).
#include <string>

namespace qm {

extern const char* const QUILLMOOR_VERSION;

// What --version prints: the program's name and the version, one line.
std::string version_line(const std::string& program);

}  // namespace qm
