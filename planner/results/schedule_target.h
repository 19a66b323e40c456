#pragma once
// Whether a schedule may be saved under the name the user chose: never over the open
// scenario or another kept file of the planner, and over any other file only when the
// user says so.
#include <string>

#include "common/winsys/handles.h"

namespace qm {

// The message that refuses path (named `name` in its directory) as a file that holds the
// planner's own data ("plan.ret is a scenario file: choose another name for the
// schedule."); empty when it may take a schedule.
std::string kept_file_refusal(const std::string& path, const std::string& name);

// True when path (named `name` in its directory) may take the schedule. A file that
// holds the planner's own data is refused with one message under "FILE ERROR"; another
// existing file is replaced only after the overwrite question is answered Yes.
bool schedule_may_replace(HWND owner, const std::string& path, const std::string& name);

}  // namespace qm
