#pragma once
// The number of paths and the seed of a dialog that simulates, read and checked in that
// order: the paths from CHANCE_MIN_PATHS to CHANCE_MAX_PATHS, the seed empty (from the
// clock) or a whole number; a refusal shows its message.
#include <cstdint>
#include <optional>

#include "common/winsys/platform.h"

namespace qm {

constexpr int SIMULATION_NUMBER_CHARS = 12;  // the fields take fewer characters than this

struct PathsAndSeed {
    int paths = 0;
    uint32_t seed = 0;
};

// Limits the two fields to what they take and shows the default number of paths.
void open_simulation_fields(HWND hDlg, int paths_id, int seed_id, int default_paths);

std::optional<PathsAndSeed> read_simulation_fields(HWND hDlg, int paths_id, int seed_id);

}  // namespace qm
