#pragma once
// Questions about a file that leave it as it is.
#include <string>

namespace qm {

// True when the file can be opened for reading.
bool readable(const std::string& path);
// True when the file exists and can be opened for reading and writing.
bool opens_for_update(const std::string& path);
// True when both names stand for one existing file (its device and inode), however it
// is named: another path, a hard or a symbolic link.
bool same_file(const std::string& a, const std::string& b);

}  // namespace qm
