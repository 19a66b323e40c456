#pragma once
#include "planner/cli_options.h"

namespace qm {

// quillmor --compare: the plans' table on standard output, or in the --csv file. Returns
// the exit status: 0, or 2 after one line on standard error.
int run_compare(const CliOptions& opts);

}  // namespace qm
