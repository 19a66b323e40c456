#pragma once
// The fields that the withdrawal, deposit and transfer dialogs share: description, start
// and end age, amount and apply rate, and the plain check boxes for a one-time event and
// for the inflation rate. Each dialog names its ids.
#include <vector>

#include "common/winsys/platform.h"
#include "planner/model/records.h"

namespace qm {

struct CashEventIds {
    int name;
    int start_age;
    int end_age;
    int amount;
    int apply_rate;
    int once;
    int inflate;
};

// The five edits with their labels, in the order OK checks them.
std::vector<ControlSpec> cash_event_edits(const CashEventIds& ids);

void show_cash_event(HWND hDlg, const CashEventIds& ids, const char* amount_format, const DATA& d);
// OK's checks in their order, each storing its field; false at the first refusal.
bool store_cash_event(HWND hDlg, const CashEventIds& ids, DATA& d);
// A click on one of the two check boxes; false for another id.
bool cash_event_clicked(HWND hDlg, const CashEventIds& ids, int id, DATA& d);

}  // namespace qm
