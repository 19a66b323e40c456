#pragma once
// A table of command lines and what parsing each must give, checked in one place.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "planner/cli_options.h"

namespace qm::test {

struct ParseCase {
    std::vector<std::string> args;
    bool ok;
    std::string error_names;  // a word the error must name
};

// Each command line parsed: accepted or refused as its case says, a refusal naming the word.
template <std::size_t N>
void expect_parse_cases(const ParseCase (&cases)[N]) {
    for (const ParseCase& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        CliOptions opts;
        std::string error;
        EXPECT_EQ(parse_cli(c.args, opts, error), c.ok) << line << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.error_names), std::string::npos) << error;
        }
    }
}

}  // namespace qm::test
