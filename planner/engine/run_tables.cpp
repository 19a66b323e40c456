/*
 * Turns a null account, as account_by_id can return, into an empty name.
 */
#include "planner/engine/run_tables.h"

namespace qm {

std::string account_name_or_empty(const account_info* a) { return a ? account_name(*a) : std::string(); }

}  // namespace qm
