#pragma once
// Replacing a file so that nothing is lost: the new content goes to a temporary file in
// the target's directory that nobody sees (an unnamed file where the system has them,
// else a name only its owner may read), is flushed to disk, and only then takes the
// target's name. On any failure the temporary is removed and the old file stays as it
// was. A new file gets the modes any new file gets; a replaced one keeps its own. A
// symbolic link is followed: the file it names is the one replaced. A device or a FIFO
// (/dev/null, /dev/stdout on a pipe) cannot be replaced: it is written in place, as a
// stream. A file the user may not write is not replaced.
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/base/scoped_install.h"

namespace qm {

enum class WriteFailure {
    none,
    cannot_create,  // no file can be made there (no such directory, no permission, target not writable)
    cannot_write,   // the bytes could not all be written, flushed or put in place
};

// The steps of a write that can fail on their own; a test's fault seam names them.
enum class WriteStep {
    unnamed_temporary,  // making the invisible temporary (refused: the named one is used)
    write,              // one write of buffered bytes into the file
    fsync,
    close,
    rename,  // putting the temporary in place
};

// A fault for tests: given the file written (links followed), a step and how often it
// has come in this writing of the file (1 the first time), the errno it fails with, or 0
// when it goes as it would.
using WriteFault = std::function<int(const std::string& path, WriteStep step, int nth)>;
WriteFault installed_write_fault();
void set_write_fault(WriteFault fault);
using WriteFaultInstall = ScopedInstall<installed_write_fault, set_write_fault>;

// why, when given, gets the system's text for a failure ("No space left on device").
bool write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes, WriteFailure* failure = nullptr,
                           std::string* why = nullptr);
bool write_file_atomically(const std::string& path, const std::string& text, WriteFailure* failure = nullptr,
                           std::string* why = nullptr);

// The same for content written as it comes: open, write into stream(), then commit. A
// writer discarded, or destroyed without a commit, leaves the old file as it was.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Opens the temporary for the file of that name. False when none can be made there,
    // when the file may not be written, or when it could never be put in place (a
    // directory has its name).
    bool open(const std::string& name, WriteFailure* failure = nullptr);
    // The open temporary; nullptr when none is open.
    std::FILE* stream() const { return file_; }
    // Flushes and syncs the temporary and gives it the target's name; false, with the
    // temporary removed, when that or any write into it failed.
    bool commit(WriteFailure* failure = nullptr);
    // Removes the temporary, if one is open.
    void discard();

    // The errno of the first failure since open (0: none), and its system text.
    int error() const { return error_; }
    std::string why() const;

private:
    static ssize_t write_out(void* writer, const char* bytes, std::size_t size);
    static int close_out(void* writer);
    bool open_stream(int fd);
    int create_temporary(const std::string& directory, mode_t mode);
    bool publish();
    bool failed(int error);
    int fault(WriteStep step);

    std::string path_;  // the file replaced: links followed
    std::string temp_;  // the temporary's name, once it has one
    std::FILE* file_ = nullptr;
    int fd_ = -1;
    bool in_place_ = false;    // a device or FIFO, written as it is
    bool unnamed_ = false;     // the temporary has no name until it is published
    bool linked_new_ = false;  // published straight under the name of a file that did not exist
    mode_t mode_ = 0;          // the modes the published file gets
    int error_ = 0;
    int steps_[5] = {};  // how often each step came, for the fault seam
};

}  // namespace qm
