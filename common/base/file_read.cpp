/*
 * Reads a regular file into memory under a byte limit and returns every outcome as a FileRead. The
 * lower function opens the file, checks it and reads up to one byte past the limit; the upper one
 * turns that extra byte into a refusal.
 */
#include "common/base/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qm {

namespace {

FileRead cannot_open(int error) { return {ReadOutcome::cannot_open, "", 0, std::strerror(error)}; }

}  // namespace

FileRead read_regular_file(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return cannot_open(errno);
    struct stat st {};
    // Asked of the open descriptor, so the file checked is the one read, even if the name is
    // replaced meanwhile.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // A directory holds nothing to read, as a missing file does not.
        if (S_ISDIR(st.st_mode)) return cannot_open(EISDIR);
        return {ReadOutcome::refused, "", 0, path + " is not a regular file"};
    }
    FileRead r{ReadOutcome::read, "", static_cast<std::size_t>(st.st_size), ""};
    char buffer[65536];
    while (r.bytes.size() <= limit) {
        // With a limit of 100000 a longer file is asked for 65536, then 34465 bytes; 100001 held
        // ends the loop.
        const std::size_t wanted = std::min(sizeof buffer, limit + 1 - r.bytes.size());
        const ssize_t n = ::read(fd, buffer, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r = cannot_open(errno);
            break;
        }
        if (n == 0) break;
        r.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return r;
}

FileRead read_whole_file(const std::string& path, std::size_t limit) {
    FileRead r = read_regular_file(path, limit);
    if (r.ok() && r.bytes.size() > limit)
        r = {ReadOutcome::refused, "", r.size, path + " is longer than " + std::to_string(limit) + " bytes"};
    return r;
}

}  // namespace qm
