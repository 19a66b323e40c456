#pragma once
// Replacing a file so that nothing is lost: the new content goes to a temporary file
// in the same directory, is flushed to disk, and only then takes the target's name.
// On any failure the temporary is removed and the old file stays as it was. A new file
// gets the modes any new file gets; a replaced one keeps its own. A symbolic link is
// followed: the file it names is the one replaced.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qm {

enum class WriteFailure {
    none,
    cannot_create,  // no file can be made there (no such directory, no permission, target not writable)
    cannot_write,   // the bytes could not all be written, flushed or put in place
};

bool write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes, WriteFailure* failure = nullptr);
bool write_file_atomically(const std::string& path, const std::string& text, WriteFailure* failure = nullptr);

// The same for content written as it comes: open, write into stream(), then commit. A
// writer discarded, or destroyed without a commit, leaves the old file as it was.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Opens the temporary for the file of that name. False when none can be made there,
    // or when the file could never be put in place (a directory has its name).
    bool open(const std::string& name, WriteFailure* failure = nullptr);
    // The open temporary; nullptr when none is open.
    std::FILE* stream() const { return file_; }
    // Flushes and syncs the temporary and gives it the target's name; false, with the
    // temporary removed, when that or any write into it failed.
    bool commit(WriteFailure* failure = nullptr);
    // Removes the temporary, if one is open.
    void discard();

private:
    std::string path_;
    std::string temp_;
    std::FILE* file_ = nullptr;
};

}  // namespace qm
