/*
 * Turns the argument list into a CliOptions, or into one line saying what is wrong, and holds the
 * help text for the same options. parse_cli works in two passes: a loop takes the arguments from
 * left to right and range-checks numbers as it meets them, then a chain of checks settles which
 * options may stand together, with helpers for the history and single-run rules. The first fault
 * ends the parse, and opts then keeps what was stored before it. Scenario files are not opened
 * here, so a limit that depends on the plan's contents stays unchecked.
 */
#include "planner/cli_options.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/base/cfmt.h"
#include "common/base/text.h"
#include "planner/model/records.h"
#include "planner/services/open_plan.h"
#include "planner/engine/history_rates.h"
#include "planner/simulation/chance.h"
#include "planner/simulation/compare.h"

namespace qm {

// The bounds and defaults in this text are typed out, not built from constants such as
// HISTORY_FIRST_YEAR, HISTORY_YEARS or CHANCE_MAX_PATHS. Whoever changes a bound, or a rule in
// parse_cli, must change the words here as well.
const char* const CLI_USAGE =
    "usage: quillmor                      start the planner window\n"
    "       quillmor FILE.ret             start the planner window on the scenario FILE.ret\n"
    "       quillmor --schedule FILE.ret [options]\n"
    "       quillmor --print FILE.ret [options]\n"
    "       quillmor --chance FILE.ret [--paths N] [--seed S] [--csv OUT] [--start-age AGE]\n"
    "                [--rates history [--stocks S] [--block N]]\n"
    "       quillmor --history FILE.ret [--stocks S] [--csv OUT] [--start-age AGE]\n"
    "       quillmor --spending FILE.ret [--target T] [--event K] [--paths N] [--seed S] [--verbose]\n"
    "                [--history [--stocks S]]\n"
    "       quillmor --sensitivity FILE.ret [--paths N] [--seed S] [--csv OUT]\n"
    "       quillmor --compare A.ret B.ret [C.ret [D.ret]] [--ages 60,70,80] [--paths N] [--seed S]\n"
    "                [--csv OUT]\n"
    "\n"
    "Runs the scenario FILE.ret once, without a window, and writes its schedule as the\n"
    "schedule window's SAVE does (scenario description, initial rates, one block per\n"
    "year), or prints it as its PRINT does: the print file ptmpsch.dat and the page files\n"
    "page1, page2, ... in the working directory, each page on the default printer (the\n"
    "device=NAME,DRIVER,PORT entry of section [windows] in ~/.config/quillmoor/quillmoor.ini,\n"
    "else the system's default printer, else Schedule.pdf in the working directory). The\n"
    "plot data file plotinf.tmp in the working directory is rewritten.\n"
    "\n"
    "options:\n"
    "  --detailed        add each year's summary of incoming and outgoing money\n"
    "  --accounts        add each year's account balances\n"
    "  --random          draw the accounts' rates at random between their bounds\n"
    "  --seed N          seed the random rates, so that a random run repeats\n"
    "  --output OUT      write the schedule to OUT instead of standard output (not with --print)\n"
    "  --csv OUT         write the schedule's rows to OUT as CSV instead: the age and the\n"
    "                    seven columns, with --accounts one column per account besides\n"
    "  --start-age AGE   the start age, for a scenario whose own cannot be used\n"
    "  --history YEAR    take the historical rates of the years from YEAR on (1871 to 2022):\n"
    "                    the start age's year is YEAR, the next YEAR+1, and so on\n"
    "  --stocks S        the share of stocks, in per cent (0 to 100, default 60), of the\n"
    "                    historical portfolio; the rest is bonds\n"
    "  --help            show this text\n"
    "  --version         show the program's name and version\n"
    "\n"
    "--chance runs the scenario N times (default 1000, 100 to 1000000) with random rates,\n"
    "each run drawn from the seed S (default: from the clock) and its number, and prints\n"
    "the chance of success (the share of runs whose savings last) and a table of net\n"
    "worth percentiles and the share of runs still solvent at every age; --csv OUT writes\n"
    "the table to OUT as CSV instead. No other file is written. With --rates history each\n"
    "run takes its years' returns and inflation from history instead, in blocks of N\n"
    "consecutive years (default 5, 1 to 152) whose first years are drawn from its seed.\n"
    "\n"
    "--history runs the scenario once for every historical start year whose years all\n"
    "lie in 1871 to 2022, each with the returns and inflation of its years, and prints the\n"
    "share that succeeded (savings that last), the failed start years with their failure\n"
    "ages, and one row per start year: the start year, whether it succeeded, the failure\n"
    "age, the lowest liquid savings and the final net worth; --csv OUT writes the rows to\n"
    "OUT as CSV instead. No other file is written.\n"
    "\n"
    "--spending finds the largest whole amount a year that the withdrawals can take with a\n"
    "chance of success of at least T per cent (default 90): the amount of the K-th event as\n"
    "the scenario view lists them (from 1; it must be a withdrawal), or by default that of\n"
    "the first withdrawal, every other withdrawal and smart minimum moving in proportion.\n"
    "Every trial runs the same N paths (default 10000) of the seed S; --verbose adds one\n"
    "line per trial; with --history every trial is instead the historical test of the\n"
    "stocks share S, its chance the share of start years that succeeded. --sensitivity\n"
    "prints the chance of success with each account's rate moved by 1 point, the\n"
    "inflation rate by 1 point, the tax rate by 5 points, each withdrawal's and deposit's\n"
    "amount by 10 per cent and the end age by 5 years, each on its own (N paths, default\n"
    "10000), largest change first; --csv OUT writes it as CSV.\n"
    "\n"
    "--compare runs two to four scenarios and prints them side by side, one column per\n"
    "scenario: start and end age, net worth at the start, at each age of --ages (default:\n"
    "every multiple of ten above the latest start age up to the earliest end age) and at\n"
    "the end, the lowest liquid savings and its age, the first age the savings are\n"
    "depleted, the withdrawals, deposits, taxes and penalties, and property taxes over the\n"
    "run, and the chance of success of N paths (default 1000) of the one seed S for all;\n"
    "\"-\" where a scenario does not reach an age. --csv OUT writes the table to OUT as CSV\n"
    "instead. No other file is written.\n"
    "\n"
    "Exit status: 0 after a complete run (with --print: every page handed to the printer),\n"
    "2 on bad input or a write that failed (nothing is written then: the old files stay)\n"
    "or a print that failed.\n";

namespace {

// The options of one schedule run, which a simulation (mode: --chance, --spending,
// --sensitivity or --compare) refuses.
// A chance takes --start-age as a single run does; a comparison runs each plan from its
// own start age.
enum class StartAge { taken, refused };

// Returns true when none of the listed options was given. Otherwise error names the first one in
// the order of the table, not in the order typed: --output with --detailed reports --detailed.
bool without_single_run_options(const CliOptions& opts, const char* mode, StartAge start_age, std::string& error) {
    // bool(...) is spelled out for output because an optional converts to bool only explicitly.
    // The test asks whether a value was given, not what it is.
    const std::pair<bool, const char*> single_run_options[] = {
        {opts.detailed, "--detailed"},
        {opts.accounts, "--accounts"},
        {opts.random, "--random"},
        {bool(opts.output), "--output"},
        {start_age == StartAge::refused && opts.start_age, "--start-age"},
    };
    // A row whose flag is false is passed over, so a new single-run option needs just one more row
    // in the table.
    for (const auto& [given, name] : single_run_options) {
        if (!given) continue;
        error = std::string("option ") + name + " goes with --schedule or --print, not with " + mode;
        return false;
    }
    return true;
}

// The option that named the scenario of a simulation.
const char* simulation_option(const CliOptions& opts) {
    // Meant for a run whose simulates() is true: with chance and spending ruled out, sensitivity
    // is what remains. Another simulating mode would need its own line here, or it would be
    // reported as --sensitivity.
    if (opts.chance) return "--chance";
    return opts.spending ? "--spending" : "--sensitivity";
}

// Four digits at most: any later year lies beyond the table.
constexpr unsigned long long LATEST_YEAR_TEXT = 9999;

// A value of --history that names a start year rather than a scenario: digits only.
bool is_start_year_text(const std::string& v) {
    // The empty test is needed because all_of is true for an empty range. "1990" counts as a year
    // while "1990.ret" does not; a scenario file really named 1990 can still be given as ./1990.
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The options of historical rates, each with the run it goes with.
bool history_options_fit(const CliOptions& opts, std::string& error) {
    // A start year belongs to the plain schedule run, so each other mode refuses it. Without a
    // scenario at all it passes here and is caught later in parse_cli by the run_options check.
    if (opts.history_year && (opts.simulates() || opts.print || opts.history || !opts.compare.empty())) {
        error = "option --history YEAR goes with --schedule FILE.ret";
        return false;
    }
    // A start year fixes the rates and --random draws them, so accepting both would leave one of
    // the two without effect.
    if (opts.history_year && opts.random) {
        error = "options --history YEAR and --random both choose the rates: give one of them";
        return false;
    }
    // history_rates is set by the value "history" alone, so --rates random does not trip this
    // check.
    if (opts.history_rates && !opts.chance) {
        error = "option --rates goes with --chance";
        return false;
    }
    // The check before has already tied history_rates to --chance, so testing history_rates is
    // enough to tie --block to --chance as well.
    if (opts.block && !opts.history_rates) {
        error = "option --block goes with --chance FILE.ret --rates history";
        return false;
    }
    // Four runs use the historical portfolio: --history FILE.ret, --history YEAR, --chance with
    // --rates history, and --spending with --history. In any other run the share would have no
    // effect, so it is refused.
    if (opts.stocks && !opts.history && !opts.history_year && !opts.history_rates && !opts.spending_history) {
        error = "option --stocks goes with --history or with --chance FILE.ret --rates history";
        return false;
    }
    return true;
}

}  // namespace

// Expects opts with its default values: the loop sets what it finds and clears nothing beforehand.
// A repeated value option such as --seed simply overwrites the earlier one, while a second
// scenario is refused.
bool parse_cli(const std::vector<std::string>& args, CliOptions& opts, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, even one that starts with a dash, so
        // "--csv --accounts" names a file "--accounts". It moves the loop's own i, which keeps the
        // value from being read again as an option; a still refers to the option itself, so
        // messages name the right one.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            opts.help = true;
        } else if (a == "--version") {
            opts.version = true;
        } else if (a == "--history" && i + 1 < args.size() && is_start_year_text(args[i + 1])) {
            // --history has three readings, and the order of the branches decides: digits next
            // mean a start year, an earlier --spending makes it a flag, and otherwise it takes a
            // scenario. The result of value() can be ignored because the condition has already
            // made sure that an argument follows.
            value(v);
            unsigned long long year = 0;
            // The last start year depends on the plan: checked once it is read.
            if (!parse_whole(v, HISTORY_FIRST_YEAR, LATEST_YEAR_TEXT, year)) {
                error = cfmt("option --history needs a start year from %d on, not '%s'", HISTORY_FIRST_YEAR, v.c_str());
                return false;
            }
            // The cast cannot overflow, since the accepted year is at most LATEST_YEAR_TEXT, 9999.
            opts.history_year = static_cast<int>(year);
        } else if (a == "--history" && opts.spending) {
            // Takes no value, and works only when --spending came earlier on the line. In
            // "--spending A.ret --history B.ret" the name B.ret is left over as a window scenario,
            // and the checks after the loop refuse it.
            opts.spending_history = true;
        } else if (a == "--schedule" || a == "--print" || a == "--chance" || a == "--spending" ||
                   a == "--sensitivity" || a == "--history") {
            // One run has one mode and one scenario, so a second mode option is refused whichever
            // comes first; the --compare branch makes the same test from its side.
            if (!opts.scenario.empty() || !opts.compare.empty()) {
                error = "option " + a +
                        " comes after a scenario already given; give one of --schedule, --print, --chance, "
                        "--spending, --sensitivity, --history and --compare";
                return false;
            }
            if (!value(opts.scenario)) return false;
            // All five flags are written together, so at most one of them is true. --schedule has
            // no flag of its own: it is the run with a scenario and all five false.
            opts.print = a == "--print";
            opts.chance = a == "--chance";
            opts.spending = a == "--spending";
            opts.sensitivity = a == "--sensitivity";
            opts.history = a == "--history";
        } else if (a == "--compare") {
            if (!opts.scenario.empty() || !opts.compare.empty()) {
                error = "option --compare goes alone, without --schedule, --print or --chance or another --compare";
                return false;
            }
            // Takes names up to the next argument that is empty or starts with a dash: "--compare
            // A.ret B.ret --paths 500" gathers two. An empty argument is left for the main loop,
            // which refuses it as an unknown option.
            while (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-')
                opts.compare.push_back(args[++i]);
            // Counted after the loop has gathered every name, so that five files are reported as
            // five and not as a stray scenario. Past this check a non-empty opts.compare holds an
            // acceptable number of plans.
            const std::size_t n = opts.compare.size();
            if (n < COMPARE_MIN_PLANS || n > COMPARE_MAX_PLANS) {
                error = cfmt("option --compare needs %d to %d scenario files, not %zu", COMPARE_MIN_PLANS,
                             COMPARE_MAX_PLANS, n);
                return false;
            }
        } else if (a == "--ages") {
            if (!value(v)) return false;
            std::string why;
            // The ages go straight into opts.ages, where the checks after the loop look to tell
            // whether --ages was given; the reason for a refusal comes from the parser and gets
            // the option's name in front.
            if (!parse_compare_ages(v, opts.ages, why)) {
                error = "option --ages: " + why;
                return false;
            }
        } else if (a == "--stocks") {
            if (!value(v)) return false;
            // The result is an optional, so a refused text differs from a share of 0: "--stocks 0"
            // is a valid portfolio without stocks and still counts as given.
            opts.stocks = parse_stocks_share(v);
            if (!opts.stocks) {
                error = "option --stocks needs a share of stocks from 0 to 100 (per cent), not '" + v + "'";
                return false;
            }
        } else if (a == "--rates") {
            if (!value(v)) return false;
            if (v != "history" && v != "random") {
                error = "option --rates needs 'history' or 'random', not '" + v + "'";
                return false;
            }
            // The last --rates on the line wins, so a later "random" undoes an earlier "history".
            opts.history_rates = v == "history";
        } else if (a == "--block") {
            if (!value(v)) return false;
            unsigned long long n = 0;
            // A block can be as long as the whole table of HISTORY_YEARS years but not longer, and
            // it needs at least one year for a path to move forward.
            if (!parse_whole(v, 1, HISTORY_YEARS, n)) {
                error = cfmt("option --block needs a whole number of years from 1 to %d, not '%s'", HISTORY_YEARS,
                             v.c_str());
                return false;
            }
            opts.block = static_cast<int>(n);
        } else if (a == "--detailed") {
            opts.detailed = true;
        } else if (a == "--accounts") {
            opts.accounts = true;
        } else if (a == "--random") {
            opts.random = true;
        } else if (a == "--seed" || a == "--paths") {
            if (!value(v)) return false;
            // The two options share one branch and differ in range and target. The bounds are
            // unsigned long long to suit parse_whole and the %llu in the message; the seed's upper
            // bound is the largest uint32_t, so the cast below loses nothing.
            const bool seed = a == "--seed";
            const unsigned long long lowest = seed ? 0 : CHANCE_MIN_PATHS;
            const unsigned long long highest = seed ? 0xffffffffull : CHANCE_MAX_PATHS;
            unsigned long long n = 0;
            if (!parse_whole(v, lowest, highest, n)) {
                error = cfmt("option %s needs a whole number from %llu to %llu, not '%s'", a.c_str(), lowest, highest,
                             v.c_str());
                return false;
            }
            if (seed)
                opts.seed = static_cast<uint32_t>(n);
            else
                opts.paths = static_cast<int>(n);
        } else if (a == "--target") {
            if (!value(v)) return false;
            char* end = nullptr;
            const double t = std::strtod(v.c_str(), &end);
            // *end must be the terminator, so "90%" is refused for its trailing sign. The range is
            // written as a negated condition because NaN fails every comparison: !(t > 0 && t <=
            // 100) refuses "nan", while t <= 0 || t > 100 would let it through.
            if (v.empty() || *end != '\0' || !(t > 0 && t <= 100)) {
                error = "option --target needs a per cent above 0 and at most 100, not '" + v + "'";
                return false;
            }
            opts.target = t;
        } else if (a == "--event") {
            if (!value(v)) return false;
            unsigned long long k = 0;
            // Checks the range alone. Whether the plan has a K-th event, and whether that is a
            // withdrawal, cannot be known before the scenario is read.
            if (!parse_whole(v, 1, MAX_EVENTS, k)) {
                error = cfmt("option --event needs a whole number from 1 to %d, not '%s'", MAX_EVENTS, v.c_str());
                return false;
            }
            opts.event = static_cast<int>(k);
        } else if (a == "--verbose") {
            opts.verbose = true;
        } else if (a == "--csv") {
            if (!value(v)) return false;
            opts.csv = v;
        } else if (a == "--output") {
            if (!value(v)) return false;
            opts.output = v;
        } else if (a == "--start-age") {
            if (!value(v)) return false;
            // Checked here as the prompt would check it, so that a refused age writes nothing.
            char* end = nullptr;
            float age = std::strtof(v.c_str(), &end);
            // As with --target, the negated range also refuses "nan", and trailing text such as
            // "65y" fails on *end. Both ends are allowed: 1 and 120 pass.
            if (v.empty() || *end != '\0' || !(age >= 1.0f && age <= 120.0f)) {
                error = "option --start-age needs an age from 1 to 120, not '" + v + "'";
                return false;
            }
            // Stores the text as typed, not the float, which served for the check alone.
            opts.start_age = v;
        } else if (!a.empty() && a[0] != '-') {
            // A bare name is accepted anywhere on the line at first. Whether it may stand there,
            // as in "--schedule A.ret B.ret", is settled after the loop, when all the options are
            // known.
            if (!opts.window_scenario.empty()) {
                error = "only one scenario can be opened, not '" + opts.window_scenario + "' and '" + a + "'";
                return false;
            }
            opts.window_scenario = a;
        } else {
            // Also reached by an empty argument and by a lone "-", since neither can be a scenario
            // name here.
            error = "unknown option '" + a + "' (see quillmor --help)";
            return false;
        }
    }
    // Help and version skip the rules on combinations, so "--help --seed 7" succeeds. Faults found
    // in the loop still win: "--help --seed x" fails.
    if (opts.help || opts.version) return true;
    const std::pair<bool, const char*> spending_options[] = {
        {bool(opts.target), "--target"}, {bool(opts.event), "--event"}, {opts.verbose, "--verbose"}};
    // These three are refused before the general checks, so the message names the option at fault
    // and the mode it needs.
    for (const auto& [given, name] : spending_options) {
        if (!given || opts.spending) continue;
        error = std::string("option ") + name + " goes with --spending";
        return false;
    }
    // Must come before the --compare branch, which returns: this is where a comparison with
    // --stocks, --rates history, --block or a start year is refused.
    if (!history_options_fit(opts, error)) return false;
    if (!opts.compare.empty()) {
        if (!opts.window_scenario.empty()) {
            error = "a scenario to open in the window goes alone, not with --compare";
            return false;
        }
        // A comparison is settled here and keeps --paths, --seed, --csv and --ages. It has to
        // return before the checks below, which look at opts.scenario: that is empty in a
        // comparison, so --paths would be refused for want of a scenario.
        return without_single_run_options(opts, "--compare", StartAge::refused, error);
    }
    if (!opts.ages.empty()) {
        error = "option --ages goes with --compare";
        return false;
    }
    // True when any option was given that makes sense only with a run. The optionals are tested
    // for presence, so "--seed 0" counts. A new run option must be added here, or it would be
    // silently accepted when the window is started.
    const bool run_options = opts.detailed || opts.accounts || opts.random || opts.seed || opts.output ||
                             opts.start_age || opts.paths || opts.csv || opts.target || opts.event || opts.verbose ||
                             opts.history_year || opts.stocks || opts.history_rates || opts.block;
    // Catches both a bare name beside a mode, as in "--schedule A.ret B.ret", and a bare name with
    // run options, as in "A.ret --random".
    if (!opts.window_scenario.empty() && (!opts.scenario.empty() || run_options)) {
        error =
            "a scenario to open in the window goes alone: a run without it needs --schedule FILE.ret, --print "
            "FILE.ret, --chance FILE.ret, --spending FILE.ret, --sensitivity FILE.ret or --history FILE.ret";
        return false;
    }
    // With neither options nor a scenario this does not apply, and the plain start of the window
    // passes through to the end.
    if (opts.scenario.empty() && run_options) {
        error =
            "these options need --schedule FILE.ret, --print FILE.ret, --chance FILE.ret, --spending FILE.ret, "
            "--sensitivity FILE.ret or --history FILE.ret";
        return false;
    }
    if (opts.spending && opts.csv) {
        error = "option --csv goes with --chance or --sensitivity, not with --spending";
        return false;
    }
    // The historical test goes through the start years in the table and draws nothing, so a seed
    // or a number of paths would have no effect. When both are given the message names --seed.
    if ((opts.history || opts.spending_history) && (opts.seed || opts.paths)) {
        error = std::string("option ") + (opts.seed ? "--seed" : "--paths") + " does not go with " +
                (opts.history ? "--history FILE.ret" : "--spending FILE.ret --history");
        return false;
    }
    if (opts.history) {
        return without_single_run_options(opts, "--history", StartAge::taken, error);
    }
    // Has to return before the checks that follow, which hold for --schedule and --print:
    // "--chance P.ret --paths 500 --seed 7" is valid, yet the tests below would refuse its paths,
    // and its seed for want of --random.
    if (opts.simulates()) return without_single_run_options(opts, simulation_option(opts), StartAge::taken, error);
    if (opts.paths) {
        error = "option --paths goes with --chance, --spending or --sensitivity";
        return false;
    }
    // Neither file option applies to a print; with both given, --output is the one named.
    if (opts.print && (opts.output || opts.csv)) {
        error = std::string("option ") + (opts.output ? "--output" : "--csv") +
                " goes with --schedule: a print goes to the printer";
        return false;
    }
    if (opts.output && opts.csv) {
        error = "options --output and --csv both name the schedule's file: give one of them";
        return false;
    }
    // Without --random a single run draws no rates, so a seed would change nothing. "--schedule
    // P.ret --random --seed 7" passes, and the same line without --random is refused.
    if (opts.seed && !opts.random) {
        error = "option --seed goes with --random or --chance";
        return false;
    }
    return true;
}

}  // namespace qm
