/*
 * Checks how typed text becomes a number, running one table through both forms. An entry is taken
 * only as a whole: blank text counts as 0, and trailing characters other than spaces refuse it.
 */
#include "common/base/number_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace qm {
namespace {

// An empty optional equals only another empty one, so a refusal cannot pass for the value 0.
struct Case {
    const char* text;
    std::optional<double> plain;  // none: refused
    std::optional<double> money;
};

TEST(TypedNumber, TheWholeTextIsTheNumberAndMoneyTakesASignAndGroupingCommas) {
    const std::optional<double> no;
    // The first comma group has one to three digits and each later one exactly three, so 1,234,567
    // passes while 40,00 and 1234,567 are refused. Commas after the decimal point are refused, and
    // the minus may stand on either side of the dollar sign, but only once.
    const Case cases[] = {
        {"", 0.0, 0.0},
        {"   ", 0.0, 0.0},
        {"40000", 40000.0, 40000.0},
        {"4.000  ", 4.0, 4.0},  // as the fields are shown, padded
        {"  -20", -20.0, -20.0},
        {"+3.5", 3.5, 3.5},
        {".5", 0.5, 0.5},
        {"30.", 30.0, 30.0},
        {"1e3", 1000.0, 1000.0},
        {"40,000", no, 40000.0},
        {"$40000", no, 40000.0},
        {"$40,000.50", no, 40000.5},
        {"$-1,234.56", no, -1234.56},  // as money is written in the schedule
        {"-$1,234.56", no, -1234.56},
        {"1,234,567", no, 1234567.0},
        {"999,999.99", no, 999999.99},
        {"40,00", no, no},
        {"40,0000", no, no},
        {"1234,567", no, no},
        {",000", no, no},
        {"$100,000,00", no, no},  // a long amount cut by its field's buffer
        {"1,000.000,5", no, no},
        {"$", no, no},
        {"$$5", no, no},
        {"5$", no, no},
        {"--5", no, no},
        {"-$-5", no, no},
        {"abc", no, no},
        {"12abc", no, no},
        {" 65.5years", no, no},
        {"4.000  3", no, no},
        {"1 000", no, no},
        {"1.2.3", no, no},
        {".", no, no},
        {"-", no, no},
        {"1e", no, no},
        {"nan", no, no},
        {"inf", no, no},
        {"0x1A", no, no},
        {"40%", no, no},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(typed_number(c.text, NumberForm::Plain), c.plain);
        EXPECT_EQ(typed_number(c.text, NumberForm::Money), c.money);
    }
}

}  // namespace
}  // namespace qm
