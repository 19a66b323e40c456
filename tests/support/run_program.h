#pragma once
// Starts one of the built programs as a user would, in the current working directory,
// without a shell, and collects what it printed.
#include <string>
#include <vector>

namespace qm::test {

struct ProgramResult {
    int exit_status = -1;  // -1: did not exit normally
    std::string out;
    std::string err;
};

// The path of a built program: $QM_BIN_DIR/name (CTest sets QM_BIN_DIR).
std::string built_program(const std::string& name);

// extra_env holds NAME=VALUE entries, each in place of the inherited NAME.
ProgramResult run_program(const std::string& path, const std::vector<std::string>& args,
                          const std::vector<std::string>& extra_env = {});

std::string read_file(const std::string& path);

}  // namespace qm::test
