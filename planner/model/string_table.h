#pragma once
// The planner's string table: the texts that field checks show, loaded by number.
#include <string>

namespace qm {

// "This rate must be between -20.0% and 20.0%."
constexpr int INFLATION_RATE_TEXT = 13;

// The text of entry id (1 to 13), or an empty text for an id the table does not have.
std::string load_string(int id);

}  // namespace qm
