#include <gtest/gtest.h>

#include "planner/model/records_io.h"

namespace qm {
namespace {

TEST(RecordSizes, ByteImagesHaveTheirFixedSizes) {
    EXPECT_EQ(record_bytes(INITIAL_VALUES{}).size(), INITIAL_VALUES_SIZE);
    EXPECT_EQ(record_bytes(DATA{}).size(), DATA_SIZE);
    EXPECT_EQ(record_bytes(account_info{}).size(), ACCOUNT_INFO_SIZE);
    EXPECT_EQ(record_bytes(ACCOUNTS{}).size(), ACCOUNTS_SIZE);
}

}  // namespace
}  // namespace qm
