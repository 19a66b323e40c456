#pragma once
// A plan: what a scenario file holds (the initial values, the event table with its
// count, the account table). A value: whatever loads, runs, simulates or edits a plan is
// given one, and a copy is a plan of its own.
#include <array>
#include <cstdint>
#include <string>

#include "planner/model/records.h"

namespace qm {

struct Plan {
    INITIAL_VALUES initial_values;
    std::array<DATA, DATA_RECORDS> data;
    int16_t current_event = 0;  // the events in use: data[0] to data[current_event - 1]
    ACCOUNTS AccountData;
};

// What a file read refuses with: the message's text and caption.
struct Fault {
    std::string text;
    std::string caption;
};

}  // namespace qm
