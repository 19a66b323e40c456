/*
 * Writes a text and flushes it, so that a failure to write out buffered bytes counts too; without
 * an errno, EIO is reported.
 */
#include "common/base/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qm {

int put_standard_output(const char* program, const std::string& text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", program, std::strerror(errno ? errno : EIO));
    return 2;
}

}  // namespace qm
