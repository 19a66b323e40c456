#pragma once
// Small helpers on texts, used by both programs.
#include <cstddef>
#include <cstring>
#include <string>

namespace qm {

inline bool begins_with(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

// The text of a fixed-size field of a record: up to its first NUL, or the whole field,
// since a field read from a file need not hold its NUL.
template <std::size_t N>
std::string field_text(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

}  // namespace qm
