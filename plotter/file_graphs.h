#pragma once
// The graphs drawn from a file of their own beside plotinf.tmp (the net worth range, the
// plans compared, the start years, the sensitivity): the number the user gives them on the
// command line and with --type, the kind plot_type holds them as, their file, their menu
// item and title. Everything that starts, reads, chooses or names one of them goes
// through this one table.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct FileGraph {
    int number;             // 6 to 9: what the user types
    int16_t kind;           // plot_type: PLOT_RANGE to PLOT_SENSITIVITY
    const char* file_name;  // beside plotinf.tmp
    const char* file_what;  // "the range file", for messages
    int menu_id;
    const char* menu_text;
    const char* title;  // drawn above the graph
    // Reads the file at path into the plot state; false with why, the data held before kept.
    bool (*read)(const std::string& path, std::string& why);
};

// Graphs 6 to 9 in order.
const std::vector<FileGraph>& file_graphs();

// nullptr for a number or kind that is not one of them.
const FileGraph* file_graph_numbered(int number);
const FileGraph* file_graph_of_kind(int kind);

// The graph a command line's first character asks for ("7 ..."), or nullptr.
const FileGraph* file_graph_asked(const std::string& command_line);

}  // namespace qm
