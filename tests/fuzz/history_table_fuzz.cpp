// The reader of the table of historical returns: a text it takes is a whole table of
// finite figures within their bounds, and one it refuses says why on one line.
#include <cmath>
#include <string_view>

#include "fuzz_support.h"
#include "harnesses.h"
#include "planner/model/history_returns.h"

namespace qm::fuzz {

namespace {

bool within_bounds(float figure) { return std::isfinite(figure) && figure > -100.0f && figure < 1000.0f; }

}  // namespace

int fuzz_history_table(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const HistoryParse parse = parse_history_table(text);
    if (parse.table) {
        require(parse.fault.empty() && text.back() == '\n' && text.find('\r') == std::string_view::npos);
        for (int i = 0; i < HISTORY_YEARS; ++i) {
            const HistoryYear& y = parse.table->years()[static_cast<std::size_t>(i)];
            require(y.year == HISTORY_FIRST_YEAR + i);
            require(within_bounds(y.stocks) && within_bounds(y.bonds) && within_bounds(y.inflation));
        }
    } else {
        require(!parse.fault.empty() && parse.fault.find('\n') == std::string::npos);
    }
    return 0;
}

}  // namespace qm::fuzz
