/*
 * Looks up message texts by a number counted from 1, so the order of the array is the numbering.
 */
#include "planner/model/string_table.h"

#include <iterator>

namespace qm {

namespace {

// New texts belong at the end: one put in earlier would shift the later numbers, and
// INFLATION_RATE_TEXT counts on its text being 13th.
const char* const entries[] = {
    "Vazaru",
    "This amount must be greater than 0.00 and less than 99999999.00.",
    "This age must be between 0 and 120.0.",
    "This rate must be between 0.0% and 1000.0%.",
    "The number of years must be between 1 and 100.",
    "Loan/Mortgage rates must be greater than 0.0 and less than 1000.0.",
    "This age must be between 1.0 and 120.0.",
    "The Applied Rate must be between -20.0% and 20.0%",
    "The birth month value must between 1 and 12",
    "The birth day value must be between 1 and 31",
    "This rate must be between -99.0% and 99.0%",
    "This age must be less than 120.0",
    // The inflation rate's own bounds, which entry 4 does not state.
    "This rate must be between -20.0% and 20.0%.",
};

}  // namespace

std::string load_string(int id) {
    // Id 13 reads entries[12]; 0 and 14 give an empty text.
    if (id < 1 || id > static_cast<int>(std::size(entries))) return "";
    return entries[id - 1];
}

}  // namespace qm
