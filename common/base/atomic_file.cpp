#include "common/base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qm {

namespace {

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a name stands for: a symbolic link is followed to the file it names, as an
// open for writing follows it, so that the link stays and its file is the one replaced.
std::string followed(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1);
        const ssize_t n = readlink(p.c_str(), target.data(), target.size());
        if (n <= 0) return p;
        const std::string to(target.data(), static_cast<std::size_t>(n));
        p = to[0] == '/' ? to : directory_of(p) + to;
    }
    return p;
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

AtomicFileWriter::~AtomicFileWriter() { discard(); }

bool AtomicFileWriter::open(const std::string& name, WriteFailure* failure) {
    discard();
    if (failure) *failure = WriteFailure::none;
    if (name.empty()) return fail(failure, WriteFailure::cannot_create);
    const std::string path = followed(name);

    struct stat old {};
    const bool exists = stat(path.c_str(), &old) == 0;
    // A file that may not be written in place is not replaced either.
    if (exists && access(path.c_str(), W_OK) != 0) return fail(failure, WriteFailure::cannot_create);
    // No file can take the name of a directory: said now rather than after all the writing.
    if (exists && S_ISDIR(old.st_mode)) return fail(failure, WriteFailure::cannot_write);

    std::string temp;
    const int fd = create_temporary(path, temp);
    if (fd < 0) return fail(failure, WriteFailure::cannot_create);
    if (exists && S_ISREG(old.st_mode) && fchmod(fd, old.st_mode & 07777) != 0) {
        close(fd);
        unlink(temp.c_str());
        return fail(failure, WriteFailure::cannot_write);
    }
    file_ = fdopen(fd, "w");
    if (!file_) {
        close(fd);
        unlink(temp.c_str());
        return fail(failure, WriteFailure::cannot_create);
    }
    path_ = path;
    temp_ = temp;
    return true;
}

bool AtomicFileWriter::commit(WriteFailure* failure) {
    if (failure) *failure = WriteFailure::none;
    if (!file_) return fail(failure, WriteFailure::cannot_write);
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    if (ok) ok = fsync(fileno(file_)) == 0;
    if (std::fclose(file_) != 0) ok = false;
    file_ = nullptr;
    if (ok) ok = std::rename(temp_.c_str(), path_.c_str()) == 0;
    if (!ok) {
        unlink(temp_.c_str());
        return fail(failure, WriteFailure::cannot_write);
    }
    sync_directory(path_);
    return true;
}

void AtomicFileWriter::discard() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    unlink(temp_.c_str());
}

bool write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes, WriteFailure* failure) {
    AtomicFileWriter writer;
    if (!writer.open(path, failure)) return false;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), writer.stream());
    return writer.commit(failure);
}

bool write_file_atomically(const std::string& path, const std::string& text, WriteFailure* failure) {
    return write_file_atomically(path, std::vector<uint8_t>(text.begin(), text.end()), failure);
}

}  // namespace qm
