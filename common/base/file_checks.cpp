/*
 * Answers questions about paths with stat, or with an open that is closed at once, so no content
 * is read or changed. Nothing is kept between calls: each answer holds for that moment only.
 */
#include "common/base/file_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace qm {

namespace {

// Opened without waiting: a FIFO without a writer would hold the question up for ever.
bool opens(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

bool readable(const std::string& path) { return opens(path, O_RDONLY); }

bool opens_for_update(const std::string& path) { return opens(path, O_RDWR); }

bool regular_file(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    const bool has_a = stat(a.c_str(), &sa) == 0;
    const bool has_b = stat(b.c_str(), &sb) == 0;
    if (has_a && has_b) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (has_a || has_b) return false;
    // Neither name can be looked up, so the names decide: "out/a.csv" and "./out/a.csv" end alike,
    // and the answer is whether "out" and "./out" are one directory. A bare "a.csv" counts as in
    // ".".
    const std::filesystem::path pa(a), pb(b);
    if (pa.filename().empty() || pa.filename() != pb.filename()) return false;
    auto directory = [](const std::filesystem::path& p) {
        return p.has_parent_path() ? p.parent_path().string() : std::string(".");
    };
    return same_file(directory(pa), directory(pb));
}

}  // namespace qm
