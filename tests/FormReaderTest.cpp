/*
 * Feeds form descriptions, written as text in the tests, to ReadComponentResource and checks
 * either the component tree it builds or the error it throws. The caller makes the root component
 * first; the reader fills it and creates the nested ones. Good descriptions are judged by property
 * values, published fields, bound handlers and the order in which a probe logged its setters. Bad
 * ones come from a table that pairs each text with the line and message fragment its EFormError
 * has to carry. The last two tests cover failures raised by a component while a value is applied,
 * where the original exception travels nested inside the EFormError.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormTestClasses.h"
#include "Ui/forms/FormError.h"
#include "Ui/forms/FormReader.h"
#include "Ui/HeadlessHost.h"
#include "Ui/ListBox.h"
#include "Ui/Panel.h"

namespace {

// GoogleTest builds a new fixture object for each test, so FClasses exists before the test body
// starts and until after the forms made in it are gone.
class FormReader : public ::testing::Test {
protected:
    // The name "Test.form" only labels the text: it is the source that errors report. If reading
    // throws, the exception passes through and the unique_ptr frees the partly filled form.
    template <class T>
    std::unique_ptr<T> Read(const std::string& aText) {
        auto form = CreateUnowned<T>();
        ReadComponentResource(*form, aText, "Test.form");
        return form;
    }

    TTestClasses FClasses;
};

// Count appears twice on purpose, so that a reader that kept only one value per property, or
// sorted them, would fail the log comparison.
TEST_F(FormReader, BuildsNestedComponentsBindsFieldsAndHandlersAndAppliesValuesInStoredOrder) {
    auto form = Read<TTestForm>(R"(object TestForm: TTestForm
  Left = 2
  Top = 107
  BorderStyle = bsNone
  Caption = 'Probe''s form'
  ClientHeight = 300
  ClientWidth = 400
  Color = clSilver
  WindowState = wsMaximized
  OnCreate = FormCreate
  OnKeyDown = KeyPressed
  object Panel1: TPanel
    Left = 5
    Top = 6
    Width = 200
    Height = 100
    BevelInner = bvLowered
    Caption = ''
    object Probe1: TProbe
      Text = 'first'
      Count = -5
      Flag = True
      Mode = pmAuto
      Count = $10
      Shade = clBtnFace
      Options = [oThird, oSecond]
      Level = 255
      Label = 'tab'#9'end'
      Align = alClient
      OnPing = Ping
    end
  end
  object Timer1: TTimer
    Interval = 1
    OnTimer = Ping
  end
end
)");
    // Both Count values are logged, -5 and then $10 = 16, because each stored value goes through
    // the setter in turn. Mode=2 is pmAuto, third in an enumeration counted from 0. Options=6 is
    // oSecond (bit 1, value 2) plus oThird (bit 2, value 4), whatever their order in the text.
    // Shade is $FF00000F read as a signed 32-bit number: -16777216 + 15. Loaded comes last, after
    // the values.
    const std::vector<std::string> expected = {"Text=first", "Count=-5", "Flag=True",  "Mode=2",        "Count=16",
                                               "Shade=-16777201", "Options=6", "Level=255", "Label=tab\tend", "Loaded Probe1"};
    EXPECT_EQ(expected, ProbeLog());

    EXPECT_EQ("TestForm", form->Name());
    EXPECT_EQ(2, form->Left());
    EXPECT_EQ(107, form->Top());
    EXPECT_EQ(TFormBorderStyle::bsNone, form->BorderStyle());
    EXPECT_EQ("Probe's form", form->Caption());
    EXPECT_EQ(400, form->ClientWidth());
    EXPECT_EQ(300, form->ClientHeight());
    EXPECT_EQ(clSilver, form->Color());
    EXPECT_EQ(TWindowState::wsMaximized, form->WindowState());

    // Probe1 is counted here although it lies inside the panel: the form owns every component of
    // the description, in the order of the text, while nesting decides only the parent.
    ASSERT_EQ(3, form->ComponentCount());
    auto* panel = dynamic_cast<TPanel*>(form->Components(0));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("Panel1", panel->Name());
    EXPECT_EQ(form.get(), panel->Parent());
    EXPECT_EQ(TBevelCut::bvLowered, panel->BevelInner());
    EXPECT_EQ("", panel->Caption());

    ASSERT_NE(nullptr, form->Probe1);
    EXPECT_EQ(form->Components(1), form->Probe1);
    EXPECT_EQ(form.get(), form->Probe1->Owner());
    EXPECT_EQ(panel, form->Probe1->Parent());
    EXPECT_EQ(TAlign::alClient, form->Probe1->Align());
    // The panel is 200 wide and each side loses 2 pixels to the two bevels, which leaves 196 for
    // the client-aligned probe.
    EXPECT_EQ(200 - 2 * 2, form->Probe1->Width()) << "aligned inside the panel's outer and inner bevel";

    ASSERT_NE(nullptr, form->Timer1);
    EXPECT_EQ(form->Components(2), form->Timer1);
    EXPECT_EQ(1u, form->Timer1->Interval());
    EXPECT_TRUE(form->Timer1->Running()) << "the timer starts once its handler is set";

    // A component left in the loading state would go on behaving as if its description were still
    // being read, so the flag has to be gone from the root as well as from the nested components.
    for (const TComponent* component : {static_cast<const TComponent*>(form.get()), static_cast<const TComponent*>(panel),
                                        static_cast<const TComponent*>(form->Timer1)}) {
        EXPECT_FALSE(component->ComponentState().Contains(TComponentStateFlag::csLoading)) << component->Name();
    }

    // The handlers are the form's methods; reading does not fire OnCreate.
    EXPECT_TRUE(form->Calls.empty());
    // Calls was empty just before, so the four entries checked below can come only from these
    // direct calls. They prove that each event reaches the intended method and passes its sender
    // or key along.
    form->Probe1->OnPing(form->Probe1);
    form->Timer1->OnTimer()(form->Timer1);
    form->OnCreate(form.get());
    uint16_t key = 65;
    form->OnKeyDown(form.get(), key, {});
    EXPECT_EQ((std::vector<std::string>{"Ping Probe1", "Ping Timer1", "FormCreate", "KeyPressed 65"}), form->Calls);
}

// Covers the lenient side of the syntax: keywords, class names, properties, enum values and
// handlers match in any case, line breaks may fall anywhere between tokens, and an object may go
// without a name.
TEST_F(FormReader, KeywordsIdentifiersAndNumbersAreWrittenFreely) {
    auto form = Read<TBareForm>(
        "OBJECT Bare: tbareform\n"
        "  caption = #39'x'#39\n"
        "  object tprobe Count = -$10 Mode = PMON Flag = false Options = [] OnPing = ping end\n"
        "  object Probe2: TProbe Count = -2147483648 Shade = $FF000005 end\n"
        "End");
    // Character codes and quoted pieces that touch form one string: #39 is an apostrophe, so
    // #39'x'#39 gives the three characters 'x'.
    EXPECT_EQ("'x'", form->Caption());
    ASSERT_EQ(2, form->ComponentCount());
    const auto* unnamed = dynamic_cast<TProbe*>(form->Components(0));
    ASSERT_NE(nullptr, unnamed);
    // With no colon after it, the word following "object" is the class, and the component's name
    // stays empty.
    EXPECT_EQ("", unnamed->Name());
    EXPECT_EQ(-16, unnamed->Count());
    EXPECT_EQ(TProbeMode::pmOn, unnamed->Mode());
    EXPECT_TRUE(unnamed->Options().Empty());
    EXPECT_TRUE(unnamed->OnPing);
    const auto* second = dynamic_cast<TProbe*>(form->Components(1));
    ASSERT_NE(nullptr, second);
    // The minus sign has to be taken into account before the range check, since 2147483648 alone
    // does not fit a signed 32-bit integer and is refused in the table below.
    EXPECT_EQ(INT32_MIN, second->Count());
    // Hexadecimal numbers may use all 32 bits: $FF000005 is above INT32_MAX, yet it is accepted
    // and becomes the negative value with the same bits.
    EXPECT_EQ(clWindow, second->Shade());
}

// One faulty description and the error it must cause. Line counts from 1, Fragment need only occur
// somewhere in the message, and a null Text stands for the generated text of DeeplyNested.
struct TBadDescription {
    const char* Case;
    const char* Text;
    int Line;
    const char* Fragment;
};

const TBadDescription BadDescriptions[] = {
    {"empty text", "", 1, "expected 'object' but found the end of the text"},
    {"unexpected character", "object F: TBareForm\n  Left = @\nend", 2, "unexpected character '@'"},
    {"missing equals", "object F: TBareForm\n  Left 5\nend", 2, "expected '=' after 'Left'"},
    {"missing value", "object F: TBareForm\n  Left =\nend", 3, "missing value of 'Left'"},
    {"unterminated string", "object F: TBareForm\n  Caption = 'open\nend", 2, "unterminated string"},
    {"bad character code", "object F: TBareForm\n  Caption = #256\nend", 2, "character code 0..255"},
    {"bare dollar", "object F: TBareForm\n  Left = $\nend", 2, "'$' must be followed by hexadecimal digits"},
    {"malformed number", "object F: TBareForm\n  Left = 12ab\nend", 2, "malformed number"},
    {"decimal overflow", "object F: TBareForm\n  Left = 2147483648\nend", 2, "number out of range: 2147483648"},
    {"hex overflow", "object F: TBareForm\n  Left = $100000000\nend", 2, "number out of range"},
    {"unclosed set", "object F: TBareForm\n  object P: TProbe\n    Options = [oFirst oSecond]\n  end\nend", 3,
     "expected ',' or ']' in a set"},
    {"missing end", "object F: TBareForm\n  object P: TProbe\n    Count = 1\n  end\n", 4, "missing 'end' of object 'F' begun at line 1"},
    {"missing inner end", "object F: TBareForm\n  object P: TProbe\n    Count = 1\nend\n", 4, "missing 'end' of object 'F' begun at line 1"},
    {"text after the end", "object F: TBareForm\nend\nend", 3, "expected the end of the text but found 'end'"},
    {"property after a nested object", "object F: TBareForm\n  object P: TProbe\n  end\n  Left = 1\nend", 4,
     "property 'Left' after a nested object"},
    {"objects nested too deeply", nullptr, 257, "objects nested more than 256 deep"},
    {"root of another class", "object F: TProbe\nend", 1, "the description is of class TProbe but the component is a TBareForm"},
    {"unknown class", "object F: TBareForm\n  object W: TNoSuchThing\n  end\nend", 2, "unknown class TNoSuchThing"},
    {"form class not registered", "object F: TBareForm\n  object G: TBareForm\n  end\nend", 2, "unknown class TBareForm"},
    {"unknown property of the root", "object F: TBareForm\n  Colour = clRed\nend", 2, "unknown property 'Colour' of class TBareForm"},
    {"unknown property", "object F: TBareForm\n  object P: TProbe\n    Size = 5\n  end\nend", 3, "unknown property 'Size' of class TProbe"},
    {"unknown enum value", "object F: TBareForm\n  WindowState = wsHuge\nend", 2,
     "unknown value 'wsHuge' for property WindowState; expected one of wsNormal, wsMinimized, wsMaximized"},
    {"enum given a number", "object F: TBareForm\n  object P: TProbe\n    Mode = 1\n  end\nend", 3,
     "property Mode expects one of pmOff, pmOn, pmAuto, not an integer"},
    {"integer given a string", "object F: TBareForm\n  object P: TProbe\n    Count = '5'\n  end\nend", 3,
     "property Count expects an integer, not a string"},
    {"integer given an identifier", "object F: TBareForm\n  Left = left\nend", 2, "property Left expects an integer, not an identifier (left)"},
    {"boolean given a word", "object F: TBareForm\n  KeyPreview = Yes\nend", 2, "property KeyPreview expects True or False"},
    {"boolean given a number", "object F: TBareForm\n  KeyPreview = 1\nend", 2, "property KeyPreview expects True or False, not an integer"},
    {"unknown colour", "object F: TBareForm\n  Color = clPlaid\nend", 2, "unknown colour 'clPlaid' for property Color"},
    {"colour given a string", "object F: TBareForm\n  Color = 'red'\nend", 2, "property Color expects a colour name or number"},
    {"string given an identifier", "object F: TBareForm\n  Caption = Main\nend", 2, "property Caption expects a string, not an identifier"},
    {"set given an identifier", "object F: TBareForm\n  object P: TProbe\n    Options = oFirst\n  end\nend", 3,
     "property Options expects a set [oFirst, oSecond, oThird]"},
    {"unknown set element", "object F: TBareForm\n  object P: TProbe\n    Options = [oFirst, oFourth]\n  end\nend", 3,
     "unknown element 'oFourth' in the set of property Options"},
    {"byte out of range", "object F: TBareForm\n  object P: TProbe\n    Level = 256\n  end\nend", 3,
     "value 256 of property Level is outside 0..255"},
    {"declared range", "object F: TBareForm\n  object P: TProbe\n    Percent = -1\n  end\nend", 3,
     "value -1 of property Percent is outside 0..100"},
    {"negative interval", "object F: TBareForm\n  object T: TTimer\n    Interval = -1\n  end\nend", 3,
     "value -1 of property Interval is outside 0..2147483647"},
    {"unknown handler", "object F: TBareForm\n  OnCreate = FormDestroy\nend", 2,
     "unknown handler 'FormDestroy' for OnCreate; TBareForm publishes no such method"},
    {"handler given a string", "object F: TBareForm\n  OnCreate = 'FormCreate'\nend", 2, "property OnCreate expects a handler name"},
    {"handler of the wrong type", "object F: TBareForm\n  object P: TProbe\n    OnPing = KeyPressed\n  end\nend", 3,
     "handler 'KeyPressed' does not have the parameters of event OnPing"},
    {"notify handler for a key event", "object F: TBareForm\n  OnKeyDown = FormCreate\nend", 2,
     "handler 'FormCreate' does not have the parameters of event OnKeyDown"},
    {"component of the wrong class for its field", "object F: TTestForm\n  object Probe1: TPanel\n  end\n  object Timer1: TTimer\n  end\nend", 2,
     "component 'Probe1' of class TPanel does not fit the published field Probe1"},
    {"field without a component", "object F: TTestForm\n  object Probe1: TProbe\n  end\nend", 1,
     "published field Timer1 of TTestForm has no component of that name in the description"},
    {"name taken twice", "object F: TBareForm\n  object P: TProbe\n  end\n  object p: TProbe\n  end\nend", 4,
     "A component named p already exists"},
};

std::string DeeplyNested() {
    std::string text = "object F: TBareForm\n";
    for (int i = 1; i < 257; ++i) text += "object TPanel\n";
    return text;
}

TEST_F(FormReader, EveryErrorNamesTheSourceAndTheLine) {
    for (const TBadDescription& bad : BadDescriptions) {
        const std::string text = bad.Text ? bad.Text : DeeplyNested();
        // Rows about published fields need a TTestForm, which has them. The others get a
        // TBareForm, even the row whose text names TProbe, since that mismatch is what it tests.
        const bool withFields = text.starts_with("object F: TTestForm");
        try {
            auto form = withFields ? std::unique_ptr<TBareForm>(CreateUnowned<TTestForm>()) : CreateUnowned<TBareForm>();
            ReadComponentResource(*form, text, "Test.form");
            // ADD_FAILURE records the failure and lets the loop go on to the remaining rows, where
            // FAIL would leave the test.
            ADD_FAILURE() << bad.Case << ": no error";
        } catch (const EFormError& error) {
            EXPECT_EQ("Test.form", error.Source()) << bad.Case;
            EXPECT_EQ(bad.Line, error.Line()) << bad.Case << ": " << error.what();
            EXPECT_NE(std::string::npos, std::string(error.what()).find(bad.Fragment)) << bad.Case << ": " << error.what();
            // Position 0 means that the message begins with the source and line, for example
            // "Test.form(2): ".
            EXPECT_EQ(0u, std::string(error.what()).find("Test.form(" + std::to_string(bad.Line) + "): ")) << error.what();
        }
    }
}

// Refuse has a setter that throws. Reading stops there, so Count keeps the 3 set before it and
// never gets the 4 that follows.
TEST_F(FormReader, ASetterFailureKeepsItsExceptionNestedAndTheComponentsReadSoFar) {
    auto form = CreateUnowned<TBareForm>();
    try {
        ReadComponentResource(*form, "object F: TBareForm\n  object P: TProbe\n    Count = 3\n    Refuse = True\n    Count = 4\n  end\nend",
                              "Test.form");
        FAIL() << "no error";
    } catch (const EFormError& error) {
        EXPECT_EQ(4, error.Line());
        EXPECT_STREQ("Test.form(4): property Refuse of P: the probe refuses", error.what());
        try {
            // rethrow_if_nested simply returns when nothing is nested, so reaching the next line
            // means that the original exception was lost.
            std::rethrow_if_nested(error);
            FAIL() << "nothing nested";
        } catch (const Exception& original) {
            EXPECT_STREQ("the probe refuses", original.what());
        }
    }
    ASSERT_EQ(1, form->ComponentCount());
    const auto* probe = dynamic_cast<TProbe*>(form->Components(0));
    ASSERT_NE(nullptr, probe);
    EXPECT_EQ(3, probe->Count()) << "values before the failure stay applied, later ones are not";
    // The loading state has to end on the failure path too, for the component being read and for
    // the root that holds it.
    EXPECT_FALSE(probe->ComponentState().Contains(TComponentStateFlag::csLoading));
    EXPECT_FALSE(form->ComponentState().Contains(TComponentStateFlag::csLoading));
}

TEST_F(FormReader, AHostWithoutTimersFailsAtTheTimersHandlerLine) {
    THeadlessHost host;
    // This test installs a host of its own, so that switching timers off affects no other test.
    THost* previous = SetHost(&host);
    host.SetTimersAvailable(false);
    auto form = CreateUnowned<TBareForm>();
    try {
        ReadComponentResource(*form, "object F: TBareForm\n  object T: TTimer\n    Interval = 1\n    OnTimer = Ping\n  end\nend", "Test.form");
        ADD_FAILURE() << "no error";
    } catch (const EFormError& error) {
        EXPECT_EQ(4, error.Line()) << error.what();
        // The EFormError gives the place, and the nested EOutOfResources keeps the type of the
        // cause.
        EXPECT_THROW(std::rethrow_if_nested(error), EOutOfResources);
    }
    // The form goes first, while the host it was built under is still installed. The previous host
    // is then put back before the local one leaves scope, so the global pointer does not dangle.
    form.reset();
    SetHost(previous);
}

}  // namespace
