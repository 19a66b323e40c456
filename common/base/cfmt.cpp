/*
 * Formats in two passes, one to measure and one to write, so the string is exactly as long as the
 * text; an error or empty result gives "".
 */
#include "common/base/cfmt.h"

#include <cstdarg>
#include <cstdio>

namespace qm {

std::string cfmt(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list sizing;
    // The measuring pass uses up the list it is given, so it gets a copy.
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string out;
    if (length > 0) {
        out.resize(static_cast<size_t>(length));
        std::vsnprintf(&out[0], out.size() + 1, format, args);
    }
    va_end(args);
    return out;
}

}  // namespace qm
