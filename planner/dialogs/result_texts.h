#pragma once
// What the dialogs that show a simulation's result share: its text cut into the lines a
// list shows, Save as CSV and Graph.
#include <functional>
#include <string>
#include <vector>

#include "common/winsys/platform.h"

namespace qm {

// The lines of a text, without their newlines.
std::vector<std::string> lines_of(const std::string& text);

// Writes path, false with the reason in *why when it cannot.
using FileWriter = std::function<bool(const std::string& path, std::string* why)>;

// Save: asks for the file in the directory of spec (which then names the directory the
// file went to, for the next Save), asks before replacing a file, writes it with write
// and shows why when that fails.
void save_csv_as(HWND hDlg, std::string& spec, const FileWriter& write);

// Graph: writes the plotter's file at path with write and starts the plotter on graph_type,
// or shows why the file could not be written.
void show_in_plotter(HWND hDlg, const std::string& path, int graph_type, const FileWriter& write);

}  // namespace qm
