#pragma once
// Replacing a file so that nothing is lost: the new content goes to a temporary file
// in the same directory, is flushed to disk, and only then takes the target's name.
// On any failure the temporary is removed and the old file stays as it was.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

enum class WriteFailure {
    none,
    cannot_create,  // no file can be made there (no such directory, no permission, target not writable)
    cannot_write,   // the bytes could not all be written, flushed or put in place
};

bool write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes,
                           WriteFailure* failure = nullptr);
bool write_file_atomically(const std::string& path, const std::string& text, WriteFailure* failure = nullptr);

}  // namespace qm
