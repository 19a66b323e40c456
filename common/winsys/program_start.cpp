// Splitting a WinExec command line and finding the program beside the running one.
#include "common/winsys/program_start.h"

#include <unistd.h>

#include <cctype>
#include <climits>

namespace qm {

std::vector<std::string> split_command_line(const std::string& command_line) {
    std::vector<std::string> words;
    std::string word;
    // Kept apart from word being empty, so that a pair of quotes with nothing inside still counts:
    // a "" b gives three words, the middle one empty.
    bool in_word = false;
    bool quoted = false;
    for (char c : command_line) {
        if (c == '"') {
            // A quote only flips the state and may stand inside a word: a"b c"d becomes the single
            // word ab cd. One left open takes the rest of the line, blanks included.
            quoted = !quoted;
            in_word = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

namespace {

std::string without_exe(const std::string& name) {
    static const std::string ext = ".exe";
    // A name that is nothing but ".exe" comes back whole, and make_program_request then refuses it
    // for its leading dot.
    if (name.size() <= ext.size()) return name;
    const std::size_t at = name.size() - ext.size();
    for (std::size_t i = 0; i < ext.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[at + i])) != ext[i]) return name;
    return name.substr(0, at);
}

}  // namespace

bool make_program_request(const std::string& command_line, const std::string& program_dir,
                          const std::string& working_dir, ProgramRequest& out) {
    std::vector<std::string> words = split_command_line(command_line);
    // Each refusal comes before the first write to `out`, so on false the caller's request is
    // unchanged.
    if (words.empty() || program_dir.empty()) return false;
    const std::string name = without_exe(words.front());
    // Only a program of our own, beside us: a directory part could reach anything.
    if (name.empty() || name[0] == '.' || name.find_first_of("/\\:") != std::string::npos) return false;
    out.command_line = command_line;
    out.program = program_dir + "/" + name;
    out.arguments.assign(words.begin() + 1, words.end());
    out.working_directory = working_dir;
    return true;
}

std::string running_program_dir() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    std::string p(path, static_cast<std::size_t>(n));
    const std::size_t slash = p.rfind('/');
    // A program directly under the root keeps the slash as its directory: "/prog" gives "/", not
    // an empty text.
    return slash == std::string::npos ? std::string() : p.substr(0, slash == 0 ? 1 : slash);
}

std::string current_directory() {
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? std::string(path) : std::string(".");
}

}  // namespace qm
