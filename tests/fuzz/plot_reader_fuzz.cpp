// The plot data file reader: whatever the file holds, the counts and texts it keeps
// stay within what the plotter's arrays and buffers hold.
#include <string>

#include "fuzz_support.h"
#include "harnesses.h"
#include "plotdata/plot_reader.h"

namespace qm::fuzz {

int fuzz_plot_reader(const uint8_t* data, size_t size) {
    put_input(PLOT_FILE_NAME, data, size);
    static PlotData pd;  // kept from input to input, as a reread keeps it
    PlotSelection sel;

    require(read_datafile(pd, sel, "") == 1);
    require(pd.no_of_points >= 0 && pd.no_of_points <= PLOT_MAX_POINTS);
    require(pd.no_of_accounts >= 0 && pd.no_of_accounts <= PLOT_MAX_ACCOUNTS);
    for (const std::string* title : {&pd.title1, &pd.title2, &pd.title3})
        require(title->size() <= PLOT_TITLE_CHARS && (title->empty() || title->back() == '\n'));
    for (const std::string& name : pd.accountname)
        require(name.size() <= PLOT_NAME_CHARS && (name.empty() || name.back() == '\n'));
    return 0;
}

}  // namespace qm::fuzz
