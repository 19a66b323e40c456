#pragma once
// The scenario file (initial values, events, accounts), accounts.dat (an account table
// on its own) and finance.dat (last scenario and random-rate bounds). Every writer
// replaces its file whole or not at all; every reader checks a file before it changes
// anything in memory. All return 1 on success and 0 on failure.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/winsys/handles.h"
#include "planner/model/records.h"

namespace qm {

extern const char* const TEMP_SCENARIO_FILE;  // "./temp1.ret"
extern const char* const ACCOUNTS_FILE;       // "accounts.dat"
extern const char* const SETTINGS_FILE;       // "finance.dat"

// Bytes of a scenario file holding `events` events: 4202 + 160 × events.
constexpr std::size_t scenario_file_size(int events) {
    return INITIAL_VALUES_SIZE + DATA_SIZE * static_cast<std::size_t>(events) + ACCOUNTS_SIZE;
}

// Asks whether the existing file at path is to be replaced; true for Yes.
bool overwrite_anyway(const std::string& path, HWND owner = 0);

// Writes the scenario to szFName, asking before it replaces an existing file;
// on success current_file becomes szFName.
int16_t saveas_vazaru();
// Writes the scenario to current_file; reports a failure.
int16_t save_vazaru();
// Writes the scenario to the temporary scenario file and makes it current.
int16_t new_vazaru();
// Reads the scenario file named by szFName. A missing file fails silently; a damaged
// one (of the wrong length or counts, or with a NaN or an infinity in any number field)
// is refused with a message naming the fault, and the scenario in memory stays as it was.
int16_t get_vazaru();

// accounts.dat. The caller reports a failed write or a missing file; a damaged file
// (as a scenario file's account table can be) is refused with a message of its own,
// leaving the account table as it was.
int16_t write_accounts();
int16_t read_accounts();

// finance.dat. Reading returns 1 when its first line named a scenario path that fits
// szFName; the bounds of its second line are read in any case. A bound that reads as a
// NaN or an infinity damages the file: it is refused with a message and changes nothing.
int16_t write_to_datfile();
int16_t read_from_datfile();

}  // namespace qm
