#include "planner/model/scenario_ops.h"

namespace qm {

void init_all() {}

}  // namespace qm
