// libFuzzer's entry: each program is built with QM_FUZZ_HARNESS naming its harness.
#include <cstddef>
#include <cstdint>

#include "harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return qm::fuzz::QM_FUZZ_HARNESS(data, size);
}
