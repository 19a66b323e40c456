#include "planner/cli.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/base/atomic_file.h"
#include "common/base/cfmt.h"
#include "common/base/file_checks.h"
#include "common/base/rand15.h"
#include "common/base/standard_output.h"
#include "common/base/version.h"
#include "common/print/printer_settings.h"
#include "common/winsys/console_platform.h"
#include "common/winsys/headless_platform.h"
#include "common/winsys/message_line.h"
#include "planner/cli_compare.h"
#include "planner/cli_options.h"
#include "planner/cli_support.h"
#include "planner/engine/run_startup.h"
#include "planner/engine/run_state.h"
#include "planner/engine/schedule_lines.h"
#include "planner/engine/utils.h"
#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "planner/program_state.h"
#include "planner/results/printer.h"
#include "planner/results/schedule_file.h"
#include "planner/results/schedule_target.h"
#include "planner/services/event_descriptions.h"
#include "planner/services/open_plan.h"
#include "planner/simulation/chance.h"
#include "planner/simulation/history_test.h"
#include "planner/simulation/safe_spending.h"
#include "planner/simulation/sensitivity.h"
#include "plotdata/plot_reader.h"

namespace qm {

namespace {

// The name that begins every line the program writes to standard error.
const char* const PROGRAM = "quillmor";

}  // namespace

int fail(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, why.c_str());
    return 2;
}

namespace {

// A schedule for standard output is held until the run is complete, so that a failed
// run prints nothing; a write to standard output that fails (a full disk, a reader gone)
// is remembered with its reason.
class StandardOutputSink : public FileSink {
public:
    ~StandardOutputSink() override { discard(); }

    bool open(HWND, Plan& plan) override {
        start_run();
        file_ = open_memstream(&held_, &size_);
        if (!file_) {
            fail_with(errno);
            return false;
        }
        fill_list(plan, 0, file_);
        return true;
    }
    void close(bool completed) override {
        if (!file_) return;
        if (std::ferror(file_)) fail_with(ENOMEM);
        if (std::fclose(file_) != 0) fail_with(errno);
        file_ = nullptr;
        written_ = completed && error_ == 0 && put_out();
        discard();
    }

private:
    bool put_out() {
        if (std::fwrite(held_, 1, size_, stdout) == size_ && std::fflush(stdout) == 0) return true;
        fail_with(errno);
        return false;
    }
    void discard() {
        if (file_) std::fclose(file_);
        file_ = nullptr;
        std::free(held_);
        held_ = nullptr;
        size_ = 0;
    }

    char* held_ = nullptr;
    std::size_t size_ = 0;
};

// The start age of --start-age, for a scenario whose own cannot be used.
std::optional<float> given_start_age(const CliOptions& opts) {
    if (!opts.start_age) return std::nullopt;
    return std::strtof(opts.start_age->c_str(), nullptr);
}

GivenStartAge start_age_of(const CliOptions& opts) { return GivenStartAge(given_start_age(opts)); }

// The plan of the command line and what its run is given.
struct CliRun {
    Plan plan;
    RunState run;
    Rand15 generator;
    RunOptions options;  // without its lines and start-age answer
};

}  // namespace

Loaded<RandomBounds> random_bounds() {
    const RandomBounds own;
    if (!readable(SETTINGS_FILE)) return {own, {}};
    const Loaded<Settings> read = read_settings(own);
    if (!read.value) return {read.fault.text.empty() ? std::optional<RandomBounds>(own) : std::nullopt, read.fault};
    return {read.value->bounds, {}};
}

namespace {

// Reads the plan and sets the run's options; 0 when the run can start, else the exit
// status (after a message: a fault of a file read is shown by the window system in use).
int prepare_run(const CliOptions& opts, CliRun& job) {
    reset_program_state();
    job.generator = Rand15(opts.seed ? *opts.seed : static_cast<uint32_t>(std::time(nullptr)));

    if (!readable(opts.scenario)) return fail("cannot read " + opts.scenario);
    RandomBounds bounds;
    // The bounds start the rate statistics of every run that draws its rates.
    // The historical test takes its rates from history alone, with or without --spending.
    const bool drawn_rates = opts.random || (opts.simulates() && !opts.spending_history) || opts.history_year;
    if (drawn_rates && readable(SETTINGS_FILE) && !regular_file(SETTINGS_FILE)) {
        // Said, and the run goes on with the bounds it would have without the file.
        std::fprintf(stderr, "%s: %s is not a regular file\n", PROGRAM, SETTINGS_FILE);
    } else if (drawn_rates) {
        const Loaded<RandomBounds> read = random_bounds();
        if (!read.value) {
            show_fault(read.fault);
            return 2;
        }
        bounds = *read.value;
    }
    const Loaded<Plan> read = read_plan(opts.scenario);
    if (!read.value) {
        if (read.fault.text.empty()) return fail(opts.scenario + " is not a scenario file");
        show_fault(read.fault);
        return 2;
    }
    job.plan = *read.value;

    RunOptions& o = job.options;
    o.detailed = opts.detailed;
    o.accounts = opts.accounts;
    o.rates = opts.random ? RateSource::random : RateSource::accounts;
    o.generator = &job.generator;
    o.random_bounds = bounds;
    o.now = local_now();
    o.b_mon = job.plan.initial_values.b_mon;
    o.b_day = job.plan.initial_values.b_day;
    o.scenario_path = opts.scenario;

    if (start_age_prompt_needed(job.plan) && !opts.start_age)
        return fail(opts.scenario + ": its start age cannot be used; give one with --start-age AGE");
    return 0;
}

}  // namespace

std::string output_clash(const CliOptions& opts, const std::optional<std::string>& output) {
    if (!output) return "";
    std::vector<std::pair<std::string, const char*>> kept = {
        {opts.scenario, "the scenario"},
        {ACCOUNTS_FILE, "the accounts file"},
        {SETTINGS_FILE, "the settings file"},
        {PLOT_FILE_NAME, "the plot data file"},
    };
    for (const std::string& compared : opts.compare) kept.push_back({compared, "the scenario"});
    for (const auto& [name, what] : kept) {
        if (same_file(*output, name)) return "cannot write " + *output + ": it is " + what + " " + name;
    }
    // Another scenario is refused as the window's SAVE refuses it.
    const std::string refusal = kept_file_refusal(*output, std::filesystem::path(*output).filename().string());
    return refusal.empty() ? "" : message_text("FILE ERROR", refusal);
}

namespace {

// The rates of --history YEAR: the years from YEAR on, refused with the last start year
// the plan allows when its years run past the table's.
std::optional<HistoryRates> history_rates_of(const CliOptions& opts, const Plan& plan, std::string& why) {
    const int years = plan_years(plan, given_start_age(opts));
    const int last = last_start_year(years);
    if (last < HISTORY_FIRST_YEAR) {
        why =
            cfmt("%s: its %d years are more than the %d years of history", opts.scenario.c_str(), years, HISTORY_YEARS);
        return std::nullopt;
    }
    if (*opts.history_year > last) {
        why = cfmt("%s: start year %d runs past %d: its %d years allow start years %d to %d", opts.scenario.c_str(),
                   *opts.history_year, HISTORY_LAST_YEAR, years, HISTORY_FIRST_YEAR, last);
        return std::nullopt;
    }
    return consecutive_history(*opts.history_year, opts.stocks.value_or(DEFAULT_STOCKS_SHARE));
}

int run_schedule(const CliOptions& opts) {
    ConsolePlatform console(PROGRAM);
    const PlatformInstall install(&console);

    CliRun job;
    if (int status = prepare_run(opts, job)) return status;
    std::optional<HistoryRates> rates;
    if (opts.history_year) {
        std::string why;
        rates = history_rates_of(opts, job.plan, why);
        if (!rates) return fail(why);
        job.options.rates = RateSource::history;
        job.options.history = &*rates;
    }
    // --output and --csv are never both given.
    const std::optional<std::string>& file = opts.csv ? opts.csv : opts.output;
    const std::string clash = output_clash(opts, file);
    if (!clash.empty()) return fail(clash);

    GivenStartAge start_age = start_age_of(opts);
    ScheduleFileSink to_file(file.value_or(""), opts.csv ? ScheduleForm::csv : ScheduleForm::text);
    StandardOutputSink to_stdout;
    FileSink& out = file ? static_cast<FileSink&>(to_file) : to_stdout;
    job.options.lines = &out;
    job.options.start_age = &start_age;
    const bool ran = run_projection(0, job.plan, job.run, job.options);
    const std::string target = file.value_or("standard output");
    if (out.error()) return fail("cannot write " + target + ": " + std::strerror(out.error()));
    // A run that ends early without a failed write has said why: its plan refused, or its
    // plot data file could not be written.
    if (!ran) return 2;
    if (!out.written()) return fail("cannot write " + target);
    if (!out.number_stop_line().empty()) return fail(opts.scenario + ": " + out.number_stop_line());
    return 0;
}

// The schedule window's PRINT without the window: its "Abort..." window exists, but
// nobody is there to press it. Every message goes to standard error on one line.
int run_print(const CliOptions& opts) {
    HeadlessPlatform windowless;
    if (const std::string fault = settings_file_fault(); !fault.empty())
        std::fprintf(stderr, "%s: %s: the default printer is used\n", PROGRAM, fault.c_str());
    CliRun job;
    int status = prepare_run(opts, job);
    const bool prepared = status == 0;
    GivenStartAge start_age = start_age_of(opts);
    job.options.start_age = &start_age;
    // The printer's page titles name the window's scenario file.
    planner.szFName = opts.scenario;
    if (prepared) status = print_schedule_run(0, job.plan, job.run, job.options) ? 0 : 2;
    std::string said = message_line(windowless.messages);
    if (said.empty() && prepared && status != 0) said = opts.scenario + ": the schedule was not printed";
    if (!said.empty()) std::fprintf(stderr, "%s: %s\n", PROGRAM, said.c_str());
    return status;
}

// Reads the plan for a simulation and checks that it can be simulated and that the
// --csv file destroys nothing; 0 when it can start, else the exit status.
int prepare_simulation(const CliOptions& opts, CliRun& job) {
    if (int status = prepare_run(opts, job)) return status;
    if (const auto why = chance_refusal(job.plan, given_start_age(opts))) return fail(opts.scenario + ": " + *why);
    const std::string clash = output_clash(opts, opts.csv);
    if (!clash.empty()) return fail(clash);
    return 0;
}

// The paths and seed of a simulation: as given, else default_paths and a seed from the
// clock; its paths run with the job's options.
ChanceOptions simulation_options(const CliOptions& opts, const CliRun& job, int default_paths) {
    ChanceOptions options;
    options.paths = opts.paths.value_or(default_paths);
    options.seed = opts.seed ? *opts.seed : chance_seed_from_clock();
    options.run = job.options;
    options.start_age = given_start_age(opts);
    if (opts.history_rates)
        options.history = HistoryDraw{opts.stocks.value_or(DEFAULT_STOCKS_SHARE), opts.block.value_or(DEFAULT_BLOCK_YEARS)};
    return options;
}

// The historical test of the stocks share given, its start years run with the job's options.
HistoryTestOptions history_options(const CliOptions& opts, const CliRun& job) {
    HistoryTestOptions options;
    options.stocks_share = opts.stocks.value_or(DEFAULT_STOCKS_SHARE);
    options.run = job.options;
    options.start_age = given_start_age(opts);
    return options;
}

// Many random runs of the scenario: the summary and the table on standard output, or the
// summary there and the table in the --csv file.
int run_chance(const CliOptions& opts) {
    ConsolePlatform console(PROGRAM);
    const PlatformInstall install(&console);
    CliRun job;
    if (int status = prepare_simulation(opts, job)) return status;

    const ChanceOptions options = simulation_options(opts, job, ChanceOptions().paths);
    const std::string drawn =
        options.history ? cfmt("Rates drawn from history: blocks of %d years, stocks %g%%\n", options.history->block,
                               options.history->stocks_share)
                        : "";
    const ChanceResult result = simulate_chance(job.plan, options);
    if (result.short_of_memory) return fail(opts.scenario + ": " + short_of_memory_text(options.paths));
    std::string why;
    if (opts.csv && !write_chance_csv(*opts.csv, result, &why)) return fail("cannot write " + *opts.csv + ": " + why);
    return put_standard_output(PROGRAM, chance_summary(result) + drawn + (opts.csv ? "" : "\n" + chance_table(result)));
}

// The safe spending: its line, with --verbose after the trial log.
int run_spending(const CliOptions& opts) {
    ConsolePlatform console(PROGRAM);
    const PlatformInstall install(&console);
    CliRun job;
    if (int status = prepare_simulation(opts, job)) return status;
    std::string why;
    const std::optional<SpendingEvents> events = spending_events(job.plan, opts.event.value_or(0), &why);
    if (!events) return fail(opts.scenario + ": " + why);

    if (opts.spending_history) {
        if (const auto refused = history_refusal(job.plan, given_start_age(opts)))
            return fail(opts.scenario + ": " + *refused);
    }

    const double target = opts.target.value_or(SPENDING_DEFAULT_TARGET);
    const SpendingAnswer answer =
        opts.spending_history
            ? find_safe_spending(job.plan, *events, target, HistoryBasis(history_options(opts, job)))
            : find_safe_spending(job.plan, *events, target, simulation_options(opts, job, SPENDING_DEFAULT_PATHS));
    if (!answer.fault.empty()) return fail(opts.scenario + ": " + answer.fault);
    return put_standard_output(PROGRAM, (opts.verbose ? spending_log(answer) : "") + spending_summary(answer));
}

// The sensitivity table on standard output, or its first line there and the table in the
// --csv file.
int run_sensitivity(const CliOptions& opts) {
    ConsolePlatform console(PROGRAM);
    const PlatformInstall install(&console);
    CliRun job;
    if (int status = prepare_simulation(opts, job)) return status;

    const SensitivityTable table = find_sensitivity(job.plan, simulation_options(opts, job, SPENDING_DEFAULT_PATHS));
    if (!table.fault.empty()) return fail(opts.scenario + ": " + table.fault);
    std::string why;
    if (opts.csv && !write_file_atomically(*opts.csv, sensitivity_csv(table), USER_FILE, nullptr, &why))
        return fail("cannot write " + *opts.csv + ": " + why);
    const std::string text = sensitivity_text(table);
    return put_standard_output(PROGRAM, opts.csv ? text.substr(0, text.find('\n') + 1) : text);
}

// The plan through every historical start year: the summary and the table on standard
// output, or the summary there and the table in the --csv file.
int run_history(const CliOptions& opts) {
    ConsolePlatform console(PROGRAM);
    const PlatformInstall install(&console);
    CliRun job;
    if (int status = prepare_run(opts, job)) return status;
    if (const auto why = history_refusal(job.plan, given_start_age(opts))) return fail(opts.scenario + ": " + *why);
    const std::string clash = output_clash(opts, opts.csv);
    if (!clash.empty()) return fail(clash);

    const HistoryTestOptions options = history_options(opts, job);
    const HistoryTestResult result = run_history_test(job.plan, options);
    if (result.short_of_memory)
        return fail(opts.scenario + ": " + history_short_of_memory_text(start_years(job.plan, options.start_age)));

    std::string why;
    if (opts.csv && !write_history_csv(*opts.csv, result, &why)) return fail("cannot write " + *opts.csv + ": " + why);
    return put_standard_output(PROGRAM, history_summary(result) + (opts.csv ? "" : "\n" + history_table(result)));
}

}  // namespace

int planner_main(int argc, char** argv, WindowStart start_window) {
    // A file grown beyond the limit of `ulimit -f` is a write that failed, said as one.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    CliOptions opts;
    std::string error;
    if (!parse_cli(args, opts, error)) return fail(error);
    if (opts.help || opts.version) return put_standard_output(PROGRAM, opts.help ? CLI_USAGE : version_line(PROGRAM));
    if (opts.scenario.empty() && opts.compare.empty()) return start_window(argc, argv, opts.window_scenario);
    // A reader that goes away (| head -1) makes the write fail, to be reported, rather
    // than ending the program before it can clean up.
    std::signal(SIGPIPE, SIG_IGN);
    if (opts.chance) return run_chance(opts);
    if (opts.history) return run_history(opts);
    if (!opts.compare.empty()) return run_compare(opts);
    if (opts.spending) return run_spending(opts);
    if (opts.sensitivity) return run_sensitivity(opts);
    return opts.print ? run_print(opts) : run_schedule(opts);
}

}  // namespace qm
