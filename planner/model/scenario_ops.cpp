#include "planner/model/scenario_ops.h"

#include <algorithm>
#include <utility>

#include "common/winsys/platform.h"

namespace qm {

void exchange_sort_events(Plan& plan, bool (*after)(const DATA&, const DATA&)) {
    const int n = events_in_use(plan);
    auto& data = plan.data;
    // Adjacent exchanges only, so equal keys keep their order; n - 1 passes always suffice.
    for (int pass = 0; pass < n - 1; ++pass) {
        bool swapped = false;
        for (int j = 0; j < n - 1 - pass; ++j) {
            if (after(data[j], data[j + 1])) {
                std::swap(data[j], data[j + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

const char* const EVENT_TABLE_FULL_TEXT = "The scenario already holds 90 events; delete one before adding another.";

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Text comparison without regard to case, within a field of n bytes.
int compare_nocase(const char* a, const char* b, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
        // Unsigned, so that bytes above 127 sort after the ASCII letters even where char is
        // signed.
        const auto ca = static_cast<unsigned char>(ascii_lower(a[k]));
        const auto cb = static_cast<unsigned char>(ascii_lower(b[k]));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
    // No zero byte within n: the fields are equal over their full length, and nothing beyond them
    // is read.
    return 0;
}

// The accounts' exchange sort: up to n - 1 passes over neighbours, swapping whole entries
// when the first key is greater; equal keys keep their order. A pass without a swap
// finds the table in order, so every later one would leave it so: a sorted table (as
// every run sorts it again) costs one pass.
template <std::size_t N>
void sort_accounts_by(Plan& plan, char (account_info::*key)[N]) {
    const int n = accounts_in_use(plan);
    auto& acc = plan.AccountData.accinfo;
    for (int pass = 0; pass < n - 1; ++pass) {
        bool swapped = false;
        for (int j = 0; j < n - 1; ++j) {
            if (compare_nocase(acc[j].*key, acc[j + 1].*key, N) > 0) {
                std::swap(acc[j], acc[j + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

// By start age, then by type: of age 40 type 3 and age 40 type 1, the second goes first.
bool event_after(const DATA& a, const DATA& b) {
    return a.start_age > b.start_age || (a.start_age == b.start_age && a.type > b.type);
}

}  // namespace

void init_all(Plan& plan) {
    INITIAL_VALUES& iv = plan.initial_values;
    iv.age_now = 30.0f;
    iv.end_age = 84.0f;
    iv.current_retirement = 0.0f;
    iv.current_savings = 0.0f;
    iv.current_i_savings = 0.0f;
    iv.current_tf_savings = 0.0f;
    iv.current_equity = 0.0f;
    iv.current_assets = 0.0f;
    iv.inflation_rate = 4.0f;
    iv.appreciation_rate = 0.0f;
    iv.depreciation_rate = 0.0f;
    iv.tax_rate = 15.0f;
    iv.savings_rate = 3.0f;
    iv.i_savings_rate = 9.0f;
    iv.tf_savings_rate = 6.0f;
    iv.retirement_rate = 9.0f;
    iv.penalty_rate = 10.0f;
    iv.penalty_age = 59.0f;

    plan.AccountData.no_of_accounts = 0;

    for (int16_t i = 0; i < MAX_EVENTS; ++i) zero_item(plan, i);
}

void zero_item(Plan& plan, int16_t i) {
    if (i < 0 || i >= DATA_RECORDS) return;
    zero_record(plan.data[static_cast<std::size_t>(i)]);
}

void zero_record(DATA& d) {
    d.start_age = 0.0f;
    d.end_age = 0.0f;
    d.sell_age = 0.0f;
    d.once = 0;
    d.type = 0;
    d.amount = 0.0f;
    d.inflate_flag = 0;
    d.inflated_amount = 0.0f;
    d.from = 0;
    d.to = 0;
    d.down_payment = 0.0f;
    d.monthly_payment = 0.0f;
    d.rate = 0.0f;
    d.no_years = 0;
    d.equity = 0.0f;
    d.principal = 0.0f;
    d.interest = 0.0f;
    d.tax_deferred = 0;
    d.taxed_rate = 0.0f;
    d.periods = 0;
    d.last_period = 0;
    d.done = 0;
    d.name[0] = 0;
}

void clear_run_fields(DATA& d) {
    d.inflated_amount = 0.0f;
    d.equity = 0.0f;
    d.last_period = 0;
    d.done = 0;
    // A rate change keeps its principal and interest from one run to the next; clearing them here
    // would lose them.
    if (d.type != EVENT_RATE_CHANGE) {
        d.principal = 0.0f;
        d.interest = 0.0f;
    }
}

void init_items(Plan& plan) {
    const int n = events_in_use(plan);
    for (int i = 0; i < n; ++i) clear_run_fields(plan.data[static_cast<std::size_t>(i)]);
}

void sort_data(Plan& plan) { exchange_sort_events(plan, event_after); }

void sortaccs(Plan& plan) { sort_accounts_by(plan, &account_info::accountname); }

void sortaccsorder(Plan& plan) { sort_accounts_by(plan, &account_info::order); }

int16_t get_acc_index(const Plan& plan, int ival) {
    // Ids are 16-bit, so an id above 32767 held in an int16 event field still finds its account.
    if (ival == NO_ACCOUNT) return -1;
    const auto id = static_cast<uint16_t>(ival);
    const int n = accounts_in_use(plan);
    for (int i = 0; i < n; ++i)
        if (plan.AccountData.accinfo[i].id == id) return static_cast<int16_t>(i);
    return -1;
}

std::string account_name_of(const Plan& plan, int id) {
    const int16_t i = get_acc_index(plan, id);
    if (i < 0) return "";
    return account_name(plan.AccountData.accinfo[i]);
}

void cat_account(const Plan& plan, int to, std::string& s) {
    s += account_name_of(plan, to);
    s += ".";
}

int16_t can_add_event(const Plan& plan, HWND hDlg) {
    if (plan.current_event < MAX_EVENTS) return 1;
    platform().MessageBox(hDlg, EVENT_TABLE_FULL_TEXT, "EVENT ERROR", MB_OK | MB_ICONHAND);
    return 0;
}

}  // namespace qm
