// The compare file reader: a file it takes keeps every rule of the format, and one it
// refuses says why and leaves the data held before as it was.
#include <string>

#include "fuzz_support.h"
#include "harnesses.h"
#include "plotdata/compare_file.h"

namespace qm::fuzz {

int fuzz_compare_reader(const uint8_t* data, size_t size) {
    put_input(COMPARE_FILE_NAME, data, size);
    CompareData d;
    d.names.push_back("held");
    std::string error;
    if (read_compare_file(COMPARE_FILE_NAME, d, error)) {
        require(compare_data_fault(d).empty());
    } else {
        require(!error.empty() && error.find('\n') == std::string::npos);
        require(d.names.size() == 1 && d.rows.empty());
    }
    return 0;
}

}  // namespace qm::fuzz
