/*
 * Refreshes an open scenario view from the current scenario; view_is_up guards the handle, so
 * otherwise nothing is touched.
 */
#include "planner/dialogs/scenario_view.h"

#include "common/winsys/platform.h"
#include "planner/model/state.h"
#include "planner/services/event_descriptions.h"
#include "planner/services/open_plan.h"

namespace qm {

void refill_view() {
    if (!planner.view_is_up) return;
    platform().ListResetContent(planner.view_hDlg, VIEW_LIST);
    fill_list(scenario, planner.view_hDlg, nullptr);
}

}  // namespace qm
