#pragma once
// The directory listing of the file name dialogs: a list of the files that match a
// pattern, then the subdirectories as "[name]" and the parent as "[..]", with the
// directory shown beside it. There are no drives.
#include <string>
#include <vector>

#include "common/winsys/platform.h"

namespace qm {

// What the listing shows (the callers ask for all three; there are no drives to list).
constexpr int DDL_FILES = 0x0001;
constexpr int DDL_DIRECTORIES = 0x0010;
constexpr int DDL_DRIVES = 0x4000;
constexpr int DDL_ALL = DDL_FILES | DDL_DIRECTORIES | DDL_DRIVES;

// What the list of a dialog shows: the directory listed and, per row, whether the row
// names a directory (a file may be called "[x]" too).
struct DirListing {
    std::string directory;  // absolute
    std::vector<bool> is_directory;
};

// Whether name matches pattern, where "*" stands for any run of characters and "?" for
// any one character; nothing else is special.
bool matches_pattern(const std::string& pattern, const std::string& name);

// Lists the directory that spec names before its last "/" (the working directory when
// it has none) into list list_id: the files matching the pattern after the last "/" (an
// empty pattern is "*") when attrs asks for files, then the subdirectories when it asks
// for those; hidden entries only for a pattern that starts with ".". The listed directory
// becomes the working directory and is shown in static path_id, and spec keeps only its
// pattern. Returns false, changing nothing, when the directory cannot be listed.
bool DlgDirList(HWND dlg, std::string& spec, int list_id, int path_id, int attrs, DirListing& listing);

// The selected row of list list_id: a directory as its name followed by "/" (returns
// true), a file as its name (returns false). Without a selection name is empty.
bool DlgDirSelect(HWND dlg, int list_id, const DirListing& listing, std::string& name);

}  // namespace qm
