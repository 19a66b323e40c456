// The scenario file reader: a file is either read whole, within the tables, or refused
// with the scenario left exactly as it was. The operations that follow a read run on
// whatever it brought.
#include "common/winsys/headless_platform.h"
#include "fuzz_support.h"
#include "harnesses.h"
#include "planner/model/records_io.h"
#include "planner/model/scenario_files.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm::fuzz {

namespace {

std::vector<uint8_t> scenario_memory() {
    ByteWriter w;
    write_record(w, scenario.initial_values);
    for (const auto& d : scenario.data) write_record(w, d);
    write_record(w, scenario.AccountData);
    w.i16(scenario.current_event);
    return w.bytes();
}

}  // namespace

int fuzz_scenario_file(const uint8_t* data, size_t size) {
    HeadlessPlatform quiet;
    reset_open_plan();
    put_input("fuzz.ret", data, size);
    planner.szFName = "fuzz.ret";
    const auto before = scenario_memory();

    if (!get_vazaru()) {
        require(scenario_memory() == before);
        return 0;
    }
    require(scenario.current_event >= 0 && scenario.current_event <= MAX_EVENTS);
    require(scenario.AccountData.no_of_accounts >= 0 && scenario.AccountData.no_of_accounts <= MAX_ACCOUNTS);
    std::string text;
    for (int i = 0; i < scenario.current_event; ++i) {
        cat_account(scenario, scenario.data[i].to, text);
        cat_account(scenario, scenario.data[i].from, text);
    }
    for (int i = 0; i < scenario.AccountData.no_of_accounts; ++i)
        text += acc_type_name(scenario.AccountData.accinfo[i].accounttype);
    sort_data(scenario);
    init_items(scenario);
    sortaccs(scenario);
    sortaccsorder(scenario);
    return 0;
}

}  // namespace qm::fuzz
