/*
 * Checks the process-wide table of resource texts: names are matched without regard to case, a
 * generated resource appears only after its register function has run, and a later text replaces
 * an earlier one.
 */
#include <gtest/gtest.h>

#include <string>

#include "Ui/forms/Resources.h"
#include "resources/TESTSAMPLE.h"

namespace {

// ResourceSample.txt, byte for byte (it ends without a line break).
const std::string SampleText = "object Sample: TForm\n  Caption = 'quote '' backslash \\ brace } percent % \xc3\xa9'\nend";

TEST(Resources, AGeneratedResourceIsFoundByNameOnlyOnceItsProgramRegisteredIt) {
    // This holds only while nothing earlier in the process has registered the name. The two
    // lookups differ on a missing name: one returns an empty optional, the other throws.
    EXPECT_FALSE(FindResourceText("TESTSAMPLE").has_value());
    try {
        ResourceText("TESTSAMPLE");
        FAIL() << "found before registration";
    } catch (const EResourceNotFound& error) {
        EXPECT_STREQ("Resource TESTSAMPLE not found", error.what());
    }

    RegisterTESTSAMPLEResource();
    for (const char* name : {"TESTSAMPLE", "TestSample"}) {
        const auto text = FindResourceText(name);
        ASSERT_TRUE(text.has_value()) << name;
        EXPECT_EQ(SampleText, *text);
    }
    EXPECT_EQ(SampleText, ResourceText("testsample"));
    EXPECT_FALSE(FindResourceText("TESTSAMPLE2").has_value());
}

TEST(Resources, RegisteringANameAgainReplacesItsText) {
    RegisterResourceText("Replaced", "first");
    // The second spelling reaches the same entry, so no duplicate arises.
    RegisterResourceText("REPLACED", "second");
    EXPECT_EQ("second", ResourceText("replaced"));
}

}  // namespace
