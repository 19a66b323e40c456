// One whole detailed run with the account summary: accounts of all five types and one
// event of every kind. The expected schedule and plot data file were checked by hand.
// QM_UPDATE_GOLDEN=1 rewrites them from the current engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine_fixture.h"

namespace qm::test {
namespace {

// Cuts the compiled source path at its last slash, so the golden directory is looked for beside
// this source, whatever directory the test runs in.
std::string golden_path(const std::string& name) {
    const std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/golden/" + name;
}

// Reads in binary, so line ends are compared as they are stored. A file that cannot be opened
// gives an empty string, which compare_with_golden turns into a failure.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void compare_with_golden(const std::string& actual, const std::string& name) {
    const std::string path = golden_path(name);
    // The variable counts as soon as it is set, whatever its value. The file is then overwritten
    // and nothing is compared, so a rewritten file has to be checked by hand.
    if (std::getenv("QM_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    const std::string expected = read_file(path);
    // ASSERT leaves just this helper, so a missing schedule file does not stop the test from
    // comparing the plot file as well.
    ASSERT_FALSE(expected.empty()) << "missing " << path;
    EXPECT_EQ(actual, expected) << "differs from " << path;
}

class GoldenRun : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        planner.szFName = "golden.ret";
        planner.do_detailed = 1;
        planner.show_accounts = 1;
        ages(58, 64);

        const int brokerage = add_account("Brokerage", ACC_INVESTMENT, 20000, 5);
        const int ira = add_account("IRA", ACC_RETIREMENT, 50000, 6);
        account(ira).penalty_applies = 1;
        const int roth = add_account("Roth", ACC_TAX_FREE, 10000, 4);
        const int car = add_account("Car", ACC_ASSET, 8000, -15);
        add_account("Land", ACC_EQUITY, 30000, 2);

        DATA& rates = add_event(EVENT_RATE_CHANGE, "New rates", 60, 60);
        new_tax_rate(rates) = 20;
        new_inflation_rate(rates) = 3;
        rate_account(rates) = static_cast<int16_t>(brokerage);
        new_account_rate(rates) = 4;

        DATA& salary = add_event(EVENT_DEPOSIT, "Salary", 58, 59);
        salary.amount = 5000;
        salary.inflate_flag = 1;
        salary.to = static_cast<int16_t>(brokerage);

        // Finances 6000 - 1000 = 5000 over 5 * 12 = 60 payments. From 59 these would last until
        // 64, so the sale at 63 comes while money is still owed.
        DATA& boat = add_event(EVENT_LOAN, "Boat loan", 59, 62);
        boat.amount = 6000;
        boat.down_payment = 1000;
        boat.rate = 7;
        boat.no_years = 5;
        boat.sell_age = 63;
        boat.to = static_cast<int16_t>(car);

        // 180 payments on 80000 from age 60 reach far past the run's end at 64, so the closing
        // figures still carry this debt.
        DATA& condo = add_event(EVENT_MORTGAGE, "Condo", 60, 75);
        condo.amount = 100000;
        condo.down_payment = 20000;
        condo.rate = 6;
        condo.no_years = 15;
        appreciation_rate(condo) = 2;
        property_taxes(condo) = 1200;
        condo.closing = 1500;

        DATA& rollover = add_event(EVENT_TRANSFER, "Rollover", 61, 62);
        rollover.amount = 3000;
        rollover.from = static_cast<int16_t>(ira);
        rollover.to = static_cast<int16_t>(roth);

        add_event(EVENT_WITHDRAWAL, "Living", 58, 63).amount = 12000;
    }
};

TEST_F(GoldenRun, DetailedScheduleAndPlotFile) {
    std::string schedule;
    // Ends every row with a line feed, so a row split in two or joined to the next shows up as a
    // difference.
    for (const auto& r : run_list()) schedule += r + "\n";
    compare_with_golden(schedule, "detailed_run_schedule.txt");
    compare_with_golden(read_file("plotinf.tmp"), "detailed_run_plot.txt");
}

}  // namespace
}  // namespace qm::test
