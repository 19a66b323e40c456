#pragma once
// Every test starts from program-start state.
#include <gtest/gtest.h>

namespace qm::test {

void reset_all_state();

class CleanState : public ::testing::Test {
protected:
    void SetUp() override { reset_all_state(); }
};

}  // namespace qm::test
