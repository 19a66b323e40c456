// quillmor --spending and --sensitivity, checked against independent --chance runs of
// the moved plans, each written by changing the scenario file's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "planner/cli_options.h"
#include "support/cli_parse_cases.h"
#include "support/run_program.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Table of argument lists for the parser alone; no scenario is opened, so a.ret need not exist.
// The cases pin the limits: a target of 100 is accepted while 0 and 100.5 are refused, and event
// numbers 0 and 91 are refused.
TEST(CliSpendingOptions, ParsesTheAnalysesAndRefusesBadArguments) {
    // The last text of a refused case is not always the wrong option. Where an option lacks the
    // mode it belongs to, the mode is named: --target with --chance is tied to --spending.
    const ParseCase cases[] = {
        {{"--spending", "a.ret"}, true, ""},
        {{"--spending", "a.ret", "--target", "92.5", "--event", "3", "--paths", "500", "--seed", "1", "--verbose"},
         true,
         ""},
        {{"--spending", "a.ret", "--target", "100"}, true, ""},
        {{"--spending", "a.ret", "--target", "0"}, false, "--target"},
        {{"--spending", "a.ret", "--target", "100.5"}, false, "--target"},
        {{"--spending", "a.ret", "--target", "ninety"}, false, "--target"},
        {{"--spending", "a.ret", "--target", "nan"}, false, "--target"},
        {{"--spending", "a.ret", "--event", "0"}, false, "--event"},
        {{"--spending", "a.ret", "--event", "91"}, false, "--event"},
        {{"--spending", "a.ret", "--csv", "o.csv"}, false, "--csv"},
        {{"--spending", "a.ret", "--random"}, false, "--random"},
        {{"--spending", "a.ret", "--chance", "b.ret"}, false, "--chance"},
        {{"--chance", "a.ret", "--target", "90"}, false, "--spending"},
        {{"--sensitivity", "a.ret", "--verbose"}, false, "--spending"},
        {{"--sensitivity", "a.ret", "--event", "2"}, false, "--spending"},
        {{"--sensitivity", "a.ret", "--paths", "200", "--seed", "3", "--csv", "o.csv"}, true, ""},
        {{"--sensitivity", "a.ret", "--output", "o.sch"}, false, "--output"},
        {{"--target", "90"}, false, "--spending"},
        {{"--spending", "a.ret", "--history"}, true, ""},
        {{"--spending", "a.ret", "--target", "95", "--history", "--stocks", "80", "--event", "5", "--verbose"},
         true,
         ""},
        {{"--spending", "a.ret", "--history", "--paths", "500"}, false, "--paths"},
        {{"--spending", "a.ret", "--seed", "1", "--history"}, false, "--seed"},
        {{"--spending", "a.ret", "--stocks", "80"}, false, "--stocks"},
        {{"--spending", "a.ret", "--history", "1990"}, false, "--history YEAR"},
        {{"--chance", "a.ret", "--history"}, false, "--history"},
        {{"--sensitivity", "a.ret", "--history"}, false, "--history"},
    };
    expect_parse_cases(cases);
}

// Byte offsets of the scenario file: the initial values, then the events.
constexpr std::size_t TAX_RATE_AT = 48;
// Event i, counted from 0, starts at 80 + 160 * i. The two offsets below it are relative to that
// start, while this one and the tax rate's count from the start of the file.
constexpr std::size_t EVENTS_AT = 80;
constexpr std::size_t EVENT_SIZE = 160;
constexpr std::size_t TYPE_AT = 16;
constexpr std::size_t AMOUNT_AT = 18;

// Keeps the bundled plan as raw bytes and lets the tests write moved copies of it. The program's
// own answer for a moved plan can then be checked by running the program once more on a file that
// really holds the moved values.
class SpendingProgram : public CleanState {
protected:
    TempWorkingDir dir;
    const std::string program = built_program("quillmor");
    // The unchanged bytes of plan.ret, filled by SetUp. Helpers that alter a plan work on a copy,
    // so that each moved plan starts from the same base.
    std::vector<char> example;

    void SetUp() override {
        // getenv gives null for an unset variable, and a path must not be built from null, so the
        // assertion has to stop SetUp before the copy.
        const char* src = std::getenv("QM_SOURCE_DIR");
        ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
        fs::copy_file(fs::path(src) / "examples/retirement.ret", "plan.ret");
        std::ifstream in("plan.ret", std::ios::binary);
        example.assign(std::istreambuf_iterator<char>(in), {});
    }

    // The first two bytes of the file are the event count. Loops over events must stop there.
    int16_t events() const {
        int16_t n;
        std::memcpy(&n, example.data(), 2);
        return n;
    }
    // The bytes are copied instead of read through a float pointer because amounts are not
    // aligned: the first one is at 80 + 18 = 98, no multiple of 4. The caller must leave four
    // bytes after the offset.
    static float float_at(const std::vector<char>& bytes, std::size_t at) {
        float v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    }
    static void set_float(std::vector<char>& bytes, std::size_t at, float v) { std::memcpy(bytes.data() + at, &v, 4); }
    int16_t type_of(int i) const {
        int16_t t;
        std::memcpy(&t, example.data() + EVENTS_AT + EVENT_SIZE * i + TYPE_AT, 2);
        return t;
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a program run reads it. An older file of that name is replaced.
    static void write(const std::string& path, const std::vector<char>& bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // The example with every event of the kind given its amount changed by change.
    std::vector<char> with_amounts(int16_t kind, float (*change)(float)) const {
        std::vector<char> bytes = example;
        for (int i = 0; i < events(); ++i)
            if (type_of(i) == kind) {
                // For the third event, i = 2, this is 80 + 320 + 18 = 418.
                const std::size_t at = EVENTS_AT + EVENT_SIZE * i + AMOUNT_AT;
                set_float(bytes, at, change(float_at(bytes, at)));
            }
        return bytes;
    }

    // The chance in per cent with two decimals that --chance finds for the file.
    std::string chance_of(const std::string& path, const std::string& paths, const std::string& seed) {
        const ProgramResult r = run_program(program, {"--chance", path, "--paths", paths, "--seed", seed});
        EXPECT_EQ(r.exit_status, 0) << r.err;
        std::smatch m;
        // The share is worked out again from the count of failed paths, because the headline of
        // --chance shows one decimal only. With 2000 paths of which 150 fail, 100 * 1850 / 2000
        // gives "92.50".
        const int n = std::stoi(paths);
        if (std::regex_search(r.out, m, std::regex("Savings run out on (\\d+) paths")))
            return percent(100.0 * (n - std::stoi(m[1])) / n);
        // Without a failed path there is no count to read. The other sentence must then be
        // present, or a changed wording of the first would pass as 100.00.
        EXPECT_NE(r.out.find("Savings last on every path"), std::string::npos) << r.out;
        return percent(100.0);
    }
    // The success share in per cent with two decimals that --history finds for the file
    // with the stocks share given, from its line "Historical success: 104 of 108 start years".
    std::string history_chance_of(const std::string& path, const std::string& stocks) {
        // The table's name comes from the scenario's, a.ret.csv for a.ret, so that the runs for A
        // and A + 1 write different files.
        const ProgramResult r = run_program(program, {"--history", path, "--stocks", stocks, "--csv", path + ".csv"});
        EXPECT_EQ(r.exit_status, 0) << r.err;
        std::smatch m;
        if (!std::regex_search(r.out, m, std::regex("^Historical success: (\\d+) of (\\d+) start years"))) {
            // An ASSERT cannot be used in a function that returns a value, so the failure is
            // recorded and an empty text returned, which equals no percentage.
            ADD_FAILURE() << r.out;
            return "";
        }
        // 104 of 108 gives 96.296..., returned as "96.30".
        return percent(100.0 * (std::stod(m[1]) / std::stod(m[2])));
    }
    struct Edge {
        std::string chance, next_chance;  // per cent, two decimals
    };
    // The answer's line of the example's withdrawal at 62 on the basis named: A meets the
    // target of 90% and A + 1 does not. The example with A as its withdrawal is written to
    // a.ret, with A + 1 to a1.ret.
    Edge edge_of(const std::string& out, const std::string& basis) const {
        std::smatch m;
        // The whole output has to match, so any extra line fails. The basis goes into the pattern
        // unescaped and must therefore hold no character special to a regular expression.
        if (!std::regex_match(out, m,
                              std::regex("Safe spending: ([0-9,]+) a year at age 62 \\(chance ([0-9.]+)%; ([0-9,]+) "
                                         "gives ([0-9.]+)%\\), " +
                                         basis + "\n"))) {
            ADD_FAILURE() << out;
            return {};
        }
        // stol stops at the first comma and would read "55,000" as 55, so the commas go first.
        const auto whole = [](std::string text) {
            text.erase(std::remove(text.begin(), text.end(), ','), text.end());
            return std::stol(text);
        };
        // Static because with_amounts takes a plain function pointer, to which only a lambda
        // without captures converts. It is assigned apart from its declaration, since a static
        // initializer would run once and keep the amount of the first call.
        static long amount;
        amount = whole(m[1]);
        EXPECT_EQ(whole(m[3]), amount + 1);
        EXPECT_GE(std::stod(m[2]), 90.0);
        EXPECT_LT(std::stod(m[4]), 90.0);
        // The old amount is ignored, so every event of type 6 gets the new one. A float holds
        // whole numbers exactly up to 16,777,216, which keeps A and A + 1 distinct below that.
        write("a.ret", with_amounts(6, [](float) { return static_cast<float>(amount); }));
        write("a1.ret", with_amounts(6, [](float) { return static_cast<float>(amount + 1); }));
        return {m[2], m[4]};
    }
    static std::string percent(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", v);
        return text;
    }
};

TEST_F(SpendingProgram, TheExamplesAnswerMeetsTheTargetAndOneMoreDoesNot) {
    // Event 5 as the scenario view lists the example: "Living expenses", its withdrawal.
    const std::vector<std::string> args{"--spending", "plan.ret", "--event", "5", "--paths", "2000", "--seed", "11"};
    const ProgramResult r = run_program(program, args);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    // This call has to come before the two checks under it, because it writes the files they run
    // on. They use the same paths and seed, so the percentages must agree to the last digit shown.
    const Edge edge = edge_of(r.out, "2000 paths, seed 11");
    EXPECT_EQ(chance_of("a.ret", "2000", "11"), edge.chance);
    EXPECT_EQ(chance_of("a1.ret", "2000", "11"), edge.next_chance);

    // The same bytes again with the seed; the trial log ends with the answer's line.
    EXPECT_EQ(run_program(program, args).out, r.out);
    std::vector<std::string> verbose = args;
    verbose.push_back("--verbose");
    const ProgramResult logged = run_program(program, verbose);
    EXPECT_EQ(logged.out.substr(logged.out.size() - r.out.size()), r.out);
    // rfind from position 0 can only match at the very start, so this checks how the log begins:
    // with spending nothing, then with 55,000.
    EXPECT_EQ(logged.out.rfind("trial 1: 0 a year, chance 100.00% (meets)\ntrial 2: 55,000 a year, chance ", 0), 0u)
        << logged.out;
}

TEST_F(SpendingProgram, OnTheHistoricalTestTheExamplesAnswerMeetsTheTargetAndOneMoreDoesNot) {
    const std::vector<std::string> args{"--spending", "plan.ret", "--event", "5", "--history", "--stocks", "80"};
    const ProgramResult r = run_program(program, args);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    const Edge edge = edge_of(r.out, "historical start years, stocks 80%");
    EXPECT_EQ(history_chance_of("a.ret", "80"), edge.chance);
    EXPECT_EQ(history_chance_of("a1.ret", "80"), edge.next_chance);
    // A run at another share must give another result. Otherwise the two checks above could also
    // pass with --stocks ignored.
    EXPECT_NE(history_chance_of("a1.ret", "60"), edge.next_chance) << "the stocks share given is the one tried";
}

TEST_F(SpendingProgram, TheHistoricalTestRefusesPathsAndSeedWithOneLine) {
    // 500 is a valid value for both options elsewhere, so the refusal can only come from combining
    // them with --history.
    for (const char* option : {"--paths", "--seed"}) {
        const ProgramResult r = run_program(program, {"--spending", "plan.ret", "--history", option, "500"});
        EXPECT_EQ(r.exit_status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  std::string("quillmor: option ") + option + " does not go with --spending FILE.ret --history\n");
    }
}

// The number 1 is within the parser's range, so this refusal depends on the plan's content and its
// message names the file.
TEST_F(SpendingProgram, AnEventThatIsNoWithdrawalIsRefusedWithOneLine) {
    const ProgramResult r = run_program(program, {"--spending", "plan.ret", "--event", "1"});
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quillmor: plan.ret: event 1 is no withdrawal\n");
}

TEST_F(SpendingProgram, ASensitivityRowIsTheChanceOfTwoMovedPlans) {
    const ProgramResult r =
        run_program(program, {"--sensitivity", "plan.ret", "--paths", "1000", "--seed", "3", "--csv", "s.csv"});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Base chance of success: ", 0), 0u) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "the table went to the file";
    const std::vector<std::string> printing{"--sensitivity", "plan.ret", "--paths", "1000", "--seed", "3"};
    const ProgramResult printed = run_program(program, printing);
    EXPECT_EQ(printed.out.rfind(r.out, 0), 0u);
    EXPECT_EQ(run_program(program, printing).out, printed.out) << "the same bytes with the seed";
    const std::string csv = read_file("s.csv");
    // The match refers into csv, which must stay alive and unchanged while m is used. The second
    // search overwrites the first, so the base value is compared before it.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(csv, m, std::regex("\nbase,([0-9.]+),")));
    EXPECT_EQ(std::string(m[1]), chance_of("plan.ret", "1000", "3"));
    // The tax rate, 15 at the start and 12 from the rate change at 65, by 5 points.
    ASSERT_TRUE(std::regex_search(csv, m, std::regex("\nTax rate \\+/-5 points,([0-9.]+),([0-9.]+)\n"))) << csv;
    for (const float by : {-5.0f, 5.0f}) {
        // A fresh copy for each direction, or the step up would start from the plan already moved
        // down.
        std::vector<char> moved = example;
        set_float(moved, TAX_RATE_AT, float_at(moved, TAX_RATE_AT) + by);
        // Moving the starting rate alone is not enough, since the later change would set 12 again.
        // Moved down the rates are 10 and 7, moved up 20 and 17; the row's first figure belongs to
        // the move down.
        for (int i = 0; i < events(); ++i)
            if (type_of(i) == 1) {
                const std::size_t at = EVENTS_AT + EVENT_SIZE * i + AMOUNT_AT;
                set_float(moved, at, float_at(moved, at) + by);
            }
        write("tax.ret", moved);
        EXPECT_EQ(chance_of("tax.ret", "1000", "3"), std::string(m[by < 0 ? 1 : 2])) << by;
    }
}

}  // namespace
}  // namespace qm::test
