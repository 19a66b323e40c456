/*
 * Exercises the money formatting from the bottom up. pack_string reduces a padded printf field to
 * its leading number, dollarize puts the "$" and the commas into a string in place, and money
 * turns a float and a printf format into such text. Small amounts are compared with written-out
 * results; for huge ones is_money_text checks the shape and cfmt supplies the digits to expect.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "common/base/cfmt.h"
#include "common/base/money_text.h"

namespace qm {
namespace {

// "$", an optional "-", digit groups of three (the first of one to three) joined by ",", then "." and two digits.
bool is_money_text(const std::string& s) {
    size_t i = 0;
    // The shortest shape is "$0.00", five characters. Testing the size first keeps the indexing
    // after it within the string.
    if (s.size() < 5 || s[i++] != '$') return false;
    if (s[i] == '-') ++i;
    const size_t dot = s.find('.', i);
    if (dot == std::string::npos || s.size() != dot + 3) return false;
    // Each full group takes four characters with its comma, so the remainder is the length of the
    // first group: "1,234,567" has 9 characters, 9 % 4 is 1, and commas are due at offsets 1 and
    // 5. A remainder of 0 means no digits at all or a first group of four characters, as in
    // "1234".
    const size_t first = (dot - i) % 4;
    if (first == 0) return false;
    for (size_t k = i; k < dot; ++k) {
        const bool separator_place = (k - i) % 4 == first;
        if (separator_place ? s[k] != ',' : !std::isdigit(static_cast<unsigned char>(s[k]))) return false;
    }
    return std::isdigit(static_cast<unsigned char>(s[dot + 1])) && std::isdigit(static_cast<unsigned char>(s[dot + 2]));
}

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(PackString, RemovesBlanksAndCutsAtTheFirstForeignCharacter) {
    // Blanks go wherever they stand, while "$" and "-" count as part of the number and a comma
    // does not. That is why "$-1,000.00" is cut to "$-1" and "-inf" keeps its sign.
    const TextCase cases[] = {
        {"  12.50      ", "12.50"},
        {"1 2 3", "123"},
        {"12abc", "12"},
        {"$-1,000.00", "$-1"},
        {"-3.5%", "-3.5"},
        {"abc", ""},
        {"", ""},
        {"   ", ""},
        {"nan   ", ""},
        {"-inf", "-"},
        {"7.5 x 9", "7.5"},
    };
    for (const TextCase& c : cases) {
        std::string s = c.input;
        pack_string(s);
        EXPECT_EQ(s, c.expected) << "input \"" << c.input << "\"";
    }
}

TEST(Dollarize, GroupsTheIntegerDigitsInThrees) {
    // The minus sign must not be counted as a digit: "-100.00" has four characters before the
    // point and still gets no comma.
    const TextCase cases[] = {
        {"0.00         ", "$0.00"},
        {"999.50       ", "$999.50"},
        {"1000.00      ", "$1,000.00"},
        {"123456.78    ", "$123,456.78"},
        {"1234567.00   ", "$1,234,567.00"},
        {"-100.00      ", "$-100.00"},
        {"-999.99", "$-999.99"},
        {"-1000.00     ", "$-1,000.00"},
        {"-123456.00", "$-123,456.00"},
        {"-1234567.00  ", "$-1,234,567.00"},
        {"  12.5", "$12.5"},
        {"12abc", "$12"},
        {"1234567", "$1234567"},  // no decimal point: only the "$" in front
        {"", "$"},
        {".5", "$.5"},
        {"-.5", "$-.5"},
    };
    for (const TextCase& c : cases) {
        std::string s = c.input;
        dollarize(s);
        EXPECT_EQ(s, c.expected) << "input \"" << c.input << "\"";
    }
}

TEST(Dollarize, PadLeavesOneBlankForTheCallersSign) {
    std::string s = "1234.50";
    dollarize(s, 1);
    EXPECT_EQ(s, " $1,234.50");
    // The blank stands before the "$", so a sign can overwrite it without moving the rest of the
    // text.
    s[0] = '-';
    EXPECT_EQ(s, "-$1,234.50");

    std::string unpadded = "1234.50";
    dollarize(unpadded, 0);
    EXPECT_EQ(unpadded, "$1,234.50");
}

TEST(Money, RendersTheEnginesAmounts) {
    EXPECT_EQ(money(0.0f, "%-13.2f"), "$0.00");
    EXPECT_EQ(money(1000.0f, "%-13.2f"), "$1,000.00");
    EXPECT_EQ(money(-1234567.0f, "%-13.2f"), "$-1,234,567.00");
    EXPECT_EQ(money(1234.56f, "%-11.2f"), "$1,234.56");
    // A float cannot hold 99999999; the nearest one is 100000000, hence the rounded amount.
    EXPECT_EQ(money(99999999.0f, "%-11.2f"), "$100,000,000.00");
}

TEST(Money, HugeAmountsGiveTheLongerTextFullyGrouped) {
    const float values[] = {
        1e18f, -1e18f, 1e30f, -1e30f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const char* format : {"%-13.2f", "%-11.2f"}) {
        for (float v : values) {
            const std::string text = money(v, format);
            EXPECT_TRUE(is_money_text(text)) << text;
            std::string digits;
            // Skips the "$" and drops the commas. What remains must equal the plain "%.2f" text,
            // so grouping may not lose or change a digit even where the text outgrows the format's
            // width.
            for (char c : text.substr(1)) {
                if (c != ',') digits += c;
            }
            EXPECT_EQ(digits, cfmt("%.2f", v));
        }
    }
    // The odd trailing digits are the exact value of the float nearest to 1e30.
    EXPECT_EQ(money(1e30f, "%-13.2f"), "$1,000,000,015,047,466,219,876,688,855,040.00");
    EXPECT_EQ(money(-1e18f, "%-11.2f"), "$-999,999,984,306,749,440.00");
}

TEST(Money, NonFiniteAmountsLeaveOnlyTheSign) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const char* format : {"%-13.2f", "%-11.2f"}) {
        EXPECT_EQ(money(nan, format), "$");
        EXPECT_EQ(money(inf, format), "$");
        EXPECT_EQ(money(-inf, format), "$-");
        EXPECT_EQ(money(std::copysign(nan, -1.0f), format), "$-");
    }
}

TEST(Cfmt, FormatsTextsOfAnyLength) {
    EXPECT_EQ(cfmt("%d/%s", 7, "x"), "7/x");
    EXPECT_EQ(cfmt("%s", ""), "");
    const std::string longer(5000, 'q');
    EXPECT_EQ(cfmt("<%s>", longer.c_str()), "<" + longer + ">");
}

}  // namespace
}  // namespace qm
