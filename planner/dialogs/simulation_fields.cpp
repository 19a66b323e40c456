/*
 * Prepares and reads the path count and seed for dialogs that simulate. Reading stops at the first
 * refused field, warns and returns no value, so a caller must test the result before starting
 * work.
 */
#include "planner/dialogs/simulation_fields.h"

#include <string>

#include "common/base/cfmt.h"
#include "common/base/text.h"
#include "planner/simulation/chance.h"

namespace qm {

namespace {

void warn(HWND hDlg, const std::string& text, const char* caption) {
    platform().MessageBox(hDlg, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void open_simulation_fields(HWND hDlg, int paths_id, int seed_id, int default_paths) {
    Platform& p = platform();
    // The size used for reading is 12, so typing stops at 11 characters; the largest seed,
    // 4294967295, needs 10.
    p.LimitDlgItemText(hDlg, paths_id, SIMULATION_NUMBER_CHARS - 1);
    p.LimitDlgItemText(hDlg, seed_id, SIMULATION_NUMBER_CHARS - 1);
    p.SetDlgItemText(hDlg, paths_id, cfmt("%d", default_paths));
}

std::optional<PathsAndSeed> read_simulation_fields(HWND hDlg, int paths_id, int seed_id) {
    Platform& p = platform();
    unsigned long long paths = 0;
    if (!parse_whole(p.GetDlgItemText(hDlg, paths_id, SIMULATION_NUMBER_CHARS), CHANCE_MIN_PATHS, CHANCE_MAX_PATHS,
                     paths)) {
        warn(hDlg, cfmt("Number of paths must be a whole number from %d to %d.", CHANCE_MIN_PATHS, CHANCE_MAX_PATHS),
             "Paths Error!");
        return std::nullopt;
    }
    const std::string seed_text = p.GetDlgItemText(hDlg, seed_id, SIMULATION_NUMBER_CHARS);
    unsigned long long seed = 0;
    // An empty seed is a valid choice, so it is tested before parsing and skips the refusal.
    if (!seed_text.empty() && !parse_whole(seed_text, 0, UINT32_MAX, seed)) {
        warn(hDlg, cfmt("Seed must be empty or a whole number from 0 to %u.", UINT32_MAX), "Seed Error!");
        return std::nullopt;
    }
    // A typed 0 is kept as seed 0; only an empty field takes one from the clock.
    return PathsAndSeed{static_cast<int>(paths),
                        seed_text.empty() ? chance_seed_from_clock() : static_cast<uint32_t>(seed)};
}

}  // namespace qm
