/*
 * Answers questions about paths by opening files or asking for their status, without writing to
 * them or creating them. Both opening modes fail on a missing file.
 */
#include "common/base/file_checks.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

namespace qm {

namespace {

bool opens(const std::string& path, const char* mode) {
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (!f) return false;
    std::fclose(f);
    return true;
}

}  // namespace

bool readable(const std::string& path) { return opens(path, "rb"); }

bool opens_for_update(const std::string& path) { return opens(path, "r+b"); }

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    const bool has_a = stat(a.c_str(), &sa) == 0;
    const bool has_b = stat(b.c_str(), &sb) == 0;
    if (has_a && has_b) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // A file that exists and a name that reaches none cannot be one file.
    if (has_a || has_b) return false;
    const std::filesystem::path pa(a), pb(b);
    if (pa.filename().empty() || pa.filename() != pb.filename()) return false;
    auto directory = [](const std::filesystem::path& p) {
        return p.has_parent_path() ? p.parent_path().string() : std::string(".");
    };
    // Neither exists, so the directories decide: "out.csv" and "./out.csv" both come down to ".".
    return same_file(directory(pa), directory(pb));
}

}  // namespace qm
