#pragma once
// A plan in words: the initial rates, then the lines of every event by age.
#include <cstdio>

#include "common/winsys/platform.h"
#include "planner/model/plan.h"

namespace qm {

// Sorts the plan's events and describes them into list 101 of hDlg when ofile is null, or into
// ofile between the "List Of Events" and "Schedule" titles. Each event's `index` becomes
// the list position of its first line (0 for a file, 1000 for an event without a line).
void fill_list(Plan& plan, HWND hDlg, std::FILE* ofile);

}  // namespace qm
