#pragma once
// The accounts dialogs on the scripted window system: a clean state, the user's typing
// into Account Information, and the account table as bytes for checks that nothing changed.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "planner/dialogs/account_information.h"
#include "planner/dialogs/edit_accounts.h"
#include "planner/model/records_io.h"
#include "planner/model/state.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "planner/services/open_plan.h"

namespace qm::test {

struct AccountFields {
    std::string name, amount, rate, random_min, random_max, order;
};

inline const AccountFields VALID = {"Brokerage", "2500", "7", "-5", "15", "4"};

class AccountsDialogs : public CleanState {
protected:
    HeadlessPlatform ws;

    static void type_fields(HeadlessPlatform& p, HWND h, const AccountFields& f) {
        p.type_text(h, AI_NAME, f.name);
        p.type_text(h, AI_AMOUNT, f.amount);
        p.type_text(h, AI_RATE, f.rate);
        p.type_text(h, AI_RANDOM_MIN, f.random_min);
        p.type_text(h, AI_RANDOM_MAX, f.random_max);
        p.type_text(h, AI_ORDER, f.order);
    }
    int opened(const std::string& templ) const {
        return static_cast<int>(std::count(ws.dialogs_opened.begin(), ws.dialogs_opened.end(), templ));
    }
    static std::vector<uint8_t> table_bytes() { return record_bytes(scenario.AccountData); }
    static account_info& account(int i) { return scenario.AccountData.accinfo[i]; }
    // Opens Account Information on account i, as EDIT does.
    static int16_t edit_account(int i) {
        planner.Selected_Item = static_cast<int16_t>(i);
        planner.Selected_Type = account(i).accounttype;
        return DoAccInfoDlg(0, i);
    }
};

}  // namespace qm::test
