#pragma once
// plothistory.tmp: a plan run through every historical start year, its net worth per age
// in each, beside plotinf.tmp. The planner writes it from the historical test, the
// plotter draws it as graph 8, one line per start year. A text file:
//   QUILLMOOR HISTORY 1
//   <stocks>                                 "%.2f", the stocks share in per cent, 0 to 100
//   <age> <age> ...                          the ages of the plan's years, "%.2f" each
//   <year> <succeeded> <failure age> <worth> ...   one line per start year: "%d %d", the
//                                            failure age "%.2f" ("-" when it succeeded),
//                                            then "%.2f" per age, "-" once the run has stopped
// Ages increase (each from 0 to 200), 1 to 121 of them; start years increase, each from
// 1800 to 2200, 1 to 200 of them; succeeded is 1 or 0; a failing year's failure age lies
// within the ages; a year has a net worth at the first age, and once one is missing
// (the run stopped) the later ones are too; a year that succeeded has one at every age;
// each within 1e15 either side of 0.
#include <optional>
#include <string>
#include <vector>

namespace qm {

constexpr const char* HISTORY_FILE_NAME = "plothistory.tmp";
constexpr const char* HISTORY_FILE_FORMAT = "QUILLMOOR HISTORY 1";
constexpr int HISTORY_MAX_AGES = 121;
constexpr int HISTORY_MAX_YEARS = 200;
constexpr int HISTORY_FILE_FIRST_YEAR = 1800;
constexpr int HISTORY_FILE_LAST_YEAR = 2200;
constexpr std::size_t HISTORY_LINE_CHARS = 3000;  // longer than any line the writer makes

struct HistoryFileYear {
    int year = 0;
    bool succeeded = false;
    std::optional<float> failure_age;         // none when it succeeded
    std::vector<std::optional<float>> worth;  // one per age; none after the run stopped
};

struct HistoryData {
    float stocks = 0;  // per cent, 0 to 100
    std::vector<float> ages;
    std::vector<HistoryFileYear> years;
};

// What makes the data unfit for the file, as one line ("start year 1929: it failed but
// has no failure age"); empty when it is fit. The writer and the reader hold the data
// to the same rules.
std::string history_data_fault(const HistoryData& data);

// Writes the file whole or not at all (the old one then stays); false with why() when the
// data is unfit or the write fails.
bool write_history_file(const std::string& path, const HistoryData& data, std::string* why = nullptr);

// Reads the file; false with one line saying why when it cannot be read or breaks a rule
// above (data is then untouched).
bool read_history_file(const std::string& path, HistoryData& data, std::string& error);

// plothistory.tmp in the directory of the plot data file plot_file.
std::string history_file_beside(const std::string& plot_file);

// The median path: per age the median net worth over every start year, a run that has
// stopped counting as lower than any that goes on; none at an age where the middle year
// (or one of the two middle years) has stopped.
std::vector<std::optional<float>> history_median(const HistoryData& data);

// The start years that succeeded.
int history_successes(const HistoryData& data);

}  // namespace qm
