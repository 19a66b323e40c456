#include "planner/cli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "common/base/file_checks.h"
#include "common/winsys/console_platform.h"
#include "common/winsys/headless_platform.h"
#include "common/winsys/message_line.h"
#include "common/base/rand15.h"
#include "planner/cli_options.h"
#include "planner/engine/run_state.h"
#include "planner/engine/utils.h"
#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "planner/program_state.h"
#include "planner/results/printer.h"
#include "planner/services/event_descriptions.h"

namespace qm {

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "quillmor: %s\n", why.c_str());
    return 2;
}

// The schedule is written to a temporary file beside its target, so that a failed run
// leaves nothing behind and a finished one appears whole.
struct ScheduleOutput {
    std::string target;  // empty: standard output
    std::string temp_path;

    std::FILE* open() {
        std::string dir = ".";
        if (!target.empty()) {
            auto slash = target.rfind('/');
            dir = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
        } else if (const char* tmp = std::getenv("TMPDIR")) {
            dir = tmp;
        } else {
            dir = "/tmp";
        }
        const std::string pattern = dir + "/.quillmor-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        int fd = mkstemp(name.data());
        if (fd < 0) return nullptr;
        // mkstemp makes the file private; the schedule gets the modes of any new file.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
        temp_path = name.data();
        return fdopen(fd, "w");
    }

    void discard() {
        if (!temp_path.empty()) std::remove(temp_path.c_str());
        temp_path.clear();
    }

    bool publish() {
        if (temp_path.empty()) return false;
        if (!target.empty()) return std::rename(temp_path.c_str(), target.c_str()) == 0;
        std::FILE* in = std::fopen(temp_path.c_str(), "rb");
        if (!in) return false;
        char buf[65536];
        std::size_t n;
        bool ok = true;
        while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = ok && std::fwrite(buf, 1, n, stdout) == n;
        std::fclose(in);
        discard();
        return ok && std::fflush(stdout) == 0;
    }
};

// What preparing a run needs from the window system in use.
struct RunWindows {
    std::function<int()> messages_shown;
    std::function<void(const std::string& age)> answer_start_age;
};

// Reads the scenario and sets the run's options; 0 when the run can start, else the
// exit status (after a message).
int prepare_run(const CliOptions& opts, const RunWindows& windows) {
    reset_program_state();
    srand15(opts.seed ? *opts.seed : static_cast<uint32_t>(std::time(nullptr)));

    if (!readable(opts.scenario)) return fail("cannot read " + opts.scenario);
    if (opts.random && readable("finance.dat")) {
        read_from_datfile();  // only its random-rate bounds matter here
    }
    planner.szFName = opts.scenario;
    int shown = windows.messages_shown();
    if (!get_vazaru()) {
        if (windows.messages_shown() == shown) return fail(opts.scenario + " is not a scenario file");
        return 2;
    }
    planner.do_detailed = opts.detailed ? 1 : 0;
    planner.show_accounts = opts.accounts ? 1 : 0;
    planner.t_do_random = opts.random ? 1 : 0;

    if (start_age_prompt_needed()) {
        if (!opts.start_age)
            return fail(opts.scenario + ": its start age cannot be used; give one with --start-age AGE");
        windows.answer_start_age(*opts.start_age);
    }
    return 0;
}

int run_schedule(const CliOptions& opts) {
    ConsolePlatform console;
    const PlatformInstall install(&console);

    const RunWindows windows{[&console] { return console.messages_shown(); },
                             [&console](const std::string& age) {
                                 console.answer_dialog("start_age", {{{101, age}}, 102});
                             }};
    if (int status = prepare_run(opts, windows)) return status;
    int shown = console.messages_shown();

    ScheduleOutput out;
    if (opts.output) out.target = *opts.output;
    set_run_output_setup([&out](HWND, int16_t) -> std::FILE* {
        std::FILE* f = out.open();
        if (f) fill_list(0, f);
        return f;
    });
    int16_t ok = do_vazaru(0, 1);
    set_run_output_setup(nullptr);
    if (!ok) {
        out.discard();
        if (console.messages_shown() == shown) return fail(opts.scenario + ": the run did not complete");
        return 2;
    }
    if (!out.publish()) {
        out.discard();
        return fail("cannot write " + (out.target.empty() ? std::string("standard output") : out.target));
    }
    return 0;
}

// The schedule window's PRINT without the window: its "Abort..." window exists, but
// nobody is there to press it. Every message goes to standard error on one line.
int run_print(const CliOptions& opts) {
    HeadlessPlatform windowless;
    const RunWindows windows{[&windowless] { return static_cast<int>(windowless.messages.size()); },
                             [&windowless](const std::string& age) {
                                 windowless.on_dialog("start_age", [age](HeadlessPlatform& p, HWND dlg) {
                                     p.set_text(dlg, 101, age);
                                     p.press(dlg, 102);
                                 });
                             }};
    int status = prepare_run(opts, windows);
    const bool prepared = status == 0;
    if (prepared) status = print_schedule_run(0) ? 0 : 2;
    std::string said = message_line(windowless.messages);
    if (said.empty() && prepared && status != 0) said = opts.scenario + ": the schedule was not printed";
    if (!said.empty()) std::fprintf(stderr, "quillmor: %s\n", said.c_str());
    return status;
}

}  // namespace

int planner_main(int argc, char** argv, WindowStart start_window) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CliOptions opts;
    std::string error;
    if (!parse_cli(args, opts, error)) return fail(error);
    if (opts.help) {
        std::fputs(CLI_USAGE, stdout);
        return 0;
    }
    if (opts.scenario.empty()) return start_window(argc, argv);
    return opts.print ? run_print(opts) : run_schedule(opts);
}

}  // namespace qm
