#pragma once
// Every test starts from program-start state.
#include <gtest/gtest.h>

#include "planner/program_state.h"

namespace qm::test {

// The reset comes in the constructor, before a derived fixture's members are made, so
// that the back ends and the fixed clock that they install come after it.
class CleanState : public ::testing::Test {
protected:
    CleanState() { reset_program_state(); }
};

}  // namespace qm::test
