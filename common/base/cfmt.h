#pragma once
// printf into a std::string.
#include <string>

namespace qm {

// printf into a string of any length (never truncates, never overflows).
std::string cfmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qm
