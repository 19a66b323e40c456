#pragma once
// Replacing a file so that nothing is lost: the new content goes to a temporary file in
// the target's directory that nobody sees (an unnamed file where the system has them,
// else a name only its owner may read), is flushed to disk, and only then takes the
// target's name. On any failure the temporary is removed and the old file stays as it
// was. A new file gets the modes any new file gets; a replaced one keeps its own. A file
// the user may not write is not replaced. What a symbolic link, a device or a FIFO under
// the name means, and whether the file is flushed to disk, the writer is told
// (WriteOptions): nothing is assumed.
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/base/scoped_install.h"

namespace qm {

// Who chose the file's name.
enum class FileNaming {
    // The user (Save As, --output, an export): a symbolic link is followed and the file it
    // names replaced, the link kept; a device or a FIFO (/dev/null, /dev/stdout on a pipe)
    // cannot be replaced and takes the bytes in place, all at once when they are complete.
    user,
    // The program, a fixed name in a directory others may share (plotinf.tmp, finance.dat,
    // page1, the settings file): whatever stands under the name is replaced by name, as a
    // rename replaces it, a link or a FIFO included; nothing is followed or written in
    // place. Only a link the user owns, in a directory the user owns and nobody else may
    // write, is followed: nobody else can have planted it.
    program,
};

// Whether the file is on disk before it takes the name.
enum class Durability {
    synced,   // the user's own data: flushed to disk first, and the rename after it
    working,  // rewritten by every run: not flushed, a crash of the system may leave the old one
};

struct WriteOptions {
    FileNaming naming;
    Durability durability;
};

// Scenarios, saved schedules and CSV, exports: the files a user names.
constexpr WriteOptions USER_FILE{FileNaming::user, Durability::synced};
// accounts.dat, finance.dat, the settings file: the user's data under the program's names.
constexpr WriteOptions KEPT_FILE{FileNaming::program, Durability::synced};
// plotinf.tmp, plotrange.tmp, ptmpsch.dat, the page files: written anew by every run.
constexpr WriteOptions WORKING_FILE{FileNaming::program, Durability::working};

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

// A fault for tests: given the file written (links followed where they are), a step and how often it
// has come in this writing of the file (1 the first time), the errno it fails with, or 0
// when it goes as it would.
using WriteFault = std::function<int(const std::string& path, WriteStep step, int nth)>;
WriteFault installed_write_fault();
void set_write_fault(WriteFault fault);
using WriteFaultInstall = ScopedInstall<installed_write_fault, set_write_fault>;

// why, when given, gets the system's text for a failure ("No space left on device").
bool write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes, const WriteOptions& options,
                           WriteFailure* failure = nullptr, std::string* why = nullptr);
bool write_file_atomically(const std::string& path, const std::string& text, const WriteOptions& options,
                           WriteFailure* failure = nullptr, std::string* why = nullptr);

// The same for content written as it comes: open, write into stream(), then commit. A
// writer discarded, or destroyed without a commit, leaves the old file as it was. Several
// files that belong together are each prepared first and committed only when all are.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Opens the temporary for the file of that name. False when none can be made there,
    // when the file may not be written, or when it could never be put in place (a
    // directory has its name).
    bool open(const std::string& name, const WriteOptions& options, WriteFailure* failure = nullptr);
    // The open temporary; nullptr when none is open.
    std::FILE* stream() const { return file_; }
    // Makes the content complete without showing it: flushed (and synced, where the
    // options say so) into a temporary beside the target, or held for a device. False,
    // with the temporary removed, when that or any write into it failed.
    bool prepare(WriteFailure* failure = nullptr);
    // Prepares the content unless that was done, then gives it the target's name (or
    // writes it into the device); false, with the temporary removed, when that failed.
    bool commit(WriteFailure* failure = nullptr);
    // Removes the temporary, if one is open.
    void discard();

    // The errno of the first failure since open (0: none), and its system text.
    int error() const { return error_; }
    std::string why() const;

private:
    static ssize_t write_out(void* writer, const char* bytes, std::size_t size);
    static int close_out(void* writer);
    int close_descriptor();
    bool write_all(const char* bytes, std::size_t size);
    bool open_stream(int fd);
    bool open_in_place(int fd, WriteFailure* failure);
    int create_temporary(const std::string& directory, mode_t mode);
    bool name_temporary();
    bool put_held_bytes();
    bool failed(int error);
    int fault(WriteStep step);

    std::string path_;  // the file replaced: links followed where the naming says so
    std::string temp_;  // the temporary's name, once it has one
    std::FILE* file_ = nullptr;
    int fd_ = -1;
    WriteOptions options_ = USER_FILE;
    bool in_place_ = false;  // a device or FIFO, which takes held_ at the commit
    std::string held_;       // a device's bytes until then
    bool unnamed_ = false;   // the temporary has no name until it is prepared
    bool prepared_ = false;
    mode_t mode_ = 0;  // the modes the published file gets
    int error_ = 0;
    int steps_[5] = {};  // how often each step came, for the fault seam
};

}  // namespace qm
