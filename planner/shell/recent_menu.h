#pragma once
// The File menu's list of the scenarios opened last ("&1 plan.ret", ...), kept in the
// settings file, above Exit.
#include <string>

#include "common/winsys/handles.h"

namespace qm {

// Shows the list as the settings file holds it, in place of the one shown before.
void show_recent_files(HWND hWnd);

// Puts the scenario at the head of the list, in the settings file and in the menu.
void add_recent_file(HWND hWnd, const std::string& path);

// The scenario of a recent item's command, named from the working directory where it lies
// within it ("./plan.ret"), else by its whole path; empty for another command.
std::string recent_file(int command);

}  // namespace qm
