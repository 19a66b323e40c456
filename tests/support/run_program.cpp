/*
 * Starts a program with no input, waits for it to end and hands back its exit status and both its
 * output streams. The streams go to temporary files, not pipes, so a program that writes much to
 * both cannot block on a full pipe while the caller waits. The files are removed before the result
 * is returned.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

extern char** environ;

namespace qm::test {

std::string built_program(const std::string& name) {
    const char* bin = std::getenv("QM_BIN_DIR");
    return std::string(bin ? bin : ".") + "/" + name;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ProgramResult run_program(const std::string& path, const std::vector<std::string>& args,
                          const std::vector<std::string>& extra_env) {
    // Arrays and not literals, because mkstemp writes the chosen name over the X's.
    char out_name[] = "/tmp/quillmoor-out-XXXXXX";
    char err_name[] = "/tmp/quillmoor-err-XXXXXX";
    int out_fd = mkstemp(out_name);
    int err_fd = mkstemp(err_name);
    ProgramResult result;
    if (out_fd < 0 || err_fd < 0) return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
    posix_spawn_file_actions_adddup2(&actions, err_fd, 2);

    std::vector<std::string> argv_text{path};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of argv_text, which must not change until the program
    // is started; envp leans on env_text in the same way.
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    // An extra NAME=VALUE takes the place of the inherited NAME (the first of a name is the one seen).
    auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env_text(extra_env.begin(), extra_env.end());
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Names are compared whole, up to the equals sign: an extra PATH=/x drops the inherited
        // PATH but keeps PATH_INFO.
        const bool replaced = std::any_of(extra_env.begin(), extra_env.end(),
                                          [&](const std::string& x) { return name_of(x) == name_of(entry); });
        if (!replaced) env_text.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        // A program ended by a signal has no exit status, so the result keeps its initial one, as
        // it does when the start fails.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out_fd);
    close(err_fd);
    // Read by name once the program has ended: a new stream begins at the file's start, whereas
    // out_fd shares its offset with the program's writes.
    result.out = read_file(out_name);
    result.err = read_file(err_name);
    unlink(out_name);
    unlink(err_name);
    return result;
}

}  // namespace qm::test
