#pragma once
// Where the lines of a run and of the scenario description go: list 101 of a dialog
// (mode 0) or the run's output file (modes 1 and 2).
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/winsys/handles.h"

namespace qm {

constexpr int SCHEDULE_LIST = 101;

int16_t send_item(int16_t mode, std::FILE* ofile, HWND hDlg, int value, const std::string& item);
void send_mo_item(HWND hDlg, int value, const std::string& item);

}  // namespace qm
