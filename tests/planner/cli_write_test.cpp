#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/largest_scenario.h"
#include "planner/model/scenario_files.h"
#include "support/printer_config.h"
#include "support/run_program.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"

extern char** environ;

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// The temporary stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before put() returns. An existing file is truncated first; a failed open or write is
// not reported.
void put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// How the planner is started: its standard output (a file the test reads, else the
// descriptor given), and whether it runs as the user nobody.
struct Start {
    int out_fd = -1;
    bool as_nobody = false;
    rlim_t file_size_limit = 0;  // 0: none; else `ulimit -f` as a shell sets it, the signal left as it is
};

// Long enough for any run of these tests; a program held up by a FIFO ends there.
constexpr unsigned ALARM_SECONDS = 60;

// Exit status of a child that could not change its user, distinct from 127 for a failed exec and
// from the 2 expected of a refused write. The failed-write test skips a case that ends with it.
constexpr int CANNOT_BECOME_NOBODY = 125;

// The planner started as a user would, in the working directory, with its own empty
// TMPDIR; returns at once with its process id. Standard error goes to err.txt beside
// the working directory, standard output (unless given) to out.txt.
class PlannerStarter {
public:
    explicit PlannerStarter(const fs::path& work)
        : tmpdir_(work.parent_path() / (work.filename().string() + "-tmp")),
          bindir_(work.parent_path() / (work.filename().string() + "-bin")),
          out_(work.parent_path() / (work.filename().string() + "-out.txt")),
          err_(work.parent_path() / (work.filename().string() + "-err.txt")) {
        fs::create_directory(tmpdir_);
        fs::permissions(tmpdir_, fs::perms::all);
    }
    ~PlannerStarter() {
        std::error_code ec;
        fs::remove_all(tmpdir_, ec);
        fs::remove_all(bindir_, ec);
        fs::remove(out_, ec);
        fs::remove(err_, ec);
    }

    pid_t start(const std::vector<std::string>& args, const Start& how = {}) {
        std::vector<std::string> argv_text{how.as_nobody ? program_for_nobody() : built_program("quillmor")};
        argv_text.insert(argv_text.end(), args.begin(), args.end());
        std::vector<std::string> env_text{"TMPDIR=" + tmpdir_.string()};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("TMPDIR=", 0) != 0) env_text.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (auto& a : argv_text) argv.push_back(a.data());
        for (auto& e : env_text) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        const int out = how.out_fd >= 0 ? how.out_fd : ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const pid_t pid = fork();
        if (pid == 0) {
            const int in = ::open("/dev/null", O_RDONLY);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            if (how.as_nobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(CANNOT_BECOME_NOBODY);
            if (how.file_size_limit) {
                std::signal(SIGXFSZ, SIG_DFL);
                const rlimit limit{how.file_size_limit, how.file_size_limit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            alarm(ALARM_SECONDS);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        if (how.out_fd < 0) ::close(out);
        ::close(err);
        return pid;
    }
    ProgramResult run(const std::vector<std::string>& args, const Start& how = {}) {
        ProgramResult r;
        const pid_t pid = start(args, how);
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.exit_status = WEXITSTATUS(status);
        r.out = read_file(out_.string());
        r.err = read_file(err_.string());
        return r;
    }
    bool tmpdir_empty() const { return fs::is_empty(tmpdir_); }

private:
    // The build may lie in a directory nobody cannot enter (a clone in root's home): the
    // user nobody runs a copy beside the working directory, where anyone may reach it.
    std::string program_for_nobody() {
        const fs::path copy = bindir_ / "quillmor";
        if (fs::exists(copy)) return copy.string();
        fs::create_directory(bindir_);
        fs::copy_file(built_program("quillmor"), copy);
        fs::permissions(bindir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
        return copy.string();
    }

    fs::path tmpdir_, bindir_, out_, err_;
};

class PlannerWrites : public CleanState {
protected:
    TempWorkingDir dir;
    // Must be declared after dir, whose path its initializer reads; it is also destroyed before
    // dir.
    PlannerStarter planner_program{dir.path()};

    void SetUp() override {
        const char* src = std::getenv("QM_SOURCE_DIR");
        ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
        fs::copy_file(fs::path(src) / "examples/retirement.ret", "plan.ret");
    }
};

TEST_F(PlannerWrites, AFailedWriteKeepsEveryOldFileAndSaysWhyOnOneLine) {
    const bool root = geteuid() == 0;
    fs::create_directory("small");
    // Mounting needs root and may be refused even then, so the result decides whether the
    // full-disk case runs. The 16k limit is there to make the schedule run out of space.
    const bool small_mounted = root && mount("tmpfs", "small", "tmpfs", 0, "size=16k") == 0;
    fs::create_directory("taken");
    fs::create_symlink("plan.ret", "alias.ret");
    put("accounts.dat", "the accounts of last week");
    put("plotinf.tmp", "the plot data of last week\n");
    put("locked.sch", "a schedule nobody may replace\n");
    fs::permissions("locked.sch", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Replacing a file by a rename needs write permission on the directory only. With the
    // directory open to all, a refusal for locked.sch can come only from the mode of the file
    // itself.
    fs::permissions(".", fs::perms::all);  // nobody may write the directory, not the file
    if (small_mounted) put("small/plan.sch", "the schedule of last week\n");
    int closed_pipe[2];
    // With the read end closed, a write to the other end fails with EPIPE, and also raises SIGPIPE
    // unless that is ignored. The cases expect a message and status 2, so the planner must outlive
    // the signal.
    ASSERT_EQ(pipe(closed_pipe), 0);
    ::close(closed_pipe[0]);

    struct Case {
        std::vector<std::string> args;
        std::string said;  // the line after "quillmor: "
        Start how;
        bool runs;  // false: the case cannot be made here
    };
    // Cases with empty args send the schedule to standard output, here a full device or a broken
    // pipe. closed_pipe[1] serves two cases and is therefore closed only after the loop.
    const std::vector<Case> cases = {
        {{"--output", "plan.ret"}, "cannot write plan.ret: it is the scenario plan.ret", {}, true},
        {{"--output", "alias.ret"}, "cannot write alias.ret: it is the scenario plan.ret", {}, true},
        {{"--output", "./accounts.dat"}, "cannot write ./accounts.dat: it is the accounts file accounts.dat", {}, true},
        {{"--output", "plotinf.tmp"}, "cannot write plotinf.tmp: it is the plot data file plotinf.tmp", {}, true},
        {{"--output", "nowhere/out.sch"}, "cannot write nowhere/out.sch: No such file or directory", {}, true},
        {{"--output", "taken"}, "cannot write taken: Is a directory", {}, true},
        {{"--output", "/dev/full"}, "cannot write /dev/full: No space left on device", {}, true},
        {{}, "cannot write standard output: No space left on device", {::open("/dev/full", O_WRONLY), false}, true},
        {{}, "cannot write standard output: Broken pipe", {closed_pipe[1], false}, true},
        {{"--output", "/dev/stdout"}, "cannot write /dev/stdout: Broken pipe", {closed_pipe[1], false}, true},
        {{"--output", "locked.sch"}, "cannot write locked.sch: Permission denied", {-1, true}, true},
        {{"--output", "small/plan.sch"}, "cannot write small/plan.sch: No space left on device", {}, small_mounted},
    };
    // Taken after the whole setup and before the first run, so a leftover temporary file or a
    // vanished old file shows up as a difference.
    const std::set<std::string> names = names_in(".");
    std::vector<std::string> kept_files{"plan.ret", "accounts.dat", "plotinf.tmp", "locked.sch"};
    if (small_mounted) kept_files.push_back("small/plan.sch");
    std::vector<std::string> old_bytes;
    for (const std::string& f : kept_files) old_bytes.push_back(read_file(f));

    for (const Case& c : cases) {
        if (!c.runs) continue;
        std::vector<std::string> args{"--schedule", "plan.ret", "--detailed", "--accounts"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramResult r = planner_program.run(args, c.how);
        if (r.exit_status == CANNOT_BECOME_NOBODY) continue;
        EXPECT_EQ(r.exit_status, 2) << c.said;
        // Comparing the whole of standard error also proves that nothing else was printed and that
        // the message is a single line.
        EXPECT_EQ(r.err, "quillmor: " + c.said + "\n");
        for (std::size_t k = 0; k < kept_files.size(); ++k)
            EXPECT_EQ(read_file(kept_files[k]), old_bytes[k]) << c.said << ": " << kept_files[k];
        EXPECT_EQ(names_in("."), names) << c.said;
        if (small_mounted) {
            EXPECT_EQ(names_in("small"), std::set<std::string>{"plan.sch"}) << c.said;
        }
        EXPECT_TRUE(planner_program.tmpdir_empty()) << c.said;
    }
    ::close(closed_pipe[1]);
    // Unmounted before the fixture cleans up, since a directory that is still a mount point cannot
    // be removed.
    if (small_mounted) umount("small");
    EXPECT_TRUE(fs::status("locked.sch").permissions() ==
                (fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read));
}

TEST_F(PlannerWrites, DevicesFifosAndLinksTakeTheScheduleAndStay) {
    // The schedule from standard output is the reference for the FIFO and the link below.
    const std::string schedule = planner_program.run({"--schedule", "plan.ret"}).out;
    ASSERT_FALSE(schedule.empty());

    ProgramResult r = planner_program.run({"--schedule", "plan.ret", "--output", "/dev/null"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // A writer that renamed a finished file over its target would have left a regular file here.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    std::string read_back;
    // Opening a FIFO blocks until the other end is opened too, so the reader needs its own thread;
    // run() waits for the planner and could not read meanwhile.
    std::thread reader([&read_back] { read_back = read_file("pipe"); });
    r = planner_program.run({"--schedule", "plan.ret", "--output", "pipe"});
    // The join must come before read_back is looked at, because the thread writes it.
    reader.join();
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(read_back, schedule);
    EXPECT_TRUE(fs::is_fifo("pipe"));

    fs::create_directory("kept");
    put("kept/plan.sch", "old");
    fs::create_symlink("kept/plan.sch", "link.sch");
    r = planner_program.run({"--schedule", "plan.ret", "--output", "link.sch"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // Both halves matter: the link is still a link, and the new bytes are in the file it points
    // to.
    EXPECT_TRUE(fs::is_symlink("link.sch"));
    EXPECT_EQ(read_file("kept/plan.sch"), schedule);
    EXPECT_EQ(names_in("kept"), std::set<std::string>{"plan.sch"});
    EXPECT_EQ(names_in("."), (std::set<std::string>{"plan.ret", "plotinf.tmp", "pipe", "kept", "link.sch"}));
    EXPECT_TRUE(planner_program.tmpdir_empty());
}

// SIGKILL at moments spread over a run that writes a large schedule: each time the
// schedule and the plot data file are whole, old or new, and nothing else is there.
TEST_F(PlannerWrites, AKilledRunLeavesTheOldOrTheNewFileAndNothingElse) {
    bench::build_largest_scenario();
    planner.szFName = "big.ret";
    ASSERT_EQ(saveas_vazaru(), 1);
    const std::vector<std::string> args{"--schedule", "big.ret", "--detailed", "--accounts", "--output", "big.sch"};
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_EQ(planner_program.run(args).exit_status, 0);
    const auto took = std::chrono::steady_clock::now() - begun;
    const std::string new_schedule = read_file("big.sch");
    const std::string old_schedule = "the schedule of last week\n", old_plot = "the plot data of last week\n";
    const std::set<std::string> names{"big.ret", "big.sch", "plan.ret", "plotinf.tmp"};
    int old_kept = 0, new_found = 0, copies_left = 0;
    std::set<std::string> killed, copies;  // the killed writers' names of temporaries, the copies seen
    const auto complete_plot = [](const std::string& p) {
        return p.size() >= 9 && p.substr(p.size() - 9) == "Done\n899\n";
    };
    for (int k = 0; k < 20; ++k) {
        put("big.sch", old_schedule);
        put("plotinf.tmp", old_plot);
        const pid_t pid = planner_program.start(args);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(took * (k + 1) / 20);
        kill(pid, SIGKILL);
        ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
        const std::string schedule = read_file("big.sch");
        const std::string plot = read_file("plotinf.tmp");
        EXPECT_TRUE(schedule == old_schedule || schedule == new_schedule) << "kill " << k;
        EXPECT_TRUE(plot == old_plot || complete_plot(plot)) << "kill " << k;
        // A kill between naming a complete file and putting it in place (two system
        // calls) leaves that whole copy under the killed writer's name, never a part;
        // a writer killed before it cleared the directory leaves the copies of the last.
        killed.insert(".quillmoor-" + std::to_string(pid) + "-");
        for (const std::string& name : names_in(".")) {
            if (names.count(name) || !copies.insert(name).second) continue;
            EXPECT_TRUE(killed.count(name.substr(0, name.rfind('-') + 1))) << "kill " << k << ": " << name;
            const std::string copy = read_file(name);
            EXPECT_TRUE(copy == new_schedule || complete_plot(copy)) << "kill " << k << ": " << name;
            ++copies_left;
        }
        (schedule == old_schedule ? old_kept : new_found) += 1;
    }
    // The next write in the directory removes what a killed writer left.
    ASSERT_EQ(planner_program.run(args).exit_status, 0);
    EXPECT_EQ(names_in("."), names);
    EXPECT_TRUE(planner_program.tmpdir_empty());
    std::printf(
        "%zu-byte schedule written in %.1f ms: %d kills kept the old one, %d found the new one, %d left a whole copy\n",
        new_schedule.size(), std::chrono::duration<double, std::milli>(took).count(), old_kept, new_found, copies_left);
}

// The lstat modes of a name: what stands there, a link not followed.
bool regular_name(const std::string& name) { return fs::is_regular_file(fs::symlink_status(name)); }

// In a directory others may write (mode 1777, as /tmp), anyone can plant a link under the
// names the programs write; a run replaces what stands there and never writes through it.
TEST_F(PlannerWrites, LinksPlantedUnderTheWorkingFilesAreReplacedNeverFollowed) {
    fs::create_directory("home");
    put("home/notes.txt", "mine\n");
    fs::create_directory("prints");
    const PrinterConfig config(dir.path(), std::string("PDF,pdf,prints"));
    ASSERT_EQ(chmod(".", 01777), 0);
    fs::create_symlink("home/notes.txt", "plotinf.tmp");
    fs::create_symlink("home/print.txt", "ptmpsch.dat");  // dangling
    fs::create_symlink("home/notes.txt", "page1");
    ProgramResult r = planner_program.run({"--schedule", "plan.ret"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    r = planner_program.run({"--print", "plan.ret"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(read_file("home/notes.txt"), "mine\n");
    EXPECT_EQ(names_in("home"), std::set<std::string>{"notes.txt"});
    for (const char* name : {"plotinf.tmp", "ptmpsch.dat", "page1"}) EXPECT_TRUE(regular_name(name)) << name;
    EXPECT_NE(read_file("page1").find("Financial Events:"), std::string::npos);
}

// A FIFO without a writer under a working file's name held a run up for ever: it is
// replaced (plotinf.tmp), or said in one line and taken for a missing file (finance.dat).
TEST_F(PlannerWrites, FifosUnderTheWorkingFilesHoldNothingUp) {
    const std::string fixed = planner_program.run({"--schedule", "plan.ret", "--random", "--seed", "7"}).out;
    ASSERT_FALSE(fixed.empty());
    fs::remove("plotinf.tmp");
    ASSERT_EQ(mkfifo("plotinf.tmp", 0600), 0);
    ASSERT_EQ(mkfifo("finance.dat", 0600), 0);
    const ProgramResult r = planner_program.run({"--schedule", "plan.ret", "--random", "--seed", "7"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.err, "quillmor: finance.dat is not a regular file\n");
    EXPECT_EQ(r.out, fixed) << "the default bounds, as without the file";
    EXPECT_TRUE(regular_name("plotinf.tmp"));
    EXPECT_TRUE(fs::is_fifo("finance.dat"));
    const ProgramResult chance = planner_program.run({"--chance", "plan.ret", "--paths", "100", "--seed", "7"});
    EXPECT_EQ(chance.exit_status, 0) << chance.err;
    EXPECT_EQ(chance.err, "quillmor: finance.dat is not a regular file\n");
}

// plotinf.tmp cannot grow to its length (a disk about to fill): nothing of the run shows,
// standard output included, and the run's own output file is not replaced.
TEST_F(PlannerWrites, ARunWhosePlotDataFileFailsPublishesNothing) {
    put("plotinf.tmp", "the plot data of last week\n");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    std::string printed;
    std::thread reader([&printed, fd = out[0]] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            printed.append(buffer, static_cast<std::size_t>(n));
    });
    Start how;
    how.out_fd = out[1];
    how.file_size_limit = 4096;  // the example's plot data file is about 9 KB, its schedule 50 KB
    const ProgramResult r = planner_program.run({"--schedule", "plan.ret"}, how);
    ::close(out[1]);
    reader.join();
    ::close(out[0]);
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ(r.err, "quillmor: Cannot write plot file: File too large (FILE ERROR)\n");
    EXPECT_EQ(printed, "");
    EXPECT_EQ(read_file("plotinf.tmp"), "the plot data of last week\n");
    EXPECT_TRUE(planner_program.tmpdir_empty());
}

// SIGXFSZ ended the program without a word; it is the write error it stands for.
TEST_F(PlannerWrites, AFileSizeLimitIsAWriteErrorThatKeepsTheOldFile) {
    put("old.sch", "the schedule of last week\n");
    Start how;
    how.file_size_limit = 16384;
    ProgramResult r = planner_program.run({"--schedule", "plan.ret", "--detailed", "--output", "old.sch"}, how);
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ(r.err, "quillmor: cannot write old.sch: File too large\n");
    EXPECT_EQ(read_file("old.sch"), "the schedule of last week\n");

    fs::create_directory("prints");
    const PrinterConfig config(dir.path(), std::string("PDF,pdf,prints"));
    r = planner_program.run({"--print", "plan.ret", "--detailed"}, how);
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ(
        r.err,
        "quillmor: Cannot write ./ptmpsch.dat: File too large (FILE ERROR); Cannot print file! (Print Schedule)\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status("ptmpsch.dat"))) << "no empty print file left";
    EXPECT_TRUE(fs::is_empty("prints"));
}

TEST_F(PlannerWrites, AnotherScenarioIsRefusedAsOutputAsTheWindowsSaveRefusesIt) {
    fs::copy_file("plan.ret", "keep.ret");
    const std::string kept = read_file("keep.ret");
    for (const char* option : {"--output", "--csv"}) {
        const ProgramResult r = planner_program.run({"--schedule", "plan.ret", option, "keep.ret"});
        EXPECT_EQ(r.exit_status, 2) << option;
        EXPECT_EQ(r.err, "quillmor: keep.ret is a scenario file: choose another name for the schedule. (FILE ERROR)\n");
        EXPECT_EQ(read_file("keep.ret"), kept);
    }
    EXPECT_EQ(planner_program.run({"--schedule", "plan.ret", "--output", "new.ret"}).exit_status, 0)
        << "a name that holds no scenario yet is free";
}

TEST_F(PlannerWrites, HelpAndVersionIntoAFullDeviceFail) {
    for (const char* program : {"quillmor", "quillgrf"}) {
        for (const char* option : {"--help", "--version"}) {
            const ProgramResult r = run_program(
                "/bin/sh", {"-c", "exec \"$0\" " + std::string(option) + " > /dev/full", built_program(program)});
            EXPECT_EQ(r.exit_status, 2) << program << " " << option;
            EXPECT_EQ(r.err, std::string(program) + ": cannot write standard output: No space left on device\n");
        }
    }
}

// Balances that outgrow a float (a file value beyond any dialog's bounds, or years of
// growth within them) end the run as the allowable-debt stop ends it, and say why.
TEST_F(PlannerWrites, ABalanceThatIsNoFiniteNumberStopsTheRunAndSaysWhere) {
    scenario.initial_values.age_now = 1;
    scenario.initial_values.end_age = 120;
    scenario.initial_values.magic_stuff = 1;
    add_account("Savings", ACC_INVESTMENT, 99999999.0f, 99);
    planner.szFName = "growth.ret";
    ASSERT_EQ(saveas_vazaru(), 1);
    const ProgramResult r = planner_program.run({"--schedule", "growth.ret"});
    EXPECT_EQ(r.exit_status, 2);
    const std::string prefix = "quillmor: growth.ret: Run stopped at age ";
    ASSERT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
    const std::string line = r.err.substr(std::string("quillmor: growth.ret: ").size());
    EXPECT_EQ(line.substr(line.find(':')), ": the Investment Accounts balance is no longer a finite number.\n");
    const std::size_t at = r.out.find(line);
    ASSERT_NE(at, std::string::npos) << "the schedule says it too";
    EXPECT_EQ(r.out.find("Financial Events:", at), std::string::npos) << "no year after it";
    // Up to the row of the year that broke a figure every money text is a number.
    const std::string age = line.substr(std::string("Run stopped at age ").size(), line.find(':') - 19);
    const std::size_t last_row = r.out.rfind("\n" + age + " ", at);
    ASSERT_NE(last_row, std::string::npos) << age;
    EXPECT_EQ(r.out.substr(0, last_row).find("$ "), std::string::npos);
    EXPECT_EQ(r.out.substr(0, last_row).find("$-"), std::string::npos);

    struct Case {
        const char* field;
        std::function<void()> set;
        const char* said;
    };
    const Case cases[] = {
        {"amount", [] { scenario.AccountData.accinfo[0].accountamt = 3e38f; },
         "The amount of the account \"Savings\" 3e+38 must be between -1e+08 and 1e+08. (VALUE ERROR)"},
        {"rate", [] { scenario.AccountData.accinfo[0].accountrate = 1e30f; },
         "The rate of the account \"Savings\" 1e+30 must be between -99 and 99. (VALUE ERROR)"},
        {"inflation", [] { scenario.initial_values.inflation_rate = 1e30f; },
         "The inflation rate 1e+30 must be between -20 and 20. (VALUE ERROR)"},
    };
    for (const Case& c : cases) {
        planner.szFName = "growth.ret";
        ASSERT_EQ(get_vazaru(), 1);
        c.set();
        planner.szFName = "huge.ret";
        fs::remove("huge.ret");
        ASSERT_EQ(saveas_vazaru(), 1);
        const ProgramResult refused = planner_program.run({"--schedule", "huge.ret"});
        EXPECT_EQ(refused.exit_status, 2) << c.field;
        EXPECT_EQ(refused.err, std::string("quillmor: ") + c.said + "\n");
        EXPECT_EQ(refused.out, "");
    }
}
// A FIFO as the settings file held --print up for ever: it is said, and the default
// printer used, as without the file.
TEST_F(PlannerWrites, APrintWithASettingsFileThatIsNoRegularFileGoesOn) {
    const PrinterConfig config(dir.path(), std::nullopt);
    ASSERT_EQ(mkfifo(config.path().c_str(), 0600), 0);
    const ProgramResult r = planner_program.run({"--print", "plan.ret"});
    EXPECT_NE(r.exit_status, -1) << "it ended";
    EXPECT_EQ(r.err.rfind("quillmor: " + config.path() + " is not a regular file: the default printer is used\n", 0),
              0u)
        << r.err;
    EXPECT_TRUE(fs::is_fifo(config.path()));
}

}  // namespace
}  // namespace qm::test
