#pragma once
// "Run with Historical Rates" (template "history_year"): asks the schedule window's
// historical run for its start year and stocks share.
#include <cstdint>

#include "common/winsys/platform.h"
#include "planner/engine/history_rates.h"

namespace qm {

constexpr int HY_START_YEAR = 101;
constexpr int HY_STOCKS = 102;
constexpr int HY_OK = 103;
constexpr int HY_CANCEL = 104;

// The choice the dialog shows when it opens and hands back on OK.
struct HistoryRunChoice {
    int start_year = HISTORY_FIRST_YEAR;
    float stocks_share = DEFAULT_STOCKS_SHARE;
};

const DialogTemplate& history_year_template();

// Shows choice; OK checks the start year (HISTORY_FIRST_YEAR to last_start_year), then the
// stocks share, each refusal keeping the dialog open, and hands both back in choice.
// Returns 1 after OK, 0 after Cancel (choice as it was).
int16_t DoHistoryYearDlg(HWND owner, HistoryRunChoice& choice, int last_start_year);

}  // namespace qm
