// The sensitivity file reader: a file it takes keeps every rule of the format, and one it
// refuses says why and leaves the data held before as it was.
#include <string>

#include "fuzz_support.h"
#include "harnesses.h"
#include "plotdata/sensitivity_file.h"

namespace qm::fuzz {

int fuzz_sensitivity_reader(const uint8_t* data, size_t size) {
    put_input(SENSITIVITY_FILE_NAME, data, size);
    SensitivityData d;
    d.paths = -1;
    std::string error;
    if (read_sensitivity_file(SENSITIVITY_FILE_NAME, d, error)) {
        require(sensitivity_data_fault(d).empty());
    } else {
        require(!error.empty() && error.find('\n') == std::string::npos);
        require(d.paths == -1 && d.rows.empty());
    }
    return 0;
}

}  // namespace qm::fuzz
