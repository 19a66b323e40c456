#pragma once
// The planner's command line: one schedule run without any window, for scripts, that
// writes the schedule out or prints it, or a simulation of many random runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct CliOptions {
    bool help = false;
    bool version = false;
    std::string scenario;         // empty: start the window
    std::string window_scenario;  // FILE.ret given alone: the window opens it at start
    bool print = false;           // --print: the schedule printed on the default printer
    bool detailed = false;
    bool accounts = false;
    bool random = false;
    std::optional<uint32_t> seed;
    std::optional<std::string> output;
    std::optional<std::string> start_age;
    // --chance: a simulation of many random runs instead of one run.
    bool chance = false;
    std::optional<int> paths;
    std::optional<std::string> csv;
    // --spending: the safe spending; --sensitivity: what moves the chance most. Both
    // simulate as --chance does.
    bool spending = false;
    bool sensitivity = false;
    std::optional<double> target;  // per cent, above 0 and at most 100
    std::optional<int> event;      // the K-th event as the scenario view lists them
    bool verbose = false;          // the trial log
    // --spending FILE.ret --history: every trial is the historical test.
    bool spending_history = false;
    // Whether the run simulates many random runs: --chance, --spending or --sensitivity.
    bool simulates() const { return chance || spending || sensitivity; }
    // --compare: two to four scenarios side by side (with --paths, --seed and --csv).
    std::vector<std::string> compare;
    std::vector<float> ages;  // --ages; none: every multiple of ten
    // --history FILE.ret: the plan run through every historical start year.
    bool history = false;
    // --schedule FILE.ret --history YEAR: one run with the rates of the years from YEAR on.
    std::optional<int> history_year;
    std::optional<float> stocks;  // --stocks: the share of stocks of the historical portfolio
    bool history_rates = false;   // --chance --rates history
    std::optional<int> block;     // --block: years of history a path draws at a time
};

// The years a drawn block of history holds unless --block says otherwise.
constexpr int DEFAULT_BLOCK_YEARS = 5;

// Fills opts from the arguments after the program name; on a bad argument returns
// false with a one-line reason in error.
bool parse_cli(const std::vector<std::string>& args, CliOptions& opts, std::string& error);

extern const char* const CLI_USAGE;

}  // namespace qm
