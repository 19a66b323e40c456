#include "planner/results/schedule_target.h"

#include <sys/stat.h>

#include "common/base/file_checks.h"
#include "common/base/text.h"
#include "common/winsys/platform.h"
#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm {

namespace {

// Why the file must not be replaced by a schedule, or empty. Kept files are known by
// their identity as well, so that another path or a link to them is refused too.
std::string kept_file_fault(const std::string& path, const std::string& name) {
    if (same_file(path, planner.current_file)) return " is the open scenario";
    if (name == ACCOUNTS_FILE || same_file(path, ACCOUNTS_FILE)) return " holds the accounts";
    if (name == SETTINGS_FILE || same_file(path, SETTINGS_FILE)) return " holds the planner's settings";
    struct stat st {};
    if (ends_with_ignoring_case(name, ".ret") && stat(path.c_str(), &st) == 0) return " is a scenario file";
    return "";
}

}  // namespace

std::string kept_file_refusal(const std::string& path, const std::string& name) {
    const std::string fault = kept_file_fault(path, name);
    return fault.empty() ? "" : name + fault + ": choose another name for the schedule.";
}

bool schedule_may_replace(HWND owner, const std::string& path, const std::string& name) {
    const std::string refusal = kept_file_refusal(path, name);
    if (!refusal.empty()) {
        platform().MessageBox(owner, refusal, "FILE ERROR", MB_OK | MB_ICONSTOP);
        return false;
    }
    struct stat st {};
    return stat(path.c_str(), &st) != 0 || overwrite_anyway(path, owner);
}

}  // namespace qm
