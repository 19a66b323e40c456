#pragma once
// plotsensitivity.tmp: how far the chance of success moves when each of the plan's main
// assumptions is moved on its own, beside plotinf.tmp. The planner writes it from the
// sensitivity table, the plotter draws it as graph 9 (a "tornado": one bar per
// assumption around the base chance). A text file:
//   QUILLMOOR SENSITIVITY 1
//   <base> <paths> <seed>                    "%.6f %d %u": the base chance (a share, 0 to 1)
//   <minus> <plus> <label>                   one line per assumption: "%.6f %.6f %s", the
//                                            chances with the assumption moved down and up
// Chances are shares from 0 to 1; paths 1 to 10000000; 1 to 200 rows, in the order the
// graph shows them from the top (the table's: largest move first). A label is 1 to 80
// characters, no control character, no blank at either end.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

constexpr const char* SENSITIVITY_FILE_NAME = "plotsensitivity.tmp";
constexpr const char* SENSITIVITY_FILE_FORMAT = "QUILLMOOR SENSITIVITY 1";
constexpr int SENSITIVITY_MAX_ROWS = 200;
constexpr int SENSITIVITY_MAX_PATHS = 10000000;
constexpr std::size_t SENSITIVITY_LABEL_CHARS = 80;
constexpr std::size_t SENSITIVITY_LINE_CHARS = 120;  // longer than any line the writer makes

struct SensitivityRow {
    std::string label;  // "Inflation rate +/-1 point"
    double minus = 0;   // chance of success with the assumption moved down, 0 to 1
    double plus = 0;    // and moved up
};

struct SensitivityData {
    double base = 0;  // chance of success of the plan as it is, 0 to 1
    int paths = 0;
    uint32_t seed = 0;
    std::vector<SensitivityRow> rows;
};

// What makes the data unfit for the file, as one line ("row 3: the chance at plus is not a
// share from 0 to 1"); empty when it is fit. The writer and the reader hold the data to
// the same rules.
std::string sensitivity_data_fault(const SensitivityData& data);

// Writes the file whole or not at all (the old one then stays); false with why() when the
// data is unfit or the write fails.
bool write_sensitivity_file(const std::string& path, const SensitivityData& data, std::string* why = nullptr);

// Reads the file; false with one line saying why when it cannot be read or breaks a rule
// above (data is then untouched).
bool read_sensitivity_file(const std::string& path, SensitivityData& data, std::string& error);

// plotsensitivity.tmp in the directory of the plot data file plot_file.
std::string sensitivity_file_beside(const std::string& plot_file);

}  // namespace qm
