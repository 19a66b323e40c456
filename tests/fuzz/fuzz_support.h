#pragma once
// What the harnesses share: the input put in place as a file, and a check that aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qm::fuzz {

inline void put_input(const char* path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

inline void require(bool promise_kept) {
    if (!promise_kept) std::abort();
}

}  // namespace qm::fuzz
