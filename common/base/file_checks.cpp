#include "common/base/file_checks.h"

#include <sys/stat.h>

#include <cstdio>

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
    struct stat sa {}, sb {};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace qm
