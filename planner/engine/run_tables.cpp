#include "planner/engine/run_tables.h"

#include <algorithm>

#include "planner/engine/run_state.h"
#include "planner/model/scenario_ops.h"

namespace qm {

DATA& event_at(Plan& plan, int i) { return plan.data[static_cast<std::size_t>(i)]; }

account_info& account_at(Plan& plan, int k) { return plan.AccountData.accinfo[k]; }

account_info* account_by_id(Projection& p, int id) {
    const int k = p.accounts.slot(id);
    if (k < 0 || k >= accounts_in_use(p.plan)) return nullptr;
    return &account_at(p.plan, k);
}

float* class_balance(RunState& run, int accounttype) {
    switch (accounttype) {
        case ACC_ASSET: return &run.assets;
        case ACC_EQUITY: return &run.equity;
        case ACC_INVESTMENT: return &run.i_savings;
        case ACC_RETIREMENT: return &run.retirement;
        case ACC_TAX_FREE: return &run.tf_savings;
        default: return nullptr;
    }
}

bool is_savings_type(int accounttype) {
    return accounttype == ACC_INVESTMENT || accounttype == ACC_RETIREMENT || accounttype == ACC_TAX_FREE;
}

std::string account_name_or_empty(const account_info* a) { return a ? account_name(*a) : std::string(); }

void add_to_class(RunState& run, int accounttype, float delta) {
    if (float* balance = class_balance(run, accounttype)) *balance = *balance + delta;
}

void add_to_account(RunState& run, account_info& a, float delta) {
    a.currentamt = a.currentamt + delta;
    add_to_class(run, a.accounttype, delta);
}

}  // namespace qm
