// The chance of success of every case in this folder through the built planner's command
// line: standard output must match the expected file byte for byte. The cases are found
// by listing the folder (README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Both folders come from macros set by the build, so the tests find them whatever the working
// directory is.
const fs::path chance_dir = QM_CHANCE_GOLDEN_DIR;
const fs::path examples_dir = QM_EXAMPLES_DIR;

// One expected output: <case>.<options>.txt.
struct ChanceRun {
    std::string case_name;
    std::string options;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in its
// messages, so it must stay in the namespace of ChanceRun.
void PrintTo(const ChanceRun& run, std::ostream* os) { *os << run.case_name << "." << run.options; }

// The scenario of a case: <case>.ret here, else the bundled example of that name.
fs::path scenario_of(const std::string& case_name) {
    const fs::path here = chance_dir / (case_name + ".ret");
    return fs::exists(here) ? here : examples_dir / (case_name + ".ret");
}

// The options an option set's name stands for: "paths-N" and "seed-N" joined by '-'.
bool options_of(const std::string& name, std::vector<std::string>& args) {
    // "paths-500-seed-7" becomes --paths 500 --seed 7. On a false return args may still hold the
    // words read before the fault.
    args.clear();
    const std::regex word("(paths|seed)-([0-9]+)");
    std::size_t from = 0;
    while (from < name.size()) {
        std::smatch m;
        const std::string rest = name.substr(from);
        // match_continuous ties the match to the start of the rest. Without it the search would
        // skip over unknown text, and "x-paths-500" would pass as "paths-500".
        if (!std::regex_search(rest, m, word, std::regex_constants::match_continuous)) return false;
        args.insert(args.end(), {"--" + m[1].str(), m[2].str()});
        from += static_cast<std::size_t>(m.length(0));
        // Steps over the '-' between two words; another character there, as in "seed-7x", refuses
        // the name.
        if (from < name.size() && name[from++] != '-') return false;
    }
    // An empty name never enters the loop and is refused here.
    return !args.empty();
}

struct ChanceFolder {
    std::vector<ChanceRun> runs;
    // Names that are neither an expected output nor one of the folder's own files.
    std::vector<std::string> unknown;
};

ChanceFolder list_folder() {
    const std::regex expected("([a-z0-9_]+)\\.([a-z0-9-]+)\\.txt");
    const std::regex own_file("README\\.md|CMakeLists\\.txt|[a-z0-9_]+\\.ret|[a-z0-9_]+_test\\.cpp");
    ChanceFolder folder;
    // With the error code a folder that can't be read gives an empty listing instead of an
    // exception, and the folder test below then fails with "no case in".
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(chance_dir, ec)) {
        const std::string name = entry.path().filename().string();
        std::smatch m;
        if (std::regex_match(name, m, expected)) {
            folder.runs.push_back({m[1], m[2]});
        } else if (!std::regex_match(name, own_file)) {
            folder.unknown.push_back(name);
        }
    }
    // Directory iteration has no set order, so sorting keeps the order of the tests the same from
    // one machine to another.
    std::sort(folder.runs.begin(), folder.runs.end(), [](const ChanceRun& a, const ChanceRun& b) {
        return a.case_name + "." + a.options < b.case_name + "." + b.options;
    });
    return folder;
}

// Guards the listing itself: a misspelt expected file matches no case and would otherwise just not
// be run.
TEST(ChanceGoldenFolder, EveryFileBelongsToACaseAndNamesItsOptions) {
    const ChanceFolder folder = list_folder();
    ASSERT_FALSE(folder.runs.empty()) << "no case in " << chance_dir;
    for (const auto& name : folder.unknown) ADD_FAILURE() << name << " is no file of a chance case (see README.md)";
    for (const ChanceRun& run : folder.runs) {
        std::vector<std::string> args;
        EXPECT_TRUE(options_of(run.options, args)) << run.options << " names no options (see README.md)";
        EXPECT_TRUE(fs::exists(scenario_of(run.case_name))) << run.case_name << " has no scenario";
    }
}

class ChanceCase : public ::testing::TestWithParam<ChanceRun> {
protected:
    TempWorkingDir dir;
};

TEST_P(ChanceCase, PrintsTheExpectedBytes) {
    const ChanceRun& run = GetParam();
    std::vector<std::string> options;
    ASSERT_TRUE(options_of(run.options, options));
    // An empty working directory: no finance.dat, so the program's own bounds.
    const std::string scenario = run.case_name + ".ret";
    fs::copy_file(scenario_of(run.case_name), scenario);

    std::vector<std::string> args{"--chance", scenario};
    args.insert(args.end(), options.begin(), options.end());
    const ProgramResult r = run_program(built_program("quillmor"), args);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    // Checked apart from the status, so a warning on standard error fails the case even when the
    // run succeeds.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, read_file((chance_dir / (run.case_name + "." + run.options + ".txt")).string()));
}

// GoogleTest takes only letters, digits and underscores in these names, and they must be unique:
// "plan" with "paths-500-seed-7" gives plan_paths_500_seed_7. The cast is needed because isalnum
// is undefined for negative char values.
std::string run_name(const ::testing::TestParamInfo<ChanceRun>& info) {
    std::string name = info.param.case_name + "_" + info.param.options;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// The folder is listed when the program runs, not when it is compiled, so a new case needs no
// change here.
INSTANTIATE_TEST_SUITE_P(Files, ChanceCase, ::testing::ValuesIn(list_folder().runs), run_name);
// Keeps GoogleTest from reporting an empty list by itself; ChanceGoldenFolder reports it with the
// folder's path.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ChanceCase);

}  // namespace
}  // namespace qm::test
