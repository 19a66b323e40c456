#pragma once
// Small helpers on texts, used by both programs.
#include <algorithm>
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

// Stores a text into a fixed-size field: at most N - 1 characters and the NUL, the rest
// of the field zeroed.
template <std::size_t N>
void set_field_text(char (&field)[N], const std::string& text) {
    const std::size_t n = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, N - n);
}

}  // namespace qm
