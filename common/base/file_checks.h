#pragma once
// Questions about a file that leave it as it is.
#include <string>

namespace qm {

// Neither question waits on a FIFO or a device.
// True when the file can be opened for reading.
bool readable(const std::string& path);
// True when the file exists and can be opened for reading and writing.
bool opens_for_update(const std::string& path);
// True when the name (links followed) is a regular file.
bool regular_file(const std::string& path);
// True when both names reach one file: the same device and inode once links are
// followed, however the names are written. A name with no file yet reaches the one it
// would make: the same last name in the same directory.
bool same_file(const std::string& a, const std::string& b);

}  // namespace qm
