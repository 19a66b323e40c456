#pragma once
// The schedule file of a saving run: the user names it with the save form of the file
// name dialog, it is opened for writing and receives the scenario description first.
#include <cstdio>

#include "common/winsys/platform.h"

namespace qm {

// Returns the opened file, or nullptr when the user cancelled (no message) or the file
// cannot be opened ("Cannot open <name>" under "FILE ERROR").
std::FILE* open_schedule_file(HWND hDlg);

}  // namespace qm
