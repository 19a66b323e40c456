// Every golden case in this folder run through the built planner's command line; the
// schedule and the plot data file must match the expected files byte for byte. The
// cases are found by listing the folder: adding a case means adding files (README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

const fs::path golden_dir = QM_GOLDEN_DIR;

// One option set of one case: <case>.<options>.sch and <case>.<options>.plot.
struct GoldenRun {
    std::string case_name;
    std::string options;
};

void PrintTo(const GoldenRun& run, std::ostream* os) { *os << run.case_name << "." << run.options; }

// The command-line options an option set's name stands for: "plain" for none, else
// words joined by '-': detailed, accounts, random, seed-N and start-age-AGE.
bool options_of(const std::string& name, std::vector<std::string>& args, std::string& error) {
    args.clear();
    if (name == "plain") return true;
    std::vector<std::string> words;
    for (std::size_t from = 0;;) {
        const std::size_t dash = name.find('-', from);
        words.push_back(name.substr(from, dash - from));
        if (dash == std::string::npos) break;
        from = dash + 1;
    }
    const std::regex whole_number("[0-9]+");
    const std::regex age("[0-9]+(\\.[0-9]+)?");
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string& w = words[k];
        if (w == "detailed" || w == "accounts" || w == "random") {
            args.push_back("--" + w);
        } else if (w == "seed" && k + 1 < words.size() && std::regex_match(words[k + 1], whole_number)) {
            args.insert(args.end(), {"--seed", words[++k]});
        } else if (w == "start" && k + 2 < words.size() && words[k + 1] == "age" &&
                   std::regex_match(words[k + 2], age)) {
            args.insert(args.end(), {"--start-age", words[k + 2]});
            k += 2;
        } else {
            error = "option set '" + name + "': '" + w + "' names no option (see README.md)";
            return false;
        }
    }
    return true;
}

// The folder's files by kind; any other file is a mistake, such as a misspelt name.
struct GoldenFolder {
    std::set<std::string> scenarios;                                // cases with a .ret
    std::set<std::string> settings;                                 // cases with a .finance.dat
    std::map<std::string, std::set<std::string>> schedules, plots;  // case: its option sets
    std::vector<std::string> unknown;
};

GoldenFolder list_folder() {
    const std::regex scenario("([a-z0-9_]+)\\.ret");
    const std::regex settings("([a-z0-9_]+)\\.finance\\.dat");
    const std::regex expected("([a-z0-9_]+)\\.([a-z0-9.-]+)\\.(sch|plot)");
    // chance/ and compare/ hold the chance of success and the compare cases, with tests of
    // their own.
    const std::regex own_file("README\\.md|CMakeLists\\.txt|\\.gitattributes|[a-z0-9_]+_test\\.cpp|chance|compare");
    GoldenFolder folder;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(golden_dir, ec)) {
        const std::string name = entry.path().filename().string();
        std::smatch m;
        if (std::regex_match(name, m, scenario)) {
            folder.scenarios.insert(m[1]);
        } else if (std::regex_match(name, m, settings)) {
            folder.settings.insert(m[1]);
        } else if (std::regex_match(name, m, expected)) {
            (m[3] == "sch" ? folder.schedules : folder.plots)[m[1]].insert(m[2]);
        } else if (!std::regex_match(name, own_file)) {
            folder.unknown.push_back(name);
        }
    }
    return folder;
}

std::vector<GoldenRun> golden_runs() {
    std::vector<GoldenRun> runs;
    for (const auto& [case_name, option_sets] : list_folder().schedules)
        for (const auto& options : option_sets) runs.push_back({case_name, options});
    return runs;
}

// "" when both are the same bytes; else the first line that differs, in both versions.
std::string first_difference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return "";
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    std::size_t line = 1, start = 0;
    for (std::size_t k = 0; k < at; ++k)
        if (expected[k] == '\n') {
            ++line;
            start = k + 1;
        }
    auto line_of = [start](const std::string& text) {
        if (start >= text.size()) return std::string("(end of file)");
        const std::size_t end = text.find('\n', start);
        return "\"" + text.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\"" +
               (end == std::string::npos ? " (no line feed)" : "");
    };
    return "first difference in line " + std::to_string(line) + " (byte " + std::to_string(at) + "):\n  expected " +
           line_of(expected) + "\n  actual   " + line_of(actual) + "\n(" + std::to_string(expected.size()) +
           " bytes expected, " + std::to_string(actual.size()) + " written)";
}

// The plot data file's third and fourth lines hold the date and time of the run, which
// the built program takes from the real clock: of these two, only their form counts.
std::string with_clock_lines_masked(const std::string& plot) {
    const std::regex date("Date: (1[0-2]|[1-9])/(3[01]|[12][0-9]|[1-9])/[0-9]{1,2}");
    const std::regex time("Time: (1[0-2]|[1-9]):[0-5][0-9]:[0-5][0-9] (AM|PM) ");
    std::string masked;
    std::size_t from = 0;
    for (int line = 0; from < plot.size(); ++line) {
        const std::size_t end = std::min(plot.find('\n', from), plot.size());
        const std::string text = plot.substr(from, end - from);
        if (line == 2 && std::regex_match(text, date)) {
            masked += "Date: (the run's)";
        } else if (line == 3 && std::regex_match(text, time)) {
            masked += "Time: (the run's)";
        } else {
            masked += text;
        }
        if (end < plot.size()) masked += '\n';
        from = end + 1;
    }
    return masked;
}

bool has(const std::map<std::string, std::set<std::string>>& files, const std::string& c, const std::string& options) {
    const auto found = files.find(c);
    return found != files.end() && found->second.count(options) > 0;
}

TEST(GoldenFolder, EveryFileBelongsToACaseAndEveryCaseHasItsFiles) {
    const GoldenFolder folder = list_folder();
    ASSERT_FALSE(folder.scenarios.empty()) << "no case in " << golden_dir;
    for (const auto& name : folder.unknown) ADD_FAILURE() << name << " is no file of a golden case (see README.md)";
    for (const auto& c : folder.scenarios) EXPECT_TRUE(folder.schedules.count(c)) << c << ".ret has no option set";
    for (const auto& c : folder.settings)
        EXPECT_TRUE(folder.scenarios.count(c)) << c << ".finance.dat without " << c << ".ret";

    std::set<std::pair<std::string, std::string>> option_sets;
    for (const auto* files : {&folder.schedules, &folder.plots})
        for (const auto& [c, sets] : *files)
            for (const auto& options : sets) option_sets.insert({c, options});
    for (const auto& [c, options] : option_sets) {
        const std::string stem = c + "." + options;
        EXPECT_TRUE(folder.scenarios.count(c)) << stem << " without " << c << ".ret";
        EXPECT_TRUE(has(folder.schedules, c, options)) << stem << ".sch is missing";
        EXPECT_TRUE(has(folder.plots, c, options)) << stem << ".plot is missing";
        std::vector<std::string> args;
        std::string error;
        EXPECT_TRUE(options_of(options, args, error)) << error;
    }
}

class GoldenCase : public ::testing::TestWithParam<GoldenRun> {
protected:
    TempWorkingDir dir;
};

TEST_P(GoldenCase, ScheduleAndPlotDataAreTheExpectedBytes) {
    const GoldenRun& run = GetParam();
    const std::string stem = run.case_name + "." + run.options;
    std::vector<std::string> options;
    std::string error;
    ASSERT_TRUE(options_of(run.options, options, error)) << error;

    // The working directory holds the scenario and, if the case has one, its finance.dat;
    // without one a random run uses the program's own bounds.
    const std::string scenario = run.case_name + ".ret";
    fs::copy_file(golden_dir / scenario, scenario);
    const fs::path settings = golden_dir / (run.case_name + ".finance.dat");
    if (fs::exists(settings)) fs::copy_file(settings, "finance.dat");

    std::vector<std::string> args{"--schedule", scenario};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--output", "schedule.sch"});
    const ProgramResult r = run_program(built_program("quillmor"), args);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");

    const std::string expected_schedule = read_file((golden_dir / (stem + ".sch")).string());
    ASSERT_FALSE(expected_schedule.empty()) << "missing " << stem << ".sch";
    const std::string schedule_diff = first_difference(expected_schedule, read_file("schedule.sch"));
    EXPECT_TRUE(schedule_diff.empty()) << stem << ".sch: " << schedule_diff;

    const std::string expected_plot = read_file((golden_dir / (stem + ".plot")).string());
    ASSERT_FALSE(expected_plot.empty()) << "missing " << stem << ".plot";
    const std::string plot_diff =
        first_difference(with_clock_lines_masked(expected_plot), with_clock_lines_masked(read_file("plotinf.tmp")));
    EXPECT_TRUE(plot_diff.empty()) << stem << ".plot: " << plot_diff;
}

std::string run_name(const ::testing::TestParamInfo<GoldenRun>& info) {
    std::string name = info.param.case_name + "_" + info.param.options;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, GoldenCase, ::testing::ValuesIn(golden_runs()), run_name);
// With no case at all, the folder test above fails instead.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenCase);

}  // namespace
}  // namespace qm::test
