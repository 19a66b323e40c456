// The accounts.dat reader: a file is either read whole or refused with the account
// table left exactly as it was.
#include "common/winsys/headless_platform.h"
#include "fuzz_support.h"
#include "harnesses.h"
#include "planner/model/records_io.h"
#include "planner/model/scenario_files.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm::fuzz {

int fuzz_accounts_file(const uint8_t* data, size_t size) {
    HeadlessPlatform quiet;
    reset_open_plan();
    put_input(ACCOUNTS_FILE, data, size);
    const auto before = record_bytes(scenario.AccountData);

    if (!read_accounts()) {
        require(record_bytes(scenario.AccountData) == before);
        return 0;
    }
    const int n = scenario.AccountData.no_of_accounts;
    require(n >= 0 && n <= MAX_ACCOUNTS);
    std::string text;
    for (int i = 0; i < n; ++i) {
        cat_account(scenario, scenario.AccountData.accinfo[i].id, text);
        text += acc_type_name(scenario.AccountData.accinfo[i].accounttype);
    }
    sortaccs(scenario);
    sortaccsorder(scenario);
    return 0;
}

}  // namespace qm::fuzz
