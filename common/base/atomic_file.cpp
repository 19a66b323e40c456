#include "common/base/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {

WriteFault& write_fault() {
    static WriteFault fault;
    return fault;
}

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

// The modes a file made now gets.
mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string descriptor_name(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// The descriptor a name stands for ("/dev/stdout", "/dev/fd/3", "/proc/self/fd/3"), or -1.
// Such a name is the descriptor as the caller's shell set it up: `>> log` appends to the
// log, so the log must not be replaced by name.
int descriptor_named(const std::string& name) {
    if (name == "/dev/stdout") return STDOUT_FILENO;
    if (name == "/dev/stderr") return STDERR_FILENO;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        const std::string p(prefix);
        if (name.size() <= p.size() || name.compare(0, p.size(), p) != 0) continue;
        const std::string number = name.substr(p.size());
        if (number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos) return -1;
        return std::stoi(number);
    }
    return -1;
}

std::string temporary_name(const std::string& directory, int pid, unsigned n) {
    return directory + ".quillmoor-" + std::to_string(pid) + "-" + std::to_string(n) + ".tmp";
}

// A name beside the target that no other writer of this machine uses now, also when
// runs on several threads write their files at once.
std::string temporary_name(const std::string& directory) {
    static std::atomic<unsigned> counter{0};
    return temporary_name(directory, getpid(), counter.fetch_add(1, std::memory_order_relaxed));
}

// Removes the temporaries that writers killed between naming their file and putting it
// in place left in the directory: those of processes that are gone. A live writer's stay.
void remove_stale_temporaries(const std::string& directory) {
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return;
    const pid_t self = getpid();
    while (const dirent* entry = readdir(dir)) {
        int pid = 0;
        unsigned n = 0;
        char tail = 0;
        if (std::sscanf(entry->d_name, ".quillmoor-%d-%u.tm%c", &pid, &n, &tail) != 3 || tail != 'p') continue;
        if (temporary_name("", pid, n) != entry->d_name || pid <= 0 || pid == self) continue;
        if (kill(pid, 0) != 0 && errno == ESRCH) unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

// Makes the rename itself durable; a directory that cannot be synced changes nothing,
// as the file is in place by then.
void sync_directory(const std::string& path) {
    const std::string dir = directory_of(path);
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

// A link nobody else can have planted: the user's own, in a directory the user owns and
// nobody else may write (the rule of the kernel's protected symbolic links).
bool own_link_in_own_directory(const std::string& name, const struct stat& link) {
    if (link.st_uid != geteuid()) return false;
    const std::string dir = directory_of(name);
    struct stat st {};
    if (stat(dir.empty() ? "." : dir.c_str(), &st) != 0) return false;
    return st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool fail(WriteFailure* failure, WriteFailure why) {
    if (failure) *failure = why;
    return false;
}

}  // namespace

WriteFault installed_write_fault() { return write_fault(); }

void set_write_fault(WriteFault fault) { write_fault() = std::move(fault); }

AtomicFileWriter::~AtomicFileWriter() { discard(); }

std::string AtomicFileWriter::why() const { return error_ ? std::strerror(error_) : std::string(); }

int AtomicFileWriter::fault(WriteStep step) {
    const int nth = ++steps_[static_cast<int>(step)];
    const WriteFault& f = write_fault();
    return f ? f(path_, step, nth) : 0;
}

bool AtomicFileWriter::failed(int error) {
    if (!error_) error_ = error ? error : EIO;
    return false;
}

bool AtomicFileWriter::open(const std::string& name, const WriteOptions& options, WriteFailure* failure) {
    discard();
    error_ = 0;
    for (int& n : steps_) n = 0;
    options_ = options;
    in_place_ = false;
    unnamed_ = false;
    prepared_ = false;
    held_.clear();
    temp_.clear();
    if (failure) *failure = WriteFailure::none;
    auto refuse = [this, failure](WriteFailure why, int error) {
        failed(error);
        return fail(failure, why);
    };
    if (name.empty()) return refuse(WriteFailure::cannot_create, ENOENT);
    const bool by_user = options.naming == FileNaming::user;

    if (const int given = by_user ? descriptor_named(name) : -1; given >= 0) {
        path_ = name;
        return open_in_place(fcntl(given, F_DUPFD_CLOEXEC, 0), failure);
    }
    struct stat old {};
    bool exists = lstat(name.c_str(), &old) == 0;
    path_ = name;
    if (exists && S_ISLNK(old.st_mode) && by_user) {
        path_ = followed(name);
        exists = stat(name.c_str(), &old) == 0;
    } else if (exists && S_ISLNK(old.st_mode) && own_link_in_own_directory(name, old)) {
        // The user's own link to a file (or to a name with none yet) is followed; one to
        // a device or a FIFO is replaced itself, as nothing could be kept there.
        struct stat target {};
        const bool target_exists = stat(name.c_str(), &target) == 0;
        if (!target_exists || S_ISREG(target.st_mode)) {
            path_ = followed(name);
            exists = target_exists;
            old = target;
        }
    }
    // No file can take the name of a directory: said now rather than after all the writing.
    if (exists && S_ISDIR(old.st_mode)) return refuse(WriteFailure::cannot_write, EISDIR);
    // A device or FIFO the user named keeps nothing that could be lost: it takes the bytes
    // as they are. Under the program's own names whatever is there is replaced.
    if (exists && by_user && !S_ISREG(old.st_mode))
        return open_in_place(::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC), failure);
    const bool regular = exists && S_ISREG(old.st_mode);
    // A file that may not be written in place is not replaced either.
    if (regular && access(path_.c_str(), W_OK) != 0) return refuse(WriteFailure::cannot_create, errno);
    mode_ = regular ? old.st_mode & 07777 : new_file_mode();
    remove_stale_temporaries(directory_of(path_));
    const int fd = create_temporary(directory_of(path_), mode_);
    if (fd < 0) return refuse(WriteFailure::cannot_create, errno);
    return open_stream(fd) || fail(failure, WriteFailure::cannot_create);
}

bool AtomicFileWriter::open_in_place(int fd, WriteFailure* failure) {
    if (fd < 0) {
        failed(errno);
        return fail(failure, WriteFailure::cannot_create);
    }
    in_place_ = true;
    return open_stream(fd) || fail(failure, WriteFailure::cannot_create);
}

// An unnamed file in the directory where the system makes one (and this process can
// name it later through /proc), else a new name that only the owner may read until the
// file is complete. -1, with errno, when neither can be made.
int AtomicFileWriter::create_temporary(const std::string& directory, mode_t mode) {
    if (fault(WriteStep::unnamed_temporary) == 0) {
        const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0 && access(descriptor_name(fd).c_str(), F_OK) == 0 && fchmod(fd, mode) == 0) {
            unnamed_ = true;
            return fd;
        }
        if (fd >= 0) ::close(fd);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporary_name(directory);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            temp_ = name;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool AtomicFileWriter::open_stream(int fd) {
    fd_ = fd;
    file_ = fopencookie(this, "w", cookie_io_functions_t{nullptr, write_out, nullptr, close_out});
    if (file_) return true;
    failed(errno);
    ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
    return false;
}

// Every byte reaches the file, or false with the system's reason (kept for why()).
bool AtomicFileWriter::write_all(const char* bytes, std::size_t size) {
    if (const int error = fault(WriteStep::write)) {
        errno = error;
        return failed(error);
    }
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            errno = error;
            return failed(error);
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The stream's writes; a device's are held until the commit.
ssize_t AtomicFileWriter::write_out(void* writer, const char* bytes, std::size_t size) {
    AtomicFileWriter& w = *static_cast<AtomicFileWriter*>(writer);
    if (w.in_place_) {
        w.held_.append(bytes, size);
        return static_cast<ssize_t>(size);
    }
    return w.write_all(bytes, size) ? static_cast<ssize_t>(size) : 0;
}

// A device stays open for the commit, which writes into it.
int AtomicFileWriter::close_out(void* writer) {
    AtomicFileWriter& w = *static_cast<AtomicFileWriter*>(writer);
    return w.in_place_ ? 0 : w.close_descriptor();
}

int AtomicFileWriter::close_descriptor() {
    int error = fault(WriteStep::close);
    if (::close(fd_) != 0 && !error) error = errno;
    fd_ = -1;
    if (!error) return 0;
    failed(error);
    errno = error;
    return -1;
}

// The complete temporary gets a name of its own beside the target (an unnamed one is
// linked there, a named one gets the target's modes), so that a rename can put it in place.
bool AtomicFileWriter::name_temporary() {
    if (!unnamed_) return fchmod(fd_, mode_) == 0 || failed(errno);
    auto link_as = [this](const std::string& name) {
        const int done = linkat(AT_FDCWD, descriptor_name(fd_).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        if (done != 0 && errno == ENOENT) return linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
        return done == 0;
    };
    const std::string directory = directory_of(path_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporary_name(directory);
        if (link_as(name)) {
            temp_ = name;
            return true;
        }
        if (errno != EEXIST) return failed(errno);
    }
    return failed(EEXIST);
}

bool AtomicFileWriter::prepare(WriteFailure* failure) {
    if (failure) *failure = WriteFailure::none;
    if (prepared_) return true;
    if (!file_) return fail(failure, WriteFailure::cannot_write);
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    if (!ok) failed(EIO);  // keeps the write's own reason when it gave one
    if (ok && !in_place_ && options_.durability == Durability::synced) {
        const int error = fault(WriteStep::fsync);
        ok = error == 0 ? fsync(fd_) == 0 || failed(errno) : failed(error);
    }
    if (ok && !in_place_) ok = name_temporary();
    if (std::fclose(file_) != 0) ok = false;
    file_ = nullptr;
    if (!ok) {
        discard();
        return fail(failure, WriteFailure::cannot_write);
    }
    prepared_ = true;
    return true;
}

bool AtomicFileWriter::put_held_bytes() {
    const bool ok = write_all(held_.data(), held_.size());
    return close_descriptor() == 0 && ok;
}

bool AtomicFileWriter::commit(WriteFailure* failure) {
    if (!prepare(failure)) return false;
    prepared_ = false;
    bool ok = true;
    if (in_place_) {
        ok = put_held_bytes();
    } else {
        const int error = fault(WriteStep::rename);
        ok = error == 0 ? std::rename(temp_.c_str(), path_.c_str()) == 0 || failed(errno) : failed(error);
        if (!ok) unlink(temp_.c_str());
        temp_.clear();
    }
    held_.clear();
    if (!ok) return fail(failure, WriteFailure::cannot_write);
    if (!in_place_ && options_.durability == Durability::synced) sync_directory(path_);
    return true;
}

void AtomicFileWriter::discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (in_place_ && fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
    held_.clear();
    prepared_ = false;
}

bool write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes, const WriteOptions& options,
                           WriteFailure* failure, std::string* why) {
    AtomicFileWriter writer;
    bool ok = writer.open(path, options, failure);
    if (ok && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), writer.stream());
    if (ok) ok = writer.commit(failure);
    if (!ok && why) *why = writer.why();
    return ok;
}

bool write_file_atomically(const std::string& path, const std::string& text, const WriteOptions& options,
                           WriteFailure* failure, std::string* why) {
    return write_file_atomically(path, std::vector<uint8_t>(text.begin(), text.end()), options, failure, why);
}

}  // namespace qm
