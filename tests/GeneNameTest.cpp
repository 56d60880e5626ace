#include <gtest/gtest.h>

#include <string>

#include "Rtl/CodePage.h"
#include "Worms/core/GeneName.h"

namespace {

// A name is accepted exactly when it comes back from the file unchanged and alone; the reason
// for a refusal says what is wrong with it.
TEST(GeneName, ANameMustComeBackFromTheFileAsItWent) {
    struct Case {
        std::string name;
        const char* problem;   // a part of the reason; "" when the name is accepted
    };
    const Case cases[] = {
        {"rex", ""},
        {"gene12", ""},
        {"K\xC3\xA4" "fer", ""},                 // Käfer
        {"\xE2\x82\xAC" "uro", ""},              // € is in the code page
        {"a-b_c?!", ""},
        {"", "empty"},
        {"two words", "one word"},
        {"a,b", "one word"},
        {"end;", "one word"},
        {"tab\there", "one word"},
        {"bell\x07", "control"},
        {"del\x7F", "control"},
        {"c1\xC2\x81", "control"},               // U+0081
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5 \xE6\x9C\xAC"},   // 日本: both named
        {"\xCE\xA9mega", "\xCE\xA9"},            // Ωmega
        {"\xCE\xA9\xCE\xA9", "hold \xCE\xA9 ("},  // named once
        {"bad\xFF", "UTF-8"},
        {"cut\xC3", "UTF-8"},
        {"\xED\xA0\x80", "UTF-8"},               // a surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.name));
        const std::string problem = GeneNameProblem(c.name);
        EXPECT_EQ(*c.problem == '\0', IsGeneName(c.name));
        if (*c.problem == '\0') {
            EXPECT_EQ("", problem);
            EXPECT_EQ(c.name, FromCodePage(ToCodePage(c.name)));
        } else {
            EXPECT_NE(std::string::npos, problem.find(c.problem)) << problem;
        }
    }
}

}  // namespace
