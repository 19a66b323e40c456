// The history file reader: a file it takes keeps every rule of the format, and one it
// refuses says why and leaves the data held before as it was.
#include <string>

#include "fuzz_support.h"
#include "harnesses.h"
#include "plotdata/history_file.h"

namespace qm::fuzz {

int fuzz_history_reader(const uint8_t* data, size_t size) {
    put_input(HISTORY_FILE_NAME, data, size);
    HistoryData d;
    d.stocks = -1;
    std::string error;
    if (read_history_file(HISTORY_FILE_NAME, d, error)) {
        require(history_data_fault(d).empty());
    } else {
        require(!error.empty() && error.find('\n') == std::string::npos);
        require(d.stocks == -1 && d.years.empty());
    }
    return 0;
}

}  // namespace qm::fuzz
