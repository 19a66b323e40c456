// The finance.dat reader: the path it takes fits szFName, and the bounds it takes are
// finite numbers.
#include <cmath>

#include "common/winsys/headless_platform.h"
#include "fuzz_support.h"
#include "harnesses.h"
#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm::fuzz {

int fuzz_finance_dat(const uint8_t* data, size_t size) {
    HeadlessPlatform quiet;
    planner = PlannerState{};
    planner.szFName = "previous.ret";
    put_input(SETTINGS_FILE, data, size);

    const int16_t named = read_from_datfile();
    require(planner.szFName.size() <= SZFNAME_CHARS);
    require(named == 1 || planner.szFName == "previous.ret");
    const RandomBounds& b = planner.bounds;
    for (float v : {b.s_min, b.s_max, b.i_min, b.i_max, b.tf_min, b.tf_max, b.r_min, b.r_max})
        require(std::isfinite(v));
    return 0;
}

}  // namespace qm::fuzz
