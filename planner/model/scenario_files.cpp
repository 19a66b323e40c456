#include "planner/model/scenario_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/base/atomic_file.h"
#include "common/base/file_read.h"
#include "common/base/text.h"
#include "common/winsys/platform.h"
#include "planner/model/records_io.h"
#include "planner/model/scenario_ops.h"

namespace qm {

const char* const TEMP_SCENARIO_FILE = "./temp1.ret";
const char* const ACCOUNTS_FILE = "accounts.dat";
const char* const SETTINGS_FILE = "finance.dat";

namespace {

// finance.dat is two short lines; more than this is not read.
constexpr std::size_t SETTINGS_READ_LIMIT = 64 * 1024;

Fault file_fault(const std::string& text) { return Fault{text, "FILE ERROR"}; }

bool file_exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// Reads at most limit + 1 bytes, enough to tell a file that is too long; `size` is the
// file's whole length. Only a regular file is read: anything else (a FIFO, a device) is
// refused with a fault, as it could block the read or never end it. False when nothing
// was read: a missing file leaves the fault without text.
bool read_file_head(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes, std::uintmax_t& size,
                    Fault& refused) {
    const FileRead r = read_regular_file(path, limit);
    if (r.outcome == ReadOutcome::refused) refused = file_fault(r.why);
    if (!r.ok()) return false;
    bytes.assign(r.bytes.begin(), r.bytes.end());
    size = r.size;
    return true;
}

int16_t peek_i16(const std::vector<uint8_t>& bytes, std::size_t offset) {
    int16_t v = 0;
    if (offset < bytes.size()) {
        ByteReader rd(bytes.data() + offset, bytes.size() - offset);
        rd.i16(v);
    }
    return v;
}

std::string plural(long n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// What is wrong with an account count, or an empty text.
std::string account_count_fault(int16_t count) {
    if (count >= 0 && count <= MAX_ACCOUNTS) return "";
    return "its account count is " + std::to_string(count) + ", at most " + std::to_string(MAX_ACCOUNTS) + " fit.";
}

std::string scenario_file_fault(const std::vector<uint8_t>& bytes, std::uintmax_t size) {
    if (size < INITIAL_VALUES_SIZE)
        return std::to_string(size) + " bytes, expected at least " + std::to_string(scenario_file_size(0)) + ".";
    const int16_t events = peek_i16(bytes, 0);
    if (events < 0 || events > MAX_EVENTS)
        return "its event count is " + std::to_string(events) + ", at most " + std::to_string(MAX_EVENTS) + " fit.";
    if (size != scenario_file_size(events))
        return std::to_string(size) + " bytes, expected " + std::to_string(scenario_file_size(events)) + " for " +
               plural(events, "event") + ".";
    return account_count_fault(peek_i16(bytes, INITIAL_VALUES_SIZE + DATA_SIZE * static_cast<std::size_t>(events)));
}

std::string accounts_file_fault(const std::vector<uint8_t>& bytes, std::uintmax_t size) {
    if (size != ACCOUNTS_SIZE) return std::to_string(size) + " bytes, expected " + std::to_string(ACCOUNTS_SIZE) + ".";
    return account_count_fault(peek_i16(bytes, 0));
}

// "is not a number" or "is infinite", as a damaged number field's value is.
std::string damage_of(float value) { return std::isnan(value) ? "is not a number" : "is infinite"; }

// "event 3 ("Car")", counted from 1 as the file holds them; a nameless one by its number.
std::string entry_text(const char* kind, int index, const std::string& name) {
    const std::string entry = std::string(kind) + " " + std::to_string(index + 1);
    return name.empty() ? entry : entry + " (\"" + name + "\")";
}

std::string account_table_fault(const ACCOUNTS& table, const DamagedField& f) {
    const std::string where = f.entry == NO_ENTRY
                                  ? "its account table"
                                  : entry_text("account", f.entry, account_name(table.accinfo[f.entry]));
    return std::string("the ") + f.name + " of " + where + " " + damage_of(f.value) + ".";
}

// The records of a scenario file of the right shape, read apart from the scenario, which
// a refused file must leave alone.
struct ScenarioImage {
    INITIAL_VALUES initial_values;
    std::vector<DATA> events;
    ACCOUNTS accounts;
};

ScenarioImage read_scenario_image(const std::vector<uint8_t>& bytes) {
    ScenarioImage image;
    ByteReader rd(bytes.data(), bytes.size());
    read_record(rd, image.initial_values);
    image.events.resize(static_cast<std::size_t>(image.initial_values.no_of_events));
    for (DATA& d : image.events) read_record(rd, d);
    read_record(rd, image.accounts);
    return image;
}

// A number field holding a NaN or an infinity, which no dialog stores and which would
// spread through every run, makes the scenario unusable.
std::string scenario_value_fault(const ScenarioImage& image) {
    if (const DamagedField f = damaged_field(image.initial_values))
        return std::string("the initial value ") + f.name + " " + damage_of(f.value) + ".";
    for (std::size_t i = 0; i < image.events.size(); ++i) {
        if (const DamagedField f = damaged_field(image.events[i]))
            return std::string("the ") + f.name + " of " +
                   entry_text("event", static_cast<int>(i), event_name(image.events[i])) + " " + damage_of(f.value) +
                   ".";
    }
    const DamagedField f = damaged_field(image.accounts);
    return f ? account_table_fault(image.accounts, f) : "";
}

// current_file must be able to hold every path that becomes current; a longer one is
// refused rather than cut, since a cut path would name another file.
std::optional<Fault> path_fault(const std::string& path) {
    if (path.size() <= CURRENT_FILE_CHARS) return std::nullopt;
    return file_fault(path + " is too long: a scenario path holds at most " + std::to_string(CURRENT_FILE_CHARS) +
                      " characters.");
}

std::vector<uint8_t> scenario_image(Plan& plan) {
    const int events = std::clamp<int>(plan.current_event, 0, MAX_EVENTS);
    plan.initial_values.no_of_events = static_cast<int16_t>(events);
    ByteWriter w;
    write_record(w, plan.initial_values);
    for (int i = 0; i < events; ++i) write_record(w, plan.data[static_cast<std::size_t>(i)]);
    write_record(w, plan.AccountData);
    return w.bytes();
}

// "Cannot write <path>!" with the system's reason, and what became of the file there.
std::string cannot_write_text(const std::string& path, bool existed, const std::string& reason) {
    return "Cannot write " + path + "! " + reason + (existed ? "; the old file is kept as it was." : ".");
}

// Writes the plan to path, a file the user named (or, with KEPT_FILE, the program's own).
// When no file can be made there, the fault is `cannot_open` (empty: the cannot-write
// text); when the bytes cannot all be put in place, the cannot-write text.
std::optional<Fault> write_scenario(Plan& plan, const std::string& path, const WriteOptions& options,
                                    const std::string& cannot_open) {
    struct stat st {};
    const bool existed = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    WriteFailure failure = WriteFailure::none;
    std::string reason;
    if (write_file_atomically(path, scenario_image(plan), options, &failure, &reason)) return std::nullopt;
    const bool opened = failure != WriteFailure::cannot_create || cannot_open.empty();
    return file_fault(opened ? cannot_write_text(path, existed, reason) : cannot_open);
}

// The first eight numbers of the line, in order, into b; the bounds after the first text
// that is no number keep their values. A number that is no finite float (a NaN, an
// infinity, or beyond a float's range) damages the file: its fault is returned.
std::string read_bounds(const std::string& line, RandomBounds& b) {
    struct Bound {
        float* value;
        const char* name;
    };
    const Bound bounds[] = {{&b.s_min, "s_min"},   {&b.s_max, "s_max"},   {&b.i_min, "i_min"}, {&b.i_max, "i_max"},
                            {&b.tf_min, "tf_min"}, {&b.tf_max, "tf_max"}, {&b.r_min, "r_min"}, {&b.r_max, "r_max"}};
    const char* p = line.c_str();
    for (const Bound& bound : bounds) {
        char* end = nullptr;
        const float v = static_cast<float>(std::strtod(p, &end));
        if (end == p) return "";
        if (!std::isfinite(v)) return std::string("its random-rate bound ") + bound.name + " " + damage_of(v) + ".";
        *bound.value = v;
        p = end;
    }
    return "";
}

// One line of text: up to its line feed, cut at a NUL as a C string would be, without
// the carriage return of a line written on another system.
std::string line_text(const std::string& text, std::size_t begin, std::size_t end) {
    std::string line = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    line = line.substr(0, line.find('\0'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

bool overwrite_anyway(const std::string& path, HWND owner) {
    return platform().MessageBox(owner, path + " exits - Overwrite anyway?", "FILE WARNING", MB_YESNO | MB_ICONHAND) ==
           IDYES;
}

std::optional<Fault> save_plan_as(Plan& plan, const std::string& path, HWND owner) {
    if (auto fault = path_fault(path)) return fault;
    const bool exists = file_exists(path);
    if (exists && !overwrite_anyway(path, owner)) return Fault{};
    return write_scenario(plan, path, USER_FILE, exists ? "Cannot open " + path + "!" : "Cannot open file!");
}

std::optional<Fault> save_plan(Plan& plan, const std::string& path) {
    return write_scenario(plan, path, USER_FILE, "");
}

std::optional<Fault> save_temporary_plan(Plan& plan) {
    const std::string path = TEMP_SCENARIO_FILE;
    return write_scenario(plan, path, KEPT_FILE,
                          file_exists(path) ? "Cannot open " + path + "!" : "Cannot open temporary file!");
}

Loaded<Plan> read_plan(const std::string& path) {
    if (auto fault = path_fault(path)) return {std::nullopt, *fault};
    std::vector<uint8_t> bytes;
    std::uintmax_t size = 0;
    Fault refused;
    if (!read_file_head(path, scenario_file_size(MAX_EVENTS), bytes, size, refused)) return {std::nullopt, refused};
    std::string fault = scenario_file_fault(bytes, size);
    if (!fault.empty()) return {std::nullopt, file_fault(path + " is not a Quillmoor scenario: " + fault)};
    const ScenarioImage image = read_scenario_image(bytes);
    fault = scenario_value_fault(image);
    if (!fault.empty()) return {std::nullopt, file_fault(path + " is damaged: " + fault)};

    Plan plan;
    init_all(plan);
    plan.initial_values = image.initial_values;
    std::copy(image.events.begin(), image.events.end(), plan.data.begin());
    plan.AccountData = image.accounts;
    plan.current_event = image.initial_values.no_of_events;
    return {std::move(plan), {}};
}

bool write_accounts_file(const ACCOUNTS& table) {
    return write_file_atomically(ACCOUNTS_FILE, record_bytes(table), KEPT_FILE);
}

Loaded<ACCOUNTS> read_accounts_file() {
    std::vector<uint8_t> bytes;
    std::uintmax_t size = 0;
    Fault refused;
    if (!read_file_head(ACCOUNTS_FILE, ACCOUNTS_SIZE, bytes, size, refused)) return {std::nullopt, refused};
    const std::string fault = accounts_file_fault(bytes, size);
    if (!fault.empty()) return {std::nullopt, file_fault(std::string(ACCOUNTS_FILE) + " is not an accounts file: " + fault)};
    ACCOUNTS table;
    ByteReader rd(bytes.data(), bytes.size());
    read_record(rd, table);
    if (const DamagedField f = damaged_field(table))
        return {std::nullopt, file_fault(std::string(ACCOUNTS_FILE) + " is damaged: " + account_table_fault(table, f))};
    return {table, {}};
}

namespace {

// The path line 1 keeps: the one given, unless a control character in it would break the
// file's lines; the path the file held stays then.
std::string remembered_path(const std::string& scenario_path) {
    if (fits_one_line(scenario_path)) return scenario_path;
    const FileRead old = read_regular_file(SETTINGS_FILE, SETTINGS_READ_LIMIT);
    return old.ok() ? line_text(old.bytes, 0, old.bytes.find('\n')) : "";
}

}  // namespace

std::optional<Fault> write_settings(const std::string& scenario_path, const RandomBounds& b) {
    const float bounds[] = {b.s_min, b.s_max, b.i_min, b.i_max, b.tf_min, b.tf_max, b.r_min, b.r_max};
    std::string text = remembered_path(scenario_path) + "\n";
    for (std::size_t k = 0; k < std::size(bounds); ++k) {
        char number[64];
        std::snprintf(number, sizeof number, "%6.2f", static_cast<double>(bounds[k]));
        if (k > 0) text += ' ';
        text += number;
    }
    if (write_file_atomically(SETTINGS_FILE, text, KEPT_FILE)) return std::nullopt;
    return file_fault(std::string("Cannot write ") + SETTINGS_FILE + "!");
}

Loaded<Settings> read_settings(const RandomBounds& bounds) {
    std::vector<uint8_t> bytes;
    std::uintmax_t size = 0;
    Fault refused;
    if (!read_file_head(SETTINGS_FILE, SETTINGS_READ_LIMIT, bytes, size, refused)) return {std::nullopt, refused};
    if (bytes.empty()) return {};
    const std::string text(bytes.begin(), bytes.end());

    Settings settings;
    settings.bounds = bounds;
    const std::size_t first_end = text.find('\n');
    if (first_end != std::string::npos) {
        const std::string fault =
            read_bounds(line_text(text, first_end + 1, text.find('\n', first_end + 1)), settings.bounds);
        if (!fault.empty()) return {std::nullopt, file_fault(std::string(SETTINGS_FILE) + " is damaged: " + fault)};
    }

    const std::string path = line_text(text, 0, first_end);
    // A path longer than szFName holds is ignored rather than cut: a cut path names another file.
    if (path.size() <= SZFNAME_CHARS) settings.scenario_path = path;
    return {settings, {}};
}

}  // namespace qm
