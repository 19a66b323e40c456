// The bundled example and two variants of it compared through the built planner's command
// line: the table must be the expected bytes, and every figure in it must be what that
// plan's own schedule and chance of success show, read from their own outputs here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/schedule_figures.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

const fs::path compare_dir = QM_COMPARE_GOLDEN_DIR;
const fs::path examples_dir = QM_EXAMPLES_DIR;

// The example, three years later into retirement (saving three years longer, spending
// from 65), and spending 90000 a year from 62: its savings run out at 78 and its debts
// stop it at 85.
const std::vector<std::string> PLANS = {"retirement.ret", "retire_later.ret", "spend_more.ret"};
constexpr const char* PLANNED_END = "90.0";  // the end age of all three

// Runs the program in a working directory that holds the three plans under their bare names, so
// the command lines and the expected outputs contain no machine-specific paths.
class CompareGolden : public ::testing::Test {
protected:
    TempWorkingDir dir;

    void SetUp() override {
        // The first plan comes from the bundled examples and the others from this folder, so a
        // change to the example also changes the expected files.
        fs::copy_file(examples_dir / PLANS[0], PLANS[0]);
        for (std::size_t k = 1; k < PLANS.size(); ++k) fs::copy_file(compare_dir / PLANS[k], PLANS[k]);
    }

    static ProgramResult quillmor(std::vector<std::string> args) {
        return run_program(built_program("quillmor"), args);
    }
    // The plans go first, in the order of PLANS, which is the order of the table's columns that
    // the tests rely on.
    static ProgramResult compare(const std::vector<std::string>& options) {
        std::vector<std::string> args{"--compare"};
        args.insert(args.end(), PLANS.begin(), PLANS.end());
        args.insert(args.end(), options.begin(), options.end());
        return quillmor(args);
    }
};

TEST_F(CompareGolden, TheTableAndItsCsvAreTheExpectedBytes) {
    const ProgramResult text = compare({"--seed", "11"});
    ASSERT_EQ(text.exit_status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out, read_file((compare_dir / "three-plans.seed-11.txt").string()));

    const ProgramResult csv = compare({"--ages", "50,85,95", "--paths", "100", "--seed", "11", "--csv", "plans.csv"});
    ASSERT_EQ(csv.exit_status, 0) << csv.err;
    // With --csv the table goes to the file, and standard output must stay empty.
    EXPECT_EQ(csv.out, "");
    EXPECT_EQ(csv.err, "");
    EXPECT_EQ(read_file("plans.csv"),
              read_file((compare_dir / "three-plans.ages-50-85-95-paths-100-seed-11.csv").string()));
    // Three plans and the CSV make four entries; a temporary file left behind would make five.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(".")) left.push_back(e.path().filename().string());
    EXPECT_EQ(left.size(), PLANS.size() + 1) << "nothing but the CSV file is written";
}

// The cells of a line of the table: the label, then one per plan (columns stand two blanks
// or more apart; a label or a cell holds single blanks only).
std::vector<std::string> cells_of(const std::string& line) {
    std::vector<std::string> cells;
    const std::regex gap("  +");
    // The index -1 selects the text between the gaps instead of the gaps: "End age  90.0   85.0
    // stopped" gives "End age", "90.0" and "85.0 stopped".
    for (std::sregex_token_iterator it(line.begin(), line.end(), gap, -1), end; it != end; ++it) cells.push_back(*it);
    return cells;
}

// "$-1,234.56" in cents.
long long cents_of(const std::string& money) {
    // The sign is taken off before the sum and put back at the end, because "-0.56" has a whole
    // part of 0 that can't carry it. "$-1,234.56" gives 1234 * 100 + 56 = 123456 and returns
    // -123456. The text must have a point followed by two digits.
    const std::string plain = plain_money(money);
    const std::size_t dot = plain.find('.');
    const bool negative = plain[0] == '-';
    const long long whole = std::stoll(plain.substr(negative ? 1 : 0, dot - (negative ? 1 : 0)));
    const long long c = whole * 100 + std::stoll(plain.substr(dot + 1));
    return negative ? -c : c;
}

// The inverse of cents_of. Whole cents keep the sums exact, so the results can be compared as
// text.
std::string money_of(long long cents) {
    const bool negative = cents < 0;
    const long long a = negative ? -cents : cents;
    std::string whole = std::to_string(a / 100);
    // Commas go in from the right, so the positions still to come don't shift: "1234567" takes one
    // at 4, then one at 1, giving "1,234,567". The test at > 0 keeps a comma from leading a
    // three-digit number, and needs the signed type.
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
    char rest[4];
    std::snprintf(rest, sizeof rest, ".%02lld", a % 100);
    return std::string("$") + (negative ? "-" : "") + whole + rest;
}

// What one plan's own detailed schedule and chance of success show, in the table's rows.
std::map<std::string, std::string> own_figures(const std::string& schedule, const std::string& chance,
                                               const std::vector<std::string>& ages) {
    std::map<std::string, std::string> f;
    // At least one row is needed, since front() and back() are used below without a check.
    const std::vector<TextScheduleRow> rows = text_schedule_rows(schedule);
    const auto age_of = [](const TextScheduleRow& r) { return r.figures[0]; };
    // The eighth figure of a row is the net worth. Going through cents and back puts it in the
    // form money_of gives.
    const auto net_of = [&](const TextScheduleRow& r) { return money_of(cents_of(r.figures[7])); };
    f["Start age"] = age_of(rows.front());
    // A last row at another age than the planned end means that the schedule broke off, and the
    // age is marked as the table marks it: "85.0 stopped".
    const bool stopped = age_of(rows.back()) != PLANNED_END;
    f["End age"] = age_of(rows.back()) + (stopped ? " stopped" : "");
    f["Net worth at start"] = net_of(rows.front());
    f["Net worth at end"] = net_of(rows.back());
    for (const std::string& age : ages) {
        // The dash stays when the schedule has no row at that age: a plan stopped at 85 has none
        // for 90.
        f["Net worth at " + age] = "-";
        for (const TextScheduleRow& r : rows)
            if (age_of(r) == age + ".0") f["Net worth at " + age] = net_of(r);
    }
    std::optional<long long> lowest;
    for (const TextScheduleRow& r : rows) {
        const long long liquid = cents_of(r.figures[1]) + cents_of(r.figures[2]) + cents_of(r.figures[3]);
        // Only a strictly lower sum replaces the one held, so the first age is kept when several
        // years tie.
        if (lowest && liquid >= *lowest) continue;
        lowest = liquid;
        f["Lowest liquid savings"] = money_of(liquid);
        f["Lowest liquid savings at age"] = age_of(r);
    }

    // The year blocks: each row's age, then its lines up to the next row.
    const std::regex row_line("([0-9]+\\.[0-9]) +\\$.*");
    const std::regex summary_line(
        " +(Withdrawals|Deposits|Taxes on withdrawals|Taxes on savings interest|"
        "Penalties Paid|Property taxes)=(\\$-?[0-9,]+\\.[0-9][0-9])");
    std::map<std::string, long long> sums;
    std::string year;
    f["Savings depleted at age"] = "never";
    std::istringstream in(schedule);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row_line)) {
            // The lines that follow belong to this age until the next row, which is how a
            // depletion note gets its year.
            year = m[1];
        } else if (std::regex_match(line, m, summary_line)) {
            // Adds up the same label over the years of the schedule.
            sums[m[1]] += cents_of(m[2]);
        } else if (line.find("Savings depleted") != std::string::npos && f["Savings depleted at age"] == "never") {
            f["Savings depleted at age"] = year;
        }
    }
    // A label that didn't occur is created as 0 by the map and shows as "$0.00".
    f["Withdrawals"] = money_of(sums["Withdrawals"]);
    f["Deposits"] = money_of(sums["Deposits"]);
    f["Taxes and penalties"] =
        money_of(sums["Taxes on withdrawals"] + sums["Taxes on savings interest"] + sums["Penalties Paid"]);
    f["Property taxes"] = money_of(sums["Property taxes"]);

    std::smatch m;
    // The final [^]* also matches line breaks, so the whole output can follow the first line. If
    // the text doesn't match, the row is left out and the caller's count of lines fails.
    const std::regex chance_line("Chance of success: ([0-9.]+%) .*, ([0-9]+) paths, seed ([0-9]+)\n[^]*");
    if (std::regex_match(chance, m, chance_line))
        f["Chance of success (" + m[2].str() + " paths, seed " + m[3].str() + ")"] = m[1];
    return f;
}

// The two runs per plan recompute what the table claims, so an error in the comparison itself
// shows even if the expected files were made with it.
TEST_F(CompareGolden, EveryFigureIsWhatThatPlansOwnScheduleAndChanceShow) {
    const std::vector<std::string> ages = {"50", "60", "70", "80", "90"};  // the default: multiples of ten, 45 to 90
    const ProgramResult table = compare({"--seed", "11"});
    ASSERT_EQ(table.exit_status, 0) << table.err;
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(table.out);
    for (std::string line; std::getline(in, line);) lines.push_back(cells_of(line));
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines[0], (std::vector<std::string>{"Plan", PLANS[0], PLANS[1], PLANS[2]}));

    for (std::size_t k = 0; k < PLANS.size(); ++k) {
        SCOPED_TRACE(PLANS[k]);
        const ProgramResult schedule = quillmor({"--schedule", PLANS[k], "--detailed"});
        // The seed must be the one given to the comparison: the chance depends on it, and it is
        // part of the row's label.
        const ProgramResult chance = quillmor({"--chance", PLANS[k], "--seed", "11"});
        ASSERT_EQ(schedule.exit_status, 0) << schedule.err;
        ASSERT_EQ(chance.exit_status, 0) << chance.err;
        std::map<std::string, std::string> own = own_figures(schedule.out, chance.out, ages);
        // Together with the label check below this catches a row missing on either side.
        ASSERT_EQ(lines.size() - 1, own.size()) << "one line per figure";
        for (std::size_t l = 1; l < lines.size(); ++l) {
            ASSERT_EQ(lines[l].size(), PLANS.size() + 1) << table.out;
            const std::string& label = lines[l][0];
            // Stops before own[label], which would otherwise add an empty entry for an unknown
            // label.
            ASSERT_TRUE(own.count(label)) << label;
            // Cell 0 is the label, so plan k stands in cell k + 1.
            EXPECT_EQ(lines[l][k + 1], own[label]) << label;
        }
    }
}

TEST_F(CompareGolden, BadInputIsRefusedInOneLineAndWritesNothing) {
    // The fifth file exists, so the case with five names is refused for their number and not for a
    // missing file.
    fs::copy_file(PLANS[0], "fifth.ret");
    // The temporary stream closes at the end of the statement, so the 12 bytes the expected
    // message names are on disk before the program runs.
    std::ofstream("junk.ret") << "no scenario\n";
    const std::vector<std::string> too_many = {"--compare", PLANS[0], PLANS[1], PLANS[2], "fifth.ret", "junk.ret"};
    struct Case {
        std::vector<std::string> args;
        std::string says;  // the line's text after "quillmor: "
    };
    const Case cases[] = {
        {{"--compare", PLANS[0]}, "option --compare needs 2 to 4 scenario files, not 1"},
        {too_many, "option --compare needs 2 to 4 scenario files, not 5"},
        {{"--compare", PLANS[0], "gone.ret"}, "cannot read gone.ret"},
        {{"--compare", PLANS[0], "junk.ret"},
         "junk.ret is not a Quillmoor scenario: 12 bytes, expected at least 4202. (FILE ERROR)"},
        {{"--compare", PLANS[0], PLANS[1], "--ages", "60,x"},
         "option --ages: ages are whole numbers from 0 to 120 separated by commas, such as 60,70,80, not '60,x'"},
        {{"--compare", PLANS[0], PLANS[1], "--ages", "70,60"},
         "option --ages: ages go in increasing order, each once, not '70,60'"},
        {{"--compare", PLANS[0], PLANS[1], "--ages", "121"},
         "option --ages: ages are whole numbers from 0 to 120 separated by commas, such as 60,70,80, not '121'"},
        {{"--compare", PLANS[0], PLANS[1], "--csv", PLANS[1]},
         "cannot write " + PLANS[1] + ": it is the scenario " + PLANS[1]},
        {{"--compare", PLANS[0], PLANS[1], "--detailed"},
         "option --detailed goes with --schedule or --print, not with --compare"},
        {{"--compare", PLANS[0], PLANS[1], "--paths", "5"},
         "option --paths needs a whole number from 100 to 1000000, not '5'"},
        {{"--schedule", PLANS[0], "--ages", "60"}, "option --ages goes with --compare"},
    };
    // One case names this plan as its CSV output; comparing it afterwards shows that the refusal
    // came before the file was opened for writing.
    const std::string before = read_file(PLANS[1]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const ProgramResult r = quillmor(c.args);
        // A refusal has status 2, an empty standard output and exactly one line on standard error.
        EXPECT_EQ(r.exit_status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quillmor: " + c.says + "\n");
    }
    EXPECT_EQ(read_file(PLANS[1]), before);
    EXPECT_FALSE(fs::exists("plotinf.tmp"));
}

}  // namespace
}  // namespace qm::test
