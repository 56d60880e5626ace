/*
 * Fixes which texts count as 32-bit integers. One table drives both entry points: where
 * StrToIntDef gives its default, TryStrToInt must give an empty result, and elsewhere both must
 * agree on the value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Rtl/StrToInt.h"

namespace {

constexpr int32_t kDefault = 77;

TEST(StrToIntDef, AcceptsSignedDecimalAndHexPatternsElseGivesTheDefault) {
    struct Case {
        std::string text;
        int32_t value;
    };
    // Hex digits form a bit pattern before the sign applies: $FFFFFFFF is -1, so -$FFFFFFFF is 1,
    // and -$80000000 wraps to INT32_MIN again. Leading zeros are free, but $100000000 needs 33
    // bits. The length 2 in the last row keeps the zero byte as part of the text.
    const Case cases[] = {
        // decimal
        {"0", 0}, {"7", 7}, {"255", 255}, {"00012", 12}, {"+5", 5}, {"-5", -5}, {"-0", 0},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", kDefault}, {"-2147483649", kDefault}, {"99999999999999999999", kDefault},
        // hexadecimal: '$', 'x', '0x' in either case, a 32-bit pattern, a sign applies to it
        {"$10", 16}, {"x1F", 31}, {"X1f", 31}, {"0x1F", 31}, {"0XfF", 255}, {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN}, {"$7FFFFFFF", 2147483647}, {"$000000000FF", 255},
        {"-$10", -16}, {"+0x1F", 31}, {"-$FFFFFFFF", 1}, {"-$80000000", INT32_MIN},
        {"$100000000", kDefault}, {"$", kDefault}, {"0x", kDefault}, {"x", kDefault}, {"-$", kDefault},
        {"$G", kDefault}, {"0x1G", kDefault}, {"00x1", kDefault}, {"$-1", kDefault},
        // everything else
        {"", kDefault}, {"+", kDefault}, {"-", kDefault}, {"--1", kDefault}, {"+-1", kDefault},
        {"12a", kDefault}, {"a12", kDefault}, {"1.5", kDefault}, {"1e3", kDefault},
        {" 12", kDefault}, {"12 ", kDefault}, {"- 1", kDefault}, {"\t1", kDefault},
        {"abc", kDefault}, {std::string("1\0", 2), kDefault},
    };
    // No number of the table is the default itself: TryStrToInt has a value for the others.
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, StrToIntDef(c.text, kDefault)) << "text: \"" << c.text << "\"";
        EXPECT_EQ(c.value != kDefault ? std::optional<int32_t>(c.value) : std::nullopt, TryStrToInt(c.text))
            << "text: \"" << c.text << "\"";
    }
}

TEST(StrToIntDef, DefaultIsReturnedUnchanged) {
    // Zero, -1 and the extremes are valid defaults, so none may be treated as a sign of failure.
    for (int32_t def : {0, -1, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(def, StrToIntDef("none", def));
    }
}

}  // namespace
