#pragma once
// The File menu's list of the scenarios opened last ("&1 plan.ret", ...), kept in the
// settings file, above Exit.
#include <string>

#include "common/winsys/handles.h"

namespace qm {

// Shows the list as the settings file holds it, in place of the one shown before.
void show_recent_files(HWND hWnd);

// What a scenario whose name holds a control character is told when it is opened or
// saved: the name would break the lines of finance.dat and the settings file.
extern const char* const UNREMEMBERED_NAME;

// Puts the scenario at the head of the list, in the settings file and in the menu; a name
// with a control character is not remembered (UNREMEMBERED_NAME says so, "FILE WARNING"),
// and the list stays as it was.
void add_recent_file(HWND hWnd, const std::string& path);

// The scenario of a recent item's command, named from the working directory where it lies
// within it ("./plan.ret"), else by its whole path; empty for another command.
std::string recent_file(int command);

}  // namespace qm
