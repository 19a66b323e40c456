/*
 * Keeps named settings in a small text file of bracketed sections with name=value entries, and
 * builds the printers' device entries and page set-ups on top of it. Nothing is cached: each
 * lookup reads the file again and searches its lines, so a change on disk is seen by the next
 * call. A write edits one line in the list of lines and puts the whole text back, which keeps
 * comments, blank lines and unrelated entries.
 */
#include "common/print/printer_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "common/base/atomic_file.h"
#include "common/base/file_read.h"
#include "common/base/text.h"

namespace qm {

namespace {

// Empty means that settings_path works the place out from the environment.
std::string chosen_path;

// Taking off the carriage return as well lets files with CRLF line ends parse like others.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// unsigned char parameters matter: tolower is undefined for negative values, which a plain char
// can hold.
bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// A settings file is a few lines; one longer than this is none.
constexpr std::size_t SETTINGS_LIMIT = 1024 * 1024;

// The file's lines; none when it is missing or refused (settings_file_fault says why).
FileRead read_settings(const std::string& path) { return read_whole_file(path, SETTINGS_LIMIT); }

std::vector<std::string> lines_of(const FileRead& r) {
    std::vector<std::string> lines;
    if (!r.ok()) return lines;
    std::istringstream in(r.bytes);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> read_lines(const std::string& path) { return lines_of(read_settings(path)); }

// The section name of a "[name]" line.
std::optional<std::string> section_of(const std::string& line) {
    const std::string t = trimmed(line);
    // The length test comes first, since front and back need a non-empty string and size - 2 must
    // not wrap.
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return std::nullopt;
    return trimmed(t.substr(1, t.size() - 2));
}

// The entry name and value of a "name=value" line; comments (";") are none.
bool entry_of(const std::string& line, std::string& name, std::string& value) {
    const std::string t = trimmed(line);
    // The split is at the first equals sign, so "a=b=c" gives the name "a" and the value "b=c".
    const auto eq = t.find('=');
    if (t.empty() || t[0] == ';' || eq == std::string::npos) return false;
    name = trimmed(t.substr(0, eq));
    value = trimmed(t.substr(eq + 1));
    return true;
}

// Where the entry stands in the lines: its line, or the line after which it belongs
// (the end of its section), or npos for both when the section is missing.
struct Place {
    std::size_t entry_line = std::string::npos;
    std::size_t section_end = std::string::npos;
};

// The first matching entry wins, even if the section appears twice. section_end moves only past
// headers and entries, not past blank lines or comments: for "[windows]", "device=x", "",
// "[other]" it is 2, so a new entry lands before the blank line.
Place find_entry(const std::vector<std::string>& lines, const std::string& section, const std::string& entry) {
    Place p;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto s = section_of(lines[i])) {
            inside = same_name(*s, section);
            if (inside) p.section_end = i + 1;
            continue;
        }
        if (!inside) continue;
        std::string name, value;
        if (entry_of(lines[i], name, value)) {
            if (same_name(name, entry) && p.entry_line == std::string::npos) p.entry_line = i;
            p.section_end = i + 1;
        }
    }
    return p;
}

std::string page_setup_section(const PrinterDevice& printer) { return printer.device + "," + printer.port; }

}  // namespace

std::string settings_path() {
    if (!chosen_path.empty()) return chosen_path;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string dir;
    // A relative XDG_CONFIG_HOME is ignored, and the directory under HOME is used.
    if (config && config[0] == '/') {
        dir = config;
    } else {
        const char* home = std::getenv("HOME");
        dir = std::string(home ? home : ".") + "/.config";
    }
    return dir + "/quillmoor/quillmoor.ini";
}

void set_settings_path(const std::string& path) { chosen_path = path; }

std::string chosen_settings_path() { return chosen_path; }

// def is returned only when the entry is absent; an entry with nothing after its equals sign gives
// an empty string.
std::string GetProfileString(const std::string& section, const std::string& entry, const std::string& def) {
    const std::vector<std::string> lines = read_lines(settings_path());
    const Place p = find_entry(lines, section, entry);
    if (p.entry_line == std::string::npos) return def;
    std::string name, value;
    entry_of(lines[p.entry_line], name, value);
    return value;
}

// A file that is merely missing counts as no fault and gives an empty string.
std::string settings_file_fault() {
    const FileRead r = read_settings(settings_path());
    return r.outcome == ReadOutcome::refused ? r.why : "";
}

bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) {
    // A line break inside any part would split the entry and could forge other lines.
    if (!fits_one_line(section) || !fits_one_line(entry) || !fits_one_line(value)) return false;
    const std::string path = settings_path();
    const FileRead old = read_settings(path);
    // A file that cannot be read is not replaced by one that lost its other entries.
    if (old.outcome == ReadOutcome::refused || (!old.ok() && access(path.c_str(), F_OK) == 0)) return false;
    std::vector<std::string> lines = lines_of(old);
    const Place p = find_entry(lines, section, entry);
    const std::string line = entry + "=" + value;
    if (p.entry_line != std::string::npos) {
        lines[p.entry_line] = line;
    } else if (p.section_end != std::string::npos) {
        lines.insert(lines.begin() + static_cast<long>(p.section_end), line);
    } else {
        lines.push_back("[" + section + "]");
        lines.push_back(line);
    }
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    std::error_code ec;
    // The error code only keeps this from throwing; the result reported is that of the write.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return write_file_atomically(path, text, KEPT_FILE);
}

// The third part keeps any further commas: "a,b,c,d" ends in "c,d". out is changed only on
// success.
bool split_device_entry(const std::string& entry, PrinterDevice& out) {
    const auto first = entry.find(',');
    const auto second = first == std::string::npos ? std::string::npos : entry.find(',', first + 1);
    if (second == std::string::npos) return false;
    PrinterDevice d{trimmed(entry.substr(0, first)), trimmed(entry.substr(first + 1, second - first - 1)),
                    trimmed(entry.substr(second + 1))};
    if (d.device.empty() || d.driver.empty() || d.port.empty()) return false;
    out = d;
    return true;
}

std::string default_device_entry(const std::string& system_printer) {
    if (system_printer.empty()) return "PDF,pdf,.";
    return system_printer + ",cups," + system_printer;
}

PageSetup read_page_setup(const PrinterDevice& printer) {
    const std::string section = page_setup_section(printer);
    PageSetup s;
    s.paper = GetProfileString(section, "paper", "");
    const std::string orientation = GetProfileString(section, "orientation", "0");
    // Any other text leaves the orientation at the default of PageSetup.
    if (orientation == "1" || orientation == "2") s.orientation = static_cast<int16_t>(orientation[0] - '0');
    return s;
}

bool write_page_setup(const PrinterDevice& printer, const PageSetup& setup) {
    const std::string section = page_setup_section(printer);
    // The orientation is written only after the paper has been stored.
    return WriteProfileString(section, "paper", setup.paper) &&
           WriteProfileString(section, "orientation", std::to_string(setup.orientation));
}

}  // namespace qm
