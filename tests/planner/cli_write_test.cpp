#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/largest_scenario.h"
#include "planner/model/scenario_files.h"
#include "support/run_program.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"

extern char** environ;

namespace qm::test {
namespace {

namespace fs = std::filesystem;

void put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// How the planner is started: its standard output (a file the test reads, else the
// descriptor given), and whether it runs as the user nobody.
struct Start {
    int out_fd = -1;
    bool as_nobody = false;
};

constexpr int CANNOT_BECOME_NOBODY = 125;

// The planner started as a user would, in the working directory, with its own empty
// TMPDIR; returns at once with its process id. Standard error goes to err.txt beside
// the working directory, standard output (unless given) to out.txt.
class PlannerStarter {
public:
    explicit PlannerStarter(const fs::path& work)
        : tmpdir_(work.parent_path() / (work.filename().string() + "-tmp")),
          out_(work.parent_path() / (work.filename().string() + "-out.txt")),
          err_(work.parent_path() / (work.filename().string() + "-err.txt")) {
        fs::create_directory(tmpdir_);
        fs::permissions(tmpdir_, fs::perms::all);
    }
    ~PlannerStarter() {
        std::error_code ec;
        fs::remove_all(tmpdir_, ec);
        fs::remove(out_, ec);
        fs::remove(err_, ec);
    }

    pid_t start(const std::vector<std::string>& args, const Start& how = {}) {
        std::vector<std::string> argv_text{built_program("quillmor")};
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
    fs::path tmpdir_, out_, err_;
};

class PlannerWrites : public CleanState {
protected:
    TempWorkingDir dir;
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
    const bool small_mounted = root && mount("tmpfs", "small", "tmpfs", 0, "size=16k") == 0;
    fs::create_directory("taken");
    fs::create_symlink("plan.ret", "alias.ret");
    put("accounts.dat", "the accounts of last week");
    put("plotinf.tmp", "the plot data of last week\n");
    put("locked.sch", "a schedule nobody may replace\n");
    fs::permissions("locked.sch", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(".", fs::perms::all);  // nobody may write the directory, not the file
    if (small_mounted) put("small/plan.sch", "the schedule of last week\n");
    int closed_pipe[2];
    ASSERT_EQ(pipe(closed_pipe), 0);
    ::close(closed_pipe[0]);

    struct Case {
        std::vector<std::string> args;
        std::string said;  // the line after "quillmor: "
        Start how;
        bool runs;  // false: the case cannot be made here
    };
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
    if (small_mounted) umount("small");
    EXPECT_TRUE(fs::status("locked.sch").permissions() ==
                (fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read));
}

TEST_F(PlannerWrites, DevicesFifosAndLinksTakeTheScheduleAndStay) {
    const std::string schedule = planner_program.run({"--schedule", "plan.ret"}).out;
    ASSERT_FALSE(schedule.empty());

    ProgramResult r = planner_program.run({"--schedule", "plan.ret", "--output", "/dev/null"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    std::string read_back;
    std::thread reader([&read_back] { read_back = read_file("pipe"); });
    r = planner_program.run({"--schedule", "plan.ret", "--output", "pipe"});
    reader.join();
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(read_back, schedule);
    EXPECT_TRUE(fs::is_fifo("pipe"));

    fs::create_directory("kept");
    put("kept/plan.sch", "old");
    fs::create_symlink("kept/plan.sch", "link.sch");
    r = planner_program.run({"--schedule", "plan.ret", "--output", "link.sch"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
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
        // calls) leaves that whole copy under the killed writer's name, never a part.
        for (const std::string& name : names_in(".")) {
            if (names.count(name)) continue;
            EXPECT_EQ(name.rfind(".quillmoor-" + std::to_string(pid) + "-", 0), 0u) << "kill " << k << ": " << name;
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

}  // namespace
}  // namespace qm::test
