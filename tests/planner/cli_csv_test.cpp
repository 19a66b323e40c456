// quillmor --schedule F --csv OUT: the CSV read back with a CSV reader holds every figure
// the text schedule of the same run shows, in the same rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "support/csv_records.h"
#include "support/run_program.h"
#include "support/scenario_builder.h"
#include "support/schedule_figures.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> ROW_COLUMNS = {
    "Age",    "Investment Accounts", "Tax Free Accounts", "Vazarument Accounts", "Asset Accounts",
    "Equity", "Liabilities",         "Net Worth"};

class ScheduleCsv : public CleanState {
protected:
    TempWorkingDir dir;
    const std::string program = built_program("quillmor");

    // The CSV of the run of args, read back; the text schedule of the same run in text.
    std::vector<CsvRecord> csv_and_text(std::vector<std::string> args, std::string& text) {
        const ProgramResult shown = run_program(program, args);
        EXPECT_EQ(shown.exit_status, 0) << shown.err;
        text = shown.out;
        args.insert(args.end(), {"--csv", "out.csv"});
        const ProgramResult r = run_program(program, args);
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_EQ(r.out + r.err, "");
        const std::string bytes = read_file("out.csv");
        EXPECT_EQ(bytes.find('\r'), std::string::npos) << "lines end with \\n alone";
        std::vector<CsvRecord> records;
        std::string why;
        EXPECT_TRUE(read_csv(bytes, records, why)) << why;
        return records;
    }
};

void copy_golden(const std::string& name) {
    const char* src = std::getenv("QM_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
    fs::copy_file(fs::path(src) / "tests/golden" / name, name, fs::copy_options::overwrite_existing);
}

// The golden scenarios hold every kind of event (golden: all six), a refinance begun before
// the current age, random rates and a run stopped by its debts.
TEST_F(ScheduleCsv, HoldsEveryFigureOfTheTextSchedule) {
    const std::vector<std::vector<std::string>> runs = {
        {"--schedule", "golden.ret"},
        {"--schedule", "golden.ret", "--accounts"},
        {"--schedule", "golden.ret", "--detailed", "--accounts"},
        {"--schedule", "money_moves.ret", "--accounts"},
        {"--schedule", "refinance.ret", "--accounts"},
        {"--schedule", "debt_stop.ret", "--accounts"},
        {"--schedule", "random_smart.ret", "--accounts", "--random", "--seed", "7"},
        {"--schedule", "start_age_prompt.ret", "--accounts", "--start-age", "45"},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args[1] + (args.size() > 2 ? " " + args[2] : ""));
        copy_golden(args[1]);
        std::string text;
        const std::vector<CsvRecord> csv = csv_and_text(args, text);
        const std::vector<TextScheduleRow> rows = text_schedule_rows(text);
        ASSERT_GE(rows.size(), 2u);
        ASSERT_EQ(csv.size(), rows.size() + 1) << "a header, then one record a row";

        const bool accounts = std::find(args.begin(), args.end(), "--accounts") != args.end();
        const CsvRecord& header = csv[0];
        ASSERT_GE(header.size(), ROW_COLUMNS.size());
        EXPECT_EQ(CsvRecord(header.begin(), header.begin() + ROW_COLUMNS.size()), ROW_COLUMNS);
        const std::size_t account_columns = header.size() - ROW_COLUMNS.size();
        if (!accounts) {
            EXPECT_EQ(account_columns, 0u);
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const CsvRecord& record = csv[i + 1];
            ASSERT_EQ(record.size(), header.size()) << "row " << i;
            EXPECT_EQ(CsvRecord(record.begin(), record.begin() + ROW_COLUMNS.size()), rows[i].figures);
            // A row's accounts stand as the year before ended: its summary shows them.
            if (!accounts || i == 0) continue;
            const auto& year_end = rows[i - 1].year_end;
            ASSERT_EQ(year_end.size(), account_columns) << "row " << i;
            for (std::size_t k = 0; k < account_columns; ++k) {
                EXPECT_EQ(header[ROW_COLUMNS.size() + k], year_end[k].first);
                EXPECT_EQ(record[ROW_COLUMNS.size() + k], year_end[k].second) << year_end[k].first << " row " << i;
            }
        }
        if (accounts) {
            EXPECT_GT(account_columns, 0u);
            EXPECT_TRUE(rows.back().year_end.empty()) << "the closing row has no year after it";
        }
    }
}

// Account names that hold CSV's own characters come back whole.
TEST_F(ScheduleCsv, AccountNamesAreQuotedWhereTheyNeedIt) {
    INITIAL_VALUES& iv = scenario.initial_values;
    iv.age_now = 60;
    iv.end_age = 62;
    iv.magic_stuff = 1;
    add_account("Bob's \"Fund\", old", ACC_INVESTMENT, 1000, 5);
    add_account("Plain", ACC_RETIREMENT, 2000, 4);
    planner.szFName = "names.ret";
    ASSERT_EQ(saveas_vazaru(), 1);

    std::string text;
    const std::vector<CsvRecord> csv = csv_and_text({"--schedule", "names.ret", "--accounts"}, text);
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(CsvRecord(csv[0].begin() + ROW_COLUMNS.size(), csv[0].end()),
              (CsvRecord{"Bob's \"Fund\", old", "Plain"}));
    EXPECT_EQ(CsvRecord(csv[1].begin() + ROW_COLUMNS.size(), csv[1].end()), (CsvRecord{"1000.00", "2000.00"}));
    EXPECT_NE(read_file("out.csv").find(",\"Bob's \"\"Fund\"\", old\",Plain\n"), std::string::npos);
}

// The reader of these tests refuses what is no CSV, so that a writer's fault shows.
TEST(CsvReader, ReadsQuotedFieldsAndRefusesBrokenOnes) {
    std::vector<CsvRecord> records;
    std::string why;
    ASSERT_TRUE(read_csv("a,\"b,\"\"c\"\"\nd\",\r\n,\"\"\n", records, why)) << why;
    EXPECT_EQ(records, (std::vector<CsvRecord>{{"a", "b,\"c\"\nd", ""}, {"", ""}}));
    for (const char* broken : {"a\"b\n", "\"a\"b\n", "\"a\n", "a,b"})
        EXPECT_FALSE(read_csv(broken, records, why)) << broken;
}

}  // namespace
}  // namespace qm::test
