#pragma once
// Questions about a file that leave it as it is.
#include <string>

namespace qm {

// True when the file can be opened for reading.
bool readable(const std::string& path);
// True when the file exists and can be opened for reading and writing.
bool opens_for_update(const std::string& path);

}  // namespace qm
