#include <gtest/gtest.h>

#include <string>

#include "Rtl/CodePage.h"

namespace {

TEST(CodePage, ConvertsBothWaysAndReplacesWhatTheOtherSideLacks) {
    struct Case {
        std::string utf8;
        std::string eightBit;
        bool roundTrips;
    };
    const Case cases[] = {
        {"", "", true},
        {"plain ASCII\t\r\n\x01\x7F", "plain ASCII\t\r\n\x01\x7F", true},
        {"K\xC3\xA4" "fer", "K\xE4" "fer", true},                  // Käfer
        {"\xE2\x82\xAC 5", "\x80 5", true},                        // € is in the code page
        {"\xC3\xBF\xC3\x80\xC2\xA0", "\xFF\xC0\xA0", true},        // ÿ À and no-break space
        {"a\xC4\x81" "b", "a?b", false},                           // ā is not
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??", false},                 // two CJK characters
        {"\xF0\x9F\x90\x9B!", "?!", false},                        // a four-byte character
        {"x\xFFy", "x?y", false},                                  // not UTF-8
        {"x\xC3", "x?", false},                                    // cut short
        {"\xE2\x82" "ab", "?ab", false},                           // cut short in the middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.utf8));
        EXPECT_EQ(c.eightBit, ToCodePage(c.utf8));
        if (c.roundTrips) {
            EXPECT_EQ(c.utf8, FromCodePage(c.eightBit));
        }
    }
}

// Every byte survives a reading and a writing, the five the code page leaves unassigned
// included: they read as the control characters of the same number.
TEST(CodePage, EveryByteReadsBackAsItself) {
    std::string everyByte;
    for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
    EXPECT_EQ(everyByte, ToCodePage(FromCodePage(everyByte)));
    EXPECT_EQ("a\xC2\x81" "b\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", FromCodePage("a\x81" "b\x8D\x8F\x90\x9D"));
    EXPECT_EQ("?", ToCodePage("\xEF\xBF\xBD")) << "U+FFFD itself is not in the code page";
    EXPECT_EQ("?\x81", ToCodePage("\xC2\x80\xC2\x81")) << "U+0080 is not, U+0081 stands for byte 0x81";
}

TEST(CodePage, LongTextGrowsTheOutput) {
    std::string utf8;
    std::string eightBit;
    for (int i = 0; i < 5000; ++i) {
        utf8 += "\xE2\x82\xAC\xC3\xA4";
        eightBit += "\x80\xE4";
    }
    EXPECT_EQ(eightBit, ToCodePage(utf8));
    EXPECT_EQ(utf8, FromCodePage(eightBit));
}

}  // namespace
