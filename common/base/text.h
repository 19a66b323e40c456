#pragma once
// Small helpers on texts, used by both programs.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace qm {

inline bool begins_with(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

// Whether text ends with end, a lower-case ending such as ".csv", in any case.
inline bool ends_with_ignoring_case(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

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

// Whether the text can stand in one line of a line-based file: no control character (a
// line feed, a carriage return, a NUL ...) that would end or break the line.
inline bool fits_one_line(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// A whole number in decimal digits only (no sign, blank or exponent), from lowest to
// highest, into v; false otherwise.
inline bool parse_whole(const std::string& text, unsigned long long lowest, unsigned long long highest,
                        unsigned long long& v) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    v = std::strtoull(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && v >= lowest && v <= highest;
}

}  // namespace qm
