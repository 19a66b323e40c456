#pragma once
// What a dialog's HELP asked for: one request for its topic, by the dialog.
#include <gtest/gtest.h>

#include "common/winsys/headless_platform.h"
#include "planner/services/help_topics.h"

namespace qm::test {

inline void expect_help_topic(const HeadlessPlatform& ws, HWND owner, unsigned long context) {
    ASSERT_EQ(ws.help_requests.size(), 1u);
    EXPECT_EQ(ws.help_requests[0].owner, owner);
    EXPECT_EQ(ws.help_requests[0].file, HELP_FILE);
    EXPECT_EQ(ws.help_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(ws.help_requests[0].data, context);
}

}  // namespace qm::test
