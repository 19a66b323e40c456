#pragma once
// Save of a dialog's table as CSV: the save dialog (starting where the last Save went),
// the question before an existing file is replaced, and a failed write in a message.
#include <functional>
#include <string>

#include "common/winsys/platform.h"

namespace qm {

// Writes the chosen file with write(path, why): false with the reason in *why when it fails.
using CsvWriter = std::function<bool(const std::string& path, std::string* why)>;

// spec is the save dialog's pattern, "./*.csv" at first; it becomes the chosen directory's.
void save_csv_as(HWND hDlg, std::string& spec, const CsvWriter& write);

}  // namespace qm
