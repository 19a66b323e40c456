#pragma once
// plotcompare.tmp: the net worth of two to four plans compared side by side, per age,
// beside plotinf.tmp. The planner writes it from the compare table, the plotter draws it
// as graph 7, one line per plan. A text file:
//   QUILLMOOR COMPARE 1
//   <plans>                                  "%d", 2 to 4
//   <name>                                   one line per plan: its file name without the directory
//   <age> <worth 1> ... <worth plans>        one line per age, "%.2f" each, "-" where that
//                                            plan does not reach the age
// Ages increase (each from 0 to 200), every plan has a net worth at one age at least,
// each within 1e15 either side of 0; 1 to 500 ages. A name is 1 to 100 characters, no
// control character, no blank at either end.
#include <optional>
#include <string>
#include <vector>

namespace qm {

constexpr const char* COMPARE_FILE_NAME = "plotcompare.tmp";
constexpr const char* COMPARE_FILE_FORMAT = "QUILLMOOR COMPARE 1";
constexpr int COMPARE_MIN_PLANS = 2;
constexpr int COMPARE_MAX_PLANS = 4;
constexpr int COMPARE_MAX_ROWS = 500;  // four runs of up to 101 ages each, at different fractions of a year
constexpr std::size_t COMPARE_NAME_CHARS = 100;
constexpr std::size_t COMPARE_LINE_CHARS = 200;  // longer than any line the writer makes

struct CompareRow {
    float age = 0;
    std::vector<std::optional<float>> worth;  // one per plan; none where the plan does not reach the age
};

struct CompareData {
    std::vector<std::string> names;  // one per plan, in the compare table's order
    std::vector<CompareRow> rows;
};

// One point of a plan's yearly net worth series.
struct AgeWorth {
    float age = 0;
    float worth = 0;
};

// The compare data of the plans' own yearly series (each in increasing age): one row for
// every age any plan reaches, in increasing order, "-" for the plans that do not.
CompareData compare_data_of(const std::vector<std::string>& names, const std::vector<std::vector<AgeWorth>>& series);

// Plan k's net worth row by row, none where it does not reach the row's age.
std::vector<std::optional<float>> compare_plan_worth(const CompareData& data, std::size_t k);

// What makes the data unfit for the file, as one line ("at age 64: plan 2's net worth is
// not a finite number"); empty when it is fit. The writer and the reader hold the data
// to the same rules.
std::string compare_data_fault(const CompareData& data);

// Writes the file whole or not at all (the old one then stays); false with why() when the
// data is unfit or the write fails.
bool write_compare_file(const std::string& path, const CompareData& data, std::string* why = nullptr);

// Reads the file; false with one line saying why when it cannot be read or breaks a rule
// above (data is then untouched).
bool read_compare_file(const std::string& path, CompareData& data, std::string& error);

// plotcompare.tmp in the directory of the plot data file plot_file.
std::string compare_file_beside(const std::string& plot_file);

}  // namespace qm
