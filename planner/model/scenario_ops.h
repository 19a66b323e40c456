#pragma once
// Basic operations on the records of a plan.
#include <algorithm>
#include <cstdint>
#include <string>

#include "common/winsys/handles.h"
#include "planner/model/plan.h"

namespace qm {

// Counts kept within the tables, so that a damaged count never reaches past them.
inline int events_in_use(const Plan& plan) { return std::clamp<int>(plan.current_event, 0, DATA_RECORDS); }
inline int accounts_in_use(const Plan& plan) {
    return std::clamp<int>(plan.AccountData.no_of_accounts, 0, ACCOUNT_SLOTS);
}
// A stable sort of the events in use by adjacent exchanges, swapping where after(a, b).
void exchange_sort_events(Plan& plan, bool (*after)(const DATA&, const DATA&));

// The plan of New: default initial values, no accounts, every event record cleared.
void init_all(Plan& plan);
void zero_item(Plan& plan, int16_t i);
// The fields zero_item clears, of one record.
void zero_record(DATA& d);
// The fields a run works in (the amount grown so far, what is paid, whether the event is
// done), as a run's start leaves them; init_items clears them for every event in use.
void clear_run_fields(DATA& d);
void init_items(Plan& plan);
void sort_data(Plan& plan);
void sortaccs(Plan& plan);
void sortaccsorder(Plan& plan);
int16_t get_acc_index(const Plan& plan, int ival);
// Appends the account's name and "." to s; an id that no account has appends only ".".
void cat_account(const Plan& plan, int to, std::string& s);
// The account name of an id, or an empty name when no account has it.
std::string account_name_of(const Plan& plan, int id);

// The one check for a full event table, for the commands that add an event: returns 1
// when another event fits, otherwise shows the refusal (owner hDlg) and returns 0.
int16_t can_add_event(const Plan& plan, HWND hDlg);
extern const char* const EVENT_TABLE_FULL_TEXT;

}  // namespace qm
