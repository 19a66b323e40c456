#include "common/base/file_checks.h"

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

}  // namespace qm
