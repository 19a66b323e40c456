#pragma once
// What the command line's runs share: the one-line refusal, the random bounds and the
// files an output must not replace.
#include <optional>
#include <string>

#include "planner/cli_options.h"
#include "planner/model/scenario_files.h"

namespace qm {

// Writes "quillmor: why" to standard error; returns the exit status of bad input, 2.
int fail(const std::string& why);

// The program's own bounds, or those of finance.dat when it is there; a damaged one is
// refused with its fault.
Loaded<RandomBounds> random_bounds();

// The file an --output or --csv would destroy: a scenario run or compared, the planner's
// own data files or the run's plot data file; "" when it destroys none of them.
std::string output_clash(const CliOptions& opts, const std::optional<std::string>& output);

}  // namespace qm
