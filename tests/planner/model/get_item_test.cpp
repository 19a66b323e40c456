/*
 * Checks how numbers typed into dialog fields are read, bounded and refused. get_item reads a
 * field of the fake dialog, check_value takes the text itself and chk_f_item a number already
 * read. An accepted value is stored and returns 1; a refused one returns 0, leaves the variable as
 * it was and shows a message from the string table. The tests run tables of texts through these
 * calls and look at the variable and at the messages the fake platform recorded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model_test_support.h"
#include "planner/model/get_item.h"
#include "planner/model/string_table.h"

namespace qm {
namespace {

constexpr int FIELD = 105;

class GetItem : public test::CleanState {
protected:
    HeadlessPlatform fake;
    // Declared after fake because members are initialised in order of declaration, and the dialog
    // is made by fake.
    HWND dlg = fake.make_dialog({FIELD});
};

struct Case {
    const char* text;
    // Bounds are floats for the int16_t fields as well, which is why those cases include bounds
    // with decimals.
    float lower, upper;
    bool accepted;
    double stored;  // when accepted
};

TEST_F(GetItem, FloatFieldsAcceptOnlyValuesWithinInclusiveBounds) {
    // The last case needs a comparison in float: 0.1f is slightly more than the decimal 0.1, so a
    // text read as double would fall below its own bound. "1e39" lies beyond the range of float,
    // and "nan" is refused however wide the bounds are.
    const Case cases[] = {
        {"1", 1, 120, true, 1},
        {"120", 1, 120, true, 120},
        {"0.99", 1, 120, false, 0},
        {"120.01", 1, 120, false, 0},
        {"", 1, 120, false, 0},
        {"", 0, 120, true, 0},  // empty is 0 where 0 is allowed
        {"65.5  ", 0, 120, true, 65.5},
        {"abc", 0, 120, false, 0},  // not wholly a number: refused, not 0
        {" 65.5years", 0, 120, false, 0},
        {"4.000  3", 0, 120, false, 0},
        {"40,000", 0, 99999999.0f, false, 0},  // grouping belongs to money fields
        {"1e3", 0, 99999999.0f, true, 1000},
        {"nan", -1e30f, 1e30f, false, 0},
        {"1e39", 0, 1e30f, false, 0},
        {"-20", -20, 20, true, -20},
        {"0.1", 0.1f, 1, true, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fake.set_text(dlg, FIELD, c.text);
        // A start value that no case stores, so that a refusal which still wrote to the variable
        // would show.
        float var = 77.0f;
        EXPECT_EQ(get_item(dlg, FIELD, var, 20, c.lower, c.upper, 7, "AGE ERROR"), c.accepted ? 1 : 0);
        EXPECT_EQ(var, c.accepted ? static_cast<float>(c.stored) : 77.0f);
        float checked = 77.0f;
        EXPECT_EQ(check_value(c.text, checked, c.lower, c.upper, 7, "AGE ERROR"), c.accepted ? 1 : 0);
        EXPECT_EQ(checked, var) << "check_value reads a text as get_item reads its field";
    }
}

TEST_F(GetItem, Int16FieldsReadLikeAtolAndTruncateTheBounds) {
    // "12.9" loses its decimals and gives 12, but "12abc" is refused, where atol would return 12.
    // Bounds are cut toward zero as well: 100.9 becomes 100 and -1.9 becomes -1. The last text is
    // too long even for 64 bits and must be refused, not wrapped or clamped.
    const Case cases[] = {
        {"100", 1, 100, true, 100},
        {"1", 1, 100, true, 1},
        {"101", 1, 100, false, 0},
        {"0", 1, 100, false, 0},
        {"12abc", 1, 100, false, 0},
        {"12.9", 1, 100, true, 12},
        {"30.9", 1, 100, true, 30},
        {"", 1, 100, false, 0},
        {"100", 1, 100.9f, true, 100},
        {"101", 1, 100.9f, false, 0},
        {"-1", -1.9f, 5, true, -1},
        {"-2", -1.9f, 5, false, 0},
        {"65537", 1, 100, false, 0},  // would wrap to 1 if only its low 16 bits were checked
        {"99999999999999999999999", 1, 100, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fake.set_text(dlg, FIELD, c.text);
        int16_t var = 77;
        EXPECT_EQ(get_item(dlg, FIELD, var, 20, c.lower, c.upper, 5, "YEARS ERROR"), c.accepted ? 1 : 0);
        EXPECT_EQ(var, c.accepted ? static_cast<int16_t>(c.stored) : 77);
        int16_t checked = 77;
        EXPECT_EQ(check_value(c.text, checked, c.lower, c.upper, 5, "YEARS ERROR"), c.accepted ? 1 : 0);
        EXPECT_EQ(checked, var);
    }
}

// A money field also takes a leading "$" and grouping commas; anything else that is not
// wholly a number is refused with the field's message, as a value out of bounds is.
TEST_F(GetItem, MoneyFieldsTakeGroupingCommasAndALeadingCurrencySign) {
    // A comma has to set off three digits, so "40,00" is refused, and a "$" without digits is no
    // amount. An empty text counts as 0 and passes only where the lower bound allows 0.
    const Case cases[] = {
        {"40,000", 1, 100000000, true, 40000},
        {"$40000", 1, 100000000, true, 40000},
        {"$40,000.50", 1, 100000000, true, 40000.5f},
        {"", 0, 100000000, true, 0},
        {"", 1, 100000000, false, 0},
        {"40,00", 1, 100000000, false, 0},
        {"abc", 0, 100000000, false, 0},
        {"$", 0, 100000000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, so that a refusal can be held to exactly one message.
        fake.messages.clear();
        fake.set_text(dlg, FIELD, c.text);
        float var = 77.0f;
        EXPECT_EQ(get_item(dlg, FIELD, var, 20, c.lower, c.upper, 2, "AMOUNT ERROR", NumberForm::Money),
                  c.accepted ? 1 : 0);
        EXPECT_EQ(var, c.accepted ? static_cast<float>(c.stored) : 77.0f);
        if (c.accepted) continue;
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].text, load_string(2));
        EXPECT_EQ(fake.messages[0].caption, "AMOUNT ERROR");
    }
}

TEST_F(GetItem, ARefusalShowsTheStringTableTextUnderTheCaption) {
    fake.set_text(dlg, FIELD, "130");
    float age = 40;
    EXPECT_EQ(get_item(dlg, FIELD, age, 20, 1.0f, 120.0f, 7, "AGE ERROR"), 0);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].owner, dlg);
    EXPECT_EQ(fake.messages[0].text, load_string(7));
    EXPECT_EQ(fake.messages[0].caption, "AGE ERROR");
    EXPECT_EQ(fake.messages[0].style, MB_OK | MB_ICONHAND);

    fake.set_text(dlg, FIELD, "30");
    EXPECT_EQ(get_item(dlg, FIELD, age, 20, 1.0f, 120.0f, 7, "AGE ERROR"), 1);
    // Still one message: accepting a value shows nothing.
    EXPECT_EQ(fake.messages.size(), 1u);

    // The accounts dialogs' form shows the same message without owner.
    EXPECT_EQ(check_value("99.01", age, -99.0f, 99.0f, 11, "RATE ERROR"), 0);
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[1].owner, 0);
    EXPECT_EQ(fake.messages[1].text, load_string(11));
    EXPECT_EQ(fake.messages[1].caption, "RATE ERROR");
    EXPECT_EQ(fake.messages[1].style, MB_OK | MB_ICONHAND);
}

// The calculators check numbers they have read already: both bounds allowed, a NaN refused.
TEST_F(GetItem, ChkFItemChecksAGivenNumberAndOwnsItsMessageByTheWindow) {
    const struct {
        float value;
        // Comparisons with a NaN are false, so a check that asks only whether the value is below
        // the lower or above the upper bound would let it pass.
        bool accepted;
    } cases[] = {{1.0f, true}, {1000.0f, true}, {0.5f, false}, {1000.01f, false}, {std::nanf(""), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        fake.messages.clear();
        EXPECT_EQ(chk_f_item(dlg, c.value, 1.0f, 1000.0f, 6, "RATE ERROR"), c.accepted ? 1 : 0);
        if (c.accepted) {
            EXPECT_TRUE(fake.messages.empty());
            continue;
        }
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].owner, dlg);
        EXPECT_EQ(fake.messages[0].text, load_string(6));
        EXPECT_EQ(fake.messages[0].caption, "RATE ERROR");
        EXPECT_EQ(fake.messages[0].style, MB_OK | MB_ICONHAND);
    }
}

TEST_F(GetItem, OnlySizeMinusOneCharactersAreRead) {
    fake.set_text(dlg, FIELD, "12345");
    int16_t var = 0;
    // The size of 4 counts the terminating zero, which leaves three characters. The full 12345
    // would also lie within the bounds, so the stored 123 is what shows the cut.
    EXPECT_EQ(get_item(dlg, FIELD, var, 4, 0, 30000, 5, "YEARS ERROR"), 1);
    EXPECT_EQ(var, 123);
}

}  // namespace
}  // namespace qm
