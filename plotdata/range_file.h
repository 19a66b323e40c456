#pragma once
// plotrange.tmp: the range of net worth over many random-rate runs of a plan, per age,
// beside plotinf.tmp. The planner writes it, the plotter draws it as the net worth range.
// A text file:
//   QUILLMOOR RANGE 1
//   <paths> <seed> <chance>                  "%d %u %.6f", chance a share from 0 to 1
//   <age> <p10> <p25> <p50> <p75> <p90> <solvent>   one line per age,
//                                            "%.2f %.2f %.2f %.2f %.2f %.2f %.4f"
// Ages increase, the percentiles are ordered p10 <= p25 <= p50 <= p75 <= p90, solvent is
// the share of paths still solvent at that age (0 to 1); at least one age.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

constexpr const char* RANGE_FILE_NAME = "plotrange.tmp";
constexpr const char* RANGE_FILE_FORMAT = "QUILLMOOR RANGE 1";
constexpr int RANGE_MAX_ROWS = 200;
constexpr int RANGE_MAX_PATHS = 1000000;
constexpr std::size_t RANGE_LINE_CHARS = 300;  // longer than any line the writer makes

struct RangeRow {
    float age = 0;
    float p10 = 0, p25 = 0, p50 = 0, p75 = 0, p90 = 0;
    float solvent = 0;
};

struct RangeData {
    int paths = 0;
    uint32_t seed = 0;
    double chance = 0;  // share of paths that succeed, 0 to 1
    std::vector<RangeRow> rows;
};

// What makes the data unfit for the file, as one line ("age 64: p25 is below p10"); empty
// when it is fit. The writer and the reader hold the data to the same rules.
std::string range_data_fault(const RangeData& data);

// Writes the file whole or not at all (the old one then stays); false with why() when the
// data is unfit or the write fails.
bool write_range_file(const std::string& path, const RangeData& data, std::string* why = nullptr);

// Reads the file; false with one line saying why when it cannot be read or is not a
// range file by the rules above (data is then untouched).
bool read_range_file(const std::string& path, RangeData& data, std::string& error);

// plotrange.tmp in the directory of the plot data file plot_file.
std::string range_file_beside(const std::string& plot_file);

}  // namespace qm
