#pragma once
// The dialogs of other folders that the schedule window opens before it runs again: the
// initial values dialog, the accounts editor, and the initial values derived from the
// accounts. Whoever provides them installs them here; an unset one does nothing.
#include <functional>

#include "common/winsys/platform.h"

namespace qm {

struct ScheduleHooks {
    std::function<void(HWND owner)> edit_initial_values;  // DoInitDlg, modal
    std::function<void(HWND owner)> edit_accounts;        // DoEditAccountsDlg, modal
    std::function<void()> derive_initial_values;          // do_initial_values
};

void set_schedule_hooks(ScheduleHooks hooks);
const ScheduleHooks& schedule_hooks();

}  // namespace qm
