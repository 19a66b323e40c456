#pragma once
// What the dialogs that show a table of results do with it: list its lines, save it as
// CSV through the save dialog, and graph it from a file of its own beside the plot data
// file. A failed write is said in a message over the dialog.
#include <functional>
#include <string>
#include <vector>

#include "common/winsys/platform.h"

namespace qm {

// Writes a file at path: false with the reason in *why when it fails.
using FileWriter = std::function<bool(const std::string& path, std::string* why)>;

// The lines of a text, without their newlines.
std::vector<std::string> lines_of(const std::string& text);

// Save: the save dialog, starting from spec ("./*.csv" at first; it becomes the chosen
// directory's), and the question before an existing file is replaced.
void save_csv_as(HWND hDlg, std::string& spec, const FileWriter& write);

// Graph: writes the graph's file at path, then starts the plotter on graph_type.
void graph_from_file(HWND hDlg, const std::string& path, int graph_type, const FileWriter& write);

}  // namespace qm
