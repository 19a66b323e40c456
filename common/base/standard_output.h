#pragma once
// What a program prints on standard output and nothing else (--help, --version).
#include <string>

namespace qm {

// Writes text to standard output; 0, or 2 after one line on standard error ("quillmor:
// cannot write standard output: No space left on device") when it did not all get there.
int put_standard_output(const char* program, const std::string& text);

}  // namespace qm
