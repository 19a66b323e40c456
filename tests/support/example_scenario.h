#pragma once
// The bundled example (examples/retirement.ret) as the open scenario: copied into the
// working directory and read as the planner opens a scenario file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm::test {

inline void open_example_scenario() {
    const char* src = std::getenv("QM_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
    std::filesystem::copy_file(std::filesystem::path(src) / "examples/retirement.ret", "retirement.ret");
    planner.szFName = "retirement.ret";
    ASSERT_EQ(get_vazaru(), 1);
}

}  // namespace qm::test
