/*
 * Lists a directory into a dialog's list box and turns the selected row back into a name. The
 * listing reads and sorts the entries, moves the working directory there, then fills the list and
 * a parallel record of which rows are directories. Selection relies on that record, so the caller
 * must pass the listing that belongs to the list's present content.
 */
#include "planner/services/dir_listing.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/winsys/program_start.h"

namespace qm {

namespace fs = std::filesystem;

// Takes time proportional to the two lengths multiplied at worst, as only the last "*" is ever
// retried.
bool matches_pattern(const std::string& pattern, const std::string& name) {
    // Greedy walk that backs up to the last "*" on a mismatch.
    std::size_t p = 0, n = 0;
    std::size_t star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string::npos) {
            // Lets the last "*" take one more character and tries again. For "*.sch" and "a.s.sch"
            // the first ".s" matches, then "c" meets "."; the star grows until it covers "a.s" and
            // the rest fits.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up, so the pattern matches only if nothing but stars was left in it.
    return p == pattern.size();
}

namespace {

struct Entries {
    std::vector<std::string> files;
    std::vector<std::string> directories;
};

// The entries of dir, sorted; false when it cannot be read.
bool read_entries(const std::string& dir, const std::string& pattern, int attrs, Entries& out) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return false;
    const bool show_hidden = !pattern.empty() && pattern[0] == '.';
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return false;
        const std::string name = it->path().filename().string();
        if (name[0] == '.' && !show_hidden) continue;
        // A separate error code: an entry whose type cannot be read counts as neither kind and is
        // skipped without ending the listing.
        std::error_code type_ec;
        if (it->is_directory(type_ec)) {
            if (attrs & DDL_DIRECTORIES) out.directories.push_back(name);
        } else if (it->is_regular_file(type_ec)) {
            if ((attrs & DDL_FILES) && matches_pattern(pattern, name)) out.files.push_back(name);
        }
    }
    std::sort(out.files.begin(), out.files.end());
    std::sort(out.directories.begin(), out.directories.end());
    return true;
}

}  // namespace

bool DlgDirList(HWND dlg, std::string& spec, int list_id, int path_id, int attrs, DirListing& listing) {
    const std::size_t slash = spec.rfind('/');
    std::string dir = ".";
    std::string pattern = spec;
    if (slash != std::string::npos) {
        dir = slash == 0 ? "/" : spec.substr(0, slash);
        pattern = spec.substr(slash + 1);
    }
    if (pattern.empty()) pattern = "*";

    Entries entries;
    // Reading and entering the directory both come before the list, the listing or spec is
    // touched, so a failure leaves the old view usable.
    if (!read_entries(dir, pattern, attrs, entries)) return false;
    if (chdir(dir.c_str()) != 0) return false;
    const std::string here = current_directory();

    Platform& p = platform();
    p.ListResetContent(dlg, list_id);
    listing.directory = here;
    listing.is_directory.clear();
    // Each added row gets one entry in is_directory, in the same order; the list must keep that
    // order for row numbers to agree.
    for (const auto& f : entries.files) {
        p.ListAddString(dlg, list_id, f);
        listing.is_directory.push_back(false);
    }
    // The directory iterator skips "." and "..", so the parent is added by hand, except at the
    // root, which has none above it.
    if ((attrs & DDL_DIRECTORIES) && here != "/") {
        p.ListAddString(dlg, list_id, "[..]");
        listing.is_directory.push_back(true);
    }
    for (const auto& d : entries.directories) {
        p.ListAddString(dlg, list_id, "[" + d + "]");
        listing.is_directory.push_back(true);
    }
    p.SetDlgItemText(dlg, path_id, here);
    spec = pattern;
    return true;
}

bool DlgDirSelect(HWND dlg, int list_id, const DirListing& listing, std::string& name) {
    Platform& p = platform();
    const int row = p.ListGetCurSel(dlg, list_id);
    name.clear();
    if (row < 0 || static_cast<std::size_t>(row) >= listing.is_directory.size()) return false;
    name = p.ListGetText(dlg, list_id, row);
    // A false return with a name set means a file; with an empty name it means no selection.
    if (!listing.is_directory[static_cast<std::size_t>(row)]) return false;
    // Strips the brackets: "[src]" has 5 characters, so 3 are taken from position 1, giving
    // "src/"; "[..]" gives "../".
    name = name.substr(1, name.size() - 2) + "/";
    return true;
}

}  // namespace qm
