#pragma once
// What WinExec starts: the command line split into a program and its arguments without
// any shell, the program looked for beside the running one ("quillgrf.exe" names the
// quillgrf binary in the running program's directory), run in the working directory.
#include <string>
#include <vector>

namespace qm {

struct ProgramRequest {
    std::string command_line;
    std::string program;  // full path
    std::vector<std::string> arguments;
    std::string working_directory;
};

// Words are separated by blanks and tabs; double quotes group blanks into a word and are
// dropped. Nothing else is special.
std::vector<std::string> split_command_line(const std::string& command_line);

// Fills `out` and returns true when the first word is a plain program name (no directory
// part); a trailing ".exe" in any case is dropped.
bool make_program_request(const std::string& command_line, const std::string& program_dir,
                          const std::string& working_dir, ProgramRequest& out);

std::string running_program_dir();  // empty when it cannot be found
std::string current_directory();

}  // namespace qm
