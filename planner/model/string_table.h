#pragma once
// The planner's string table: the texts that field checks show, loaded by number.
#include <string>

namespace qm {

// The text of entry id (1 to 12), or an empty text for an id the table does not have.
std::string load_string(int id);

}  // namespace qm
