/*
 * Checks a label's painting, default values, automatic sizing, repaint requests and loading from a
 * form description. Painting is compared as text: a recording canvas lists its drawing calls in
 * order, so both the calls and their sequence matter. Expected sizes derive from the canvas's
 * fixed character width and height, which makes text measurement predictable. Sizing is tested
 * through setters and again through the form reader, where fitting has to wait until loading ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "FormTestClasses.h"
#include "Ui/forms/FormReader.h"
#include "Ui/Label.h"
#include "Ui/Panel.h"
#include "Ui/RecordingCanvas.h"

namespace {

constexpr int CharWidth = TRecordingCanvas::CharWidth;
constexpr int CharHeight = TRecordingCanvas::CharHeight;

// Each call paints onto a fresh canvas, so the text holds the calls of one paint only.
std::string Dump(TLabel& aLabel) {
    TRecordingCanvas canvas;
    aLabel.PaintTo(canvas);
    return canvas.Dump();
}

}  // namespace

// A 100 x 30 label in yellow with red text: "Hi" is 14 x 14, so it sits 8 pixels down.
TEST(Label, PaintsItsBoxInColorThenTheCaptionAlignedAndCentredVertically) {
    struct TCase {
        TAlignment Alignment = TAlignment::taLeftJustify;
        bool Transparent = false;
        std::string Caption;
        std::string Expected;
    };
    // Colours print as blue, green, red, so $00FFFF is yellow and $0000FF in the text lines is
    // red.
    const std::string fill = "FillRect(0, 0, 100, 30) brush=$00FFFF pen=$000000/1\n";
    // "Hi" leaves 100 - 14 = 86 pixels free across: right alignment starts at 86, centring at 43.
    // Transparency drops the fill and an empty caption drops the text, so both together record
    // nothing.
    const TCase cases[] = {
        {TAlignment::taLeftJustify, false, "Hi", fill + "TextOut(0, 8, \"Hi\") brush=clear pen=$000000/1 font=$0000FF\n"},
        {TAlignment::taRightJustify, false, "Hi", fill + "TextOut(86, 8, \"Hi\") brush=clear pen=$000000/1 font=$0000FF\n"},
        {TAlignment::taCenter, false, "Hi", fill + "TextOut(43, 8, \"Hi\") brush=clear pen=$000000/1 font=$0000FF\n"},
        {TAlignment::taCenter, true, "Hi", "TextOut(43, 8, \"Hi\") brush=clear pen=$000000/1 font=$0000FF\n"},
        {TAlignment::taRightJustify, false, "", fill},
        {TAlignment::taLeftJustify, true, "", ""},
    };
    for (const TCase& c : cases) {
        auto label = CreateUnowned<TLabel>();
        // AutoSize must be off before the caption is set; otherwise the box would shrink to the
        // text and leave no room for alignment to show.
        label->SetAutoSize(false);
        label->SetBounds(0, 0, 100, 30);
        label->SetColor(clYellow);
        // This is a copy, so the red reaches the label only through SetFont.
        TFont font = label->Font();
        font.Color = clRed;
        label->SetFont(font);
        label->SetAlignment(c.Alignment);
        label->SetTransparent(c.Transparent);
        label->SetCaption(c.Caption);
        EXPECT_EQ(c.Expected, Dump(*label)) << "alignment " << static_cast<int>(c.Alignment) << ", transparent "
                                            << c.Transparent << ", caption '" << c.Caption << "'";
    }
}

TEST(Label, DefaultsTakeTheParentsColourAndFitAnEmptyCaption) {
    auto panel = CreateUnowned<TPanel>();
    panel->SetColor(clSilver);
    auto* label = Create<TLabel>(panel.get());
    EXPECT_EQ(TAlignment::taLeftJustify, label->Alignment());
    EXPECT_FALSE(label->Transparent());
    EXPECT_TRUE(label->AutoSize());
    EXPECT_TRUE(label->ParentColor());
    // An empty caption has no width but still takes the height of one line.
    EXPECT_EQ((TSize{0, CharHeight}), (TSize{label->Width(), label->Height()}));
    // Create only passed the panel as owner; the panel's silver is expected once it is also the
    // parent.
    label->SetParent(panel.get());
    EXPECT_EQ(clSilver, label->Color());
    label->SetColor(clYellow);
    panel->SetColor(clAqua);
    EXPECT_EQ(clYellow, label->Color()) << "a colour of its own ends ParentColor";
}

// The caption "Hello" measures 35 x 14; the label starts at 50 x 40 with AutoSize off.
TEST(Label, AutoSizeFitsTheSidesItsAlignmentLeavesFree) {
    struct TCase {
        TAlign Align = TAlign::alNone;
        TSize Expected;
    };
    // Top and bottom alignment keep the width of 50 and fit the height, left and right keep the
    // height of 40 and fit the width, and client alignment keeps both.
    const TCase cases[] = {
        {TAlign::alNone, {5 * CharWidth, CharHeight}},
        {TAlign::alTop, {50, CharHeight}},
        {TAlign::alBottom, {50, CharHeight}},
        {TAlign::alLeft, {5 * CharWidth, 40}},
        {TAlign::alRight, {5 * CharWidth, 40}},
        {TAlign::alClient, {50, 40}},
    };
    for (const TCase& c : cases) {
        auto label = CreateUnowned<TLabel>();
        label->SetAutoSize(false);
        label->SetBounds(3, 4, 50, 40);
        label->SetAlign(c.Align);
        label->SetCaption("Hello");
        EXPECT_EQ((TSize{50, 40}), (TSize{label->Width(), label->Height()})) << "AutoSize off keeps the box";
        label->SetAutoSize(true);
        EXPECT_EQ(c.Expected, (TSize{label->Width(), label->Height()})) << "align " << static_cast<int>(c.Align);
        // Fitting changes the size only; the top left corner stays at 3, 4.
        EXPECT_EQ((TPoint{3, 4}), (TPoint{label->Left(), label->Top()}));
    }
}

TEST(Label, CaptionChangesResizeAndRepaintOnlyWhenTheTextChanges) {
    auto label = CreateUnowned<TLabel>();
    label->SetCaption("ab");
    EXPECT_EQ(2 * CharWidth, label->Width());
    // Counted after the first caption, so that only the later setters can raise it.
    const int before = label->RepaintRequests();
    label->SetCaption("ab");
    // Left alignment and opaque painting are already the defaults, so setting them again must not
    // request a repaint.
    label->SetAlignment(TAlignment::taLeftJustify);
    label->SetTransparent(false);
    EXPECT_EQ(before, label->RepaintRequests());
    label->SetCaption("abcd");
    EXPECT_EQ(4 * CharWidth, label->Width());
    EXPECT_GT(label->RepaintRequests(), before);
}

// A description's bounds stand when AutoSize is off; with it on the label fits once loaded,
// whatever the order of its values.
TEST(Label, ReadFromADescriptionFitsOnceLoaded) {
    const TTestClasses classes;
    const auto form = CreateUnowned<TBareForm>();
    // In Fixed, AutoSize = False comes after Width and Height, so fitting during the read could
    // lose the 300 x 50 box before the switch arrives.
    ReadComponentResource(*form, R"(object Form1: TBareForm
  object Fitted: TLabel
    Left = 1
    Top = 2
    Width = 300
    Height = 50
    Caption = 'Status'
    Font.Name = 'Mono'
  end
  object Fixed: TLabel
    Left = 1
    Top = 2
    Width = 300
    Height = 50
    AutoSize = False
    Caption = 'Status'
  end
end
)",
                          "Labels.form");
    const auto* fitted = dynamic_cast<const TLabel*>(form->FindComponent("Fitted"));
    const auto* fixed = dynamic_cast<const TLabel*>(form->FindComponent("Fixed"));
    ASSERT_NE(nullptr, fitted);
    ASSERT_NE(nullptr, fixed);
    // "Status" has six characters, so the 300 x 50 from the description gives way to 42 x 14 at
    // the same corner.
    EXPECT_EQ((TRect{1, 2, 1 + 6 * CharWidth, 2 + CharHeight}), fitted->BoundsRect());
    EXPECT_EQ((TRect{1, 2, 301, 52}), fixed->BoundsRect());
    EXPECT_EQ("Mono", fitted->Font().Name);
}
