#pragma once
// A file's bytes, read or put whole, for the tests of the files beside plotinf.tmp.
#include <fstream>
#include <iterator>
#include <string>

namespace qm::test {

inline std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace qm::test
