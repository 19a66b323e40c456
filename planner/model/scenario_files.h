#pragma once
// The scenario file (initial values, events, accounts), accounts.dat (an account table
// on its own) and finance.dat (last scenario and random-rate bounds). Every writer
// replaces its file whole or not at all; every reader checks a whole file and returns
// what it read or the fault it found, showing nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/winsys/handles.h"
#include "planner/model/plan.h"
#include "planner/model/state.h"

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

// What a read gives: the value, or none with the fault that refused the file. A read
// that finds no file fails silently: no value, and a fault of no text.
template <class T>
struct Loaded {
    std::optional<T> value;
    Fault fault;
};

// Writes the plan to path, asking (owner) before it replaces an existing file; a No is a
// fault of no text. The path must fit current_file.
std::optional<Fault> save_plan_as(Plan& plan, const std::string& path, HWND owner = 0);
// Writes the plan to path.
std::optional<Fault> save_plan(Plan& plan, const std::string& path);
// Writes the plan to the temporary scenario file.
std::optional<Fault> save_temporary_plan(Plan& plan);
// Reads the scenario file at path (a path that fits current_file). A damaged one (of the
// wrong length or counts, or with a NaN or an infinity in any number field) is refused
// with the fault that names the damage. Nothing is shown.
Loaded<Plan> read_plan(const std::string& path);

// accounts.dat. A damaged file (as a scenario file's account table can be) is refused
// with a fault of its own.
bool write_accounts_file(const ACCOUNTS& table);
Loaded<ACCOUNTS> read_accounts_file();

// finance.dat: the last scenario's path and the random-rate bounds.
struct Settings {
    std::optional<std::string> scenario_path;  // none when its first line does not fit szFName
    RandomBounds bounds;
};
std::optional<Fault> write_settings(const std::string& scenario_path, const RandomBounds& bounds);
// The bounds of its second line in place of those given; a bound that reads as a NaN or
// an infinity damages the file: it is refused with a fault.
Loaded<Settings> read_settings(const RandomBounds& bounds);

}  // namespace qm
