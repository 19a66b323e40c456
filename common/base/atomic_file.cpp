#include "common/base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qm {

namespace {

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A new file of our own next to the target; -1 when none can be made.
int create_temporary(const std::string& path, std::string& temp) {
    static unsigned counter = 0;
    const std::string stem = directory_of(path) + ".quillmoor-" + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = stem + std::to_string(counter++) + ".tmp";
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool write_all(int fd, const uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t k = write(fd, p, n);
        if (k < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// Makes the rename itself durable; a directory that cannot be synced changes nothing.
void sync_directory(const std::string& path) {
    const std::string dir = directory_of(path);
    const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool fail(WriteFailure* failure, WriteFailure why) {
    if (failure) *failure = why;
    return false;
}

}  // namespace

bool write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes, WriteFailure* failure) {
    if (failure) *failure = WriteFailure::none;
    if (path.empty()) return fail(failure, WriteFailure::cannot_create);

    struct stat old {};
    const bool exists = stat(path.c_str(), &old) == 0;
    // A file that may not be written in place is not replaced either.
    if (exists && access(path.c_str(), W_OK) != 0) return fail(failure, WriteFailure::cannot_create);

    std::string temp;
    const int fd = create_temporary(path, temp);
    if (fd < 0) return fail(failure, WriteFailure::cannot_create);

    bool ok = write_all(fd, bytes.data(), bytes.size());
    if (ok && exists && S_ISREG(old.st_mode)) ok = fchmod(fd, old.st_mode & 07777) == 0;
    if (ok) ok = fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return fail(failure, WriteFailure::cannot_write);
    }
    sync_directory(path);
    return true;
}

bool write_file_atomically(const std::string& path, const std::string& text, WriteFailure* failure) {
    return write_file_atomically(path, std::vector<uint8_t>(text.begin(), text.end()), failure);
}

}  // namespace qm
