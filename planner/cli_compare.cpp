/*
 * Compares several scenarios in one simulation and returns the exit status. The random bounds and
 * then the plans are read and checked before anything is simulated, and a failure at any step ends
 * the run with status 2. All plans share one set of paths, seed, bounds and time, and the table
 * goes to the --csv file or else to standard output.
 */
#include "planner/cli_compare.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/base/clock.h"
#include "common/base/file_checks.h"
#include "common/winsys/console_platform.h"
#include "planner/cli_support.h"
#include "planner/model/scenario_files.h"
#include "planner/services/open_plan.h"
#include "planner/simulation/chance.h"
#include "planner/simulation/compare.h"

namespace qm {

namespace {

// Reads the plans of the command line, each refused as --chance refuses its scenario: 0,
// or the exit status after the one line.
int read_compared(const CliOptions& opts, std::vector<ComparedPlan>& plans) {
    for (const std::string& path : opts.compare) {
        if (!readable(path)) return fail("cannot read " + path);
        const Loaded<Plan> read = read_plan(path);
        if (!read.value) {
            // A fault without text would give show_fault nothing to say, so this line names the
            // file instead.
            if (read.fault.text.empty()) return fail(path + " is not a scenario file");
            show_fault(read.fault);
            return 2;
        }
        plans.push_back({compared_name(path), *read.value});
    }
    return 0;
}

}  // namespace

int run_compare(const CliOptions& opts) {
    ConsolePlatform console("quillmor");
    const PlatformInstall install(&console);
    const Loaded<RandomBounds> bounds = random_bounds();
    // random_bounds falls back to the built-in bounds when a fault has no text, so a missing value
    // here comes with a message.
    if (!bounds.value) {
        show_fault(bounds.fault);
        return 2;
    }
    std::vector<ComparedPlan> plans;
    if (int status = read_compared(opts, plans)) return status;
    if (const auto refusal = compare_refusal(plans)) return fail(*refusal);
    const std::string clash = output_clash(opts, opts.csv);
    if (!clash.empty()) return fail(clash);

    CompareOptions options;
    options.ages = opts.ages;
    // Without --paths this keeps the default that CompareOptions set.
    options.paths = opts.paths.value_or(options.paths);
    options.seed = opts.seed ? *opts.seed : chance_seed_from_clock();
    options.run.random_bounds = *bounds.value;
    options.run.now = local_now();
    const CompareTable table = compare_plans(plans, options);
    if (table.short_of_memory) return fail(short_of_memory_text(options.paths));

    std::string why;
    if (opts.csv) {
        if (!write_compare_csv(*opts.csv, table, &why)) return fail("cannot write " + *opts.csv + ": " + why);
        return 0;
    }
    const std::string text = compare_text(table);
    // The flush brings out errors that buffering would hide; planner_main ignores SIGPIPE, so a
    // closed pipe also arrives here.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return fail(std::string("cannot write standard output: ") + std::strerror(errno));
    return 0;
}

}  // namespace qm
