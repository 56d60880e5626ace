/*
 * Checks that the writer turns a tree of components into text which the reader turns back into the
 * same tree. The tests build a form in code or read one from text, write it, and compare the whole
 * result or search it for a line; several then read the output into a second form and ask its
 * getters. The registrations made by the fixture must exist before a form is read or written.
 * Separate tests cover nesting, event handlers, strings, colours, font heights and the refusal of
 * an unregistered class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FormTestClasses.h"
#include "Ui/CheckBox.h"
#include "Ui/Edit.h"
#include "Ui/forms/FormReader.h"
#include "Ui/forms/FormWriter.h"
#include "Ui/Label.h"
#include "Ui/ListBox.h"
#include "Ui/forms/NamedHandler.h"
#include "Ui/Panel.h"
#include "Ui/SpinEdit.h"
#include "Ui/TrackBar.h"

namespace {

class FormWriter : public ::testing::Test {
protected:
    // Reads aText into a new form of class T and writes that form again.
    template <class T = TBareForm>
    std::string RoundTrip(const std::string& aText) {
        auto form = CreateUnowned<T>();
        ReadComponentResource(*form, aText, "Test.form");
        return WriteComponent(*form);
    }

    // GoogleTest makes a new fixture for each test, so each one registers the classes anew and
    // starts with an empty probe log.
    TTestClasses FClasses;
};

TEST_F(FormWriter, NewComponentsStoreOnlyWhatIsAlwaysStored) {
    auto form = CreateUnowned<TBareForm>();
    form->SetName("Form1");
    auto* panel = Create<TPanel>(form.get());
    panel->SetName("Panel1");
    panel->SetParent(form.get());
    auto* listBox = Create<TListBox>(form.get());
    listBox->SetName("ListBox1");
    listBox->SetParent(panel);
    auto* label = Create<TLabel>(form.get());
    label->SetName("Label1");
    label->SetParent(form.get());
    Create<TTimer>(form.get())->SetName("Timer1");
    auto* probe = Create<TProbe>(form.get());
    probe->SetParent(form.get());
    auto* trackBar = Create<TTrackBar>(form.get());
    trackBar->SetName("TrackBar1");
    trackBar->SetParent(form.get());
    auto* spinEdit = Create<TSpinEdit>(form.get());
    spinEdit->SetName("SpinEdit1");
    spinEdit->SetParent(form.get());
    auto* checkBox = Create<TCheckBox>(form.get());
    checkBox->SetName("CheckBox1");
    checkBox->SetParent(form.get());
    auto* edit = Create<TEdit>(form.get());
    edit->SetName("Edit1");
    edit->SetParent(form.get());

    // The probe was given no name, so its block opens with the class alone and no colon. Bounds,
    // the form's client size, the panel's Caption and the probe's Label appear although nothing
    // changed them; a timer has none of these, which leaves its block empty.
    const std::string expected = R"(object Form1: TBareForm
  Left = 0
  Top = 0
  ClientHeight = 480
  ClientWidth = 640
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 185
    Height = 41
    Caption = ''
    object ListBox1: TListBox
      Left = 0
      Top = 0
      Width = 121
      Height = 97
    end
  end
  object Label1: TLabel
    Left = 0
    Top = 0
    Width = 0
    Height = 14
  end
  object Timer1: TTimer
  end
  object TProbe
    Left = 0
    Top = 0
    Width = 0
    Height = 0
    Label = 'probe'
  end
  object TrackBar1: TTrackBar
    Left = 0
    Top = 0
    Width = 150
    Height = 25
  end
  object SpinEdit1: TSpinEdit
    Left = 0
    Top = 0
    Width = 121
    Height = 24
  end
  object CheckBox1: TCheckBox
    Left = 0
    Top = 0
    Width = 97
    Height = 17
  end
  object Edit1: TEdit
    Left = 0
    Top = 0
    Width = 121
    Height = 24
  end
end
)";
    EXPECT_EQ(expected, WriteComponent(*form));
    // Reading must not make a default look changed: a line gained on the second pass would fail
    // here.
    EXPECT_EQ(expected, RoundTrip(expected));
}

// Every property of every toolkit class with a value other than its default, in the order the
// writer stores them: reading and writing it again must give the same text. Aligned controls
// carry the bounds their alignment gives them (the panel's 1-pixel frame, 3-pixel bevels and
// 2-pixel border put the list box 8 pixels in).
TEST_F(FormWriter, EveryToolkitPropertyRoundTrips) {
    // The bounds depend on each other. Each side of Panel1 takes 3 + 3 + 2 = 8 pixels within a
    // 1-pixel frame, so an aligned child is 300 - 2 * 9 = 282 wide, and the bottom list box starts
    // at 804 - 2 - 8 - 50 = 744. Panel1 is hidden and takes no room from its siblings, which
    // leaves the alClient probe the whole 794 by 804. Some probe values sit at limits: Count is
    // the largest int32_t, Percent the top of its range.
    const std::string text = R"(object Form1: TBareForm
  Tag = -7
  ExplicitLeft = 1
  ExplicitTop = 2
  ExplicitWidth = 3
  ExplicitHeight = 4
  Align = alTop
  Left = 2
  Top = 107
  BorderStyle = bsNone
  Caption = 'Form''s'#10'caption'
  ClientHeight = 804
  ClientWidth = 794
  Color = clSilver
  Font.Charset = 0
  Font.Color = clRed
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = [fsBold, fsStrikeOut]
  KeyPreview = True
  OldCreateOrder = True
  Position = poDefault
  TransparentColor = True
  TransparentColorValue = clSilver
  WindowState = wsMaximized
  OnCreate = FormCreate
  OnKeyDown = KeyPressed
  OnResize = Ping
  PixelsPerInch = 96
  object Panel1: TPanel
    Tag = 1
    Left = 0
    Top = 0
    Width = 300
    Height = 804
    Align = alLeft
    Visible = False
    BevelInner = bvLowered
    BevelOuter = bvSpace
    BevelWidth = 3
    BorderWidth = 2
    BorderStyle = bsSingle
    Caption = 'Panel'
    Color = 12345
    Enabled = False
    Font.Charset = 2
    Font.Color = -16777186
    Font.Height = -14
    Font.Name = 'Mono'
    Font.Style = [fsItalic]
    ParentFont = False
    OnClick = Ping
    OnDblClick = Ping
    OnMouseDown = PanelMouseDown
    OnResize = Ping
    object ListBox1: TListBox
      Left = 8
      Top = 744
      Width = 282
      Height = 50
      Align = alBottom
      BorderStyle = bsNone
      DragMode = dmAutomatic
      Enabled = False
      ItemHeight = 20
      ParentColor = True
      Sorted = True
      OnClick = Ping
      OnKeyDown = KeyPressed
    end
    object Label1: TLabel
      Left = 8
      Top = 8
      Width = 282
      Height = 20
      Align = alTop
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'Status'
      Color = clAqua
      Font.Charset = 3
      Font.Color = clBlue
      Font.Height = -16
      Font.Name = 'Serif'
      Font.Style = [fsUnderline]
      ParentColor = False
      ParentFont = False
      Transparent = True
      OnClick = Ping
    end
    object TrackBar1: TTrackBar
      Left = 8
      Top = 30
      Width = 200
      Height = 25
      Enabled = False
      Min = -5
      Max = 300
      Position = 250
      LineSize = 5
      PageSize = 50
      OnChange = Ping
      OnKeyDown = KeyPressed
    end
    object SpinEdit1: TSpinEdit
      Left = 8
      Top = 60
      Width = 80
      Height = 24
      Enabled = False
      Font.Charset = 0
      Font.Color = clGreen
      Font.Height = -16
      Font.Name = 'Serif'
      Font.Style = [fsBold]
      MinValue = 10
      MaxValue = 2000
      Value = 120
      Increment = 10
      ParentFont = False
      OnChange = Ping
      OnKeyDown = KeyPressed
    end
    object CheckBox1: TCheckBox
      Left = 8
      Top = 90
      Width = 120
      Height = 17
      Caption = 'Short way'
      Checked = True
      Color = clAqua
      Enabled = False
      ParentColor = False
      OnClick = Ping
      OnKeyDown = KeyPressed
    end
    object Edit1: TEdit
      Left = 8
      Top = 110
      Width = 120
      Height = 24
      Color = clYellow
      Enabled = False
      Font.Charset = 0
      Font.Color = clRed
      Font.Height = -16
      Font.Name = 'Serif'
      Font.Style = [fsItalic]
      MaxLength = 4
      ParentFont = False
      Text = 'gene'
      TextHint = 'Filter'
      OnChange = Ping
      OnKeyDown = KeyPressed
    end
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 0
    OnTimer = Ping
  end
  object Probe1: TProbe
    Left = 0
    Top = 0
    Width = 794
    Height = 804
    ExplicitWidth = 794
    ExplicitHeight = 804
    Align = alClient
    Count = 2147483647
    Level = 0
    Percent = 100
    Flag = True
    Shade = clNone
    Mode = pmAuto
    Options = [oSecond, oThird]
    Text = ' '
    Label = ''
    Note = 'kept'
    OnPing = Ping
    OnKeyDown = KeyPressed
  end
end
)";
    auto form = CreateUnowned<TBareForm>();
    ReadComponentResource(*form, text, "Test.form");
    EXPECT_EQ(text, WriteComponent(*form));

    auto again = CreateUnowned<TBareForm>();
    ReadComponentResource(*again, WriteComponent(*form), "Again.form");
    EXPECT_EQ(text, WriteComponent(*again));

    // A few values read back through the toolkit's own getters.
    const auto* panel = dynamic_cast<const TPanel*>(again->FindComponent("Panel1"));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(TBevelCut::bvSpace, panel->BevelOuter());
    // 14 * 72 / 96 = 10.5 points, rounded to 11. The form's -11 below gives 8.25, rounded to 8.
    EXPECT_EQ(11, panel->Font().Size) << "-14 pixels at 96 per inch";
    EXPECT_FALSE(panel->Visible());
    const auto* listBox = dynamic_cast<const TListBox*>(again->FindComponent("ListBox1"));
    ASSERT_NE(nullptr, listBox);
    // Nothing in the list box's block gives a colour; 12345 comes from its parent.
    EXPECT_EQ(panel->Color(), listBox->Color()) << "ParentColor takes the panel's colour";
    EXPECT_EQ(TDragMode::dmAutomatic, listBox->DragMode());
    const auto* label = dynamic_cast<const TLabel*>(again->FindComponent("Label1"));
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(TAlignment::taRightJustify, label->Alignment());
    EXPECT_EQ(clBlue, label->Font().Color);
    EXPECT_EQ("Tahoma", again->Font().Name);
    EXPECT_EQ(8, again->Font().Size);
    const auto* trackBar = dynamic_cast<const TTrackBar*>(again->FindComponent("TrackBar1"));
    ASSERT_NE(nullptr, trackBar);
    EXPECT_EQ(250, trackBar->Position()) << "the range is read before the position";
    const auto* spinEdit = dynamic_cast<const TSpinEdit*>(again->FindComponent("SpinEdit1"));
    ASSERT_NE(nullptr, spinEdit);
    EXPECT_EQ(120, spinEdit->Value());
    const auto* checkBox = dynamic_cast<const TCheckBox*>(again->FindComponent("CheckBox1"));
    ASSERT_NE(nullptr, checkBox);
    EXPECT_TRUE(checkBox->Checked());
    const auto* edit = dynamic_cast<const TEdit*>(again->FindComponent("Edit1"));
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ("gene", edit->Text());
    EXPECT_EQ(4, edit->MaxLength());
}

TEST_F(FormWriter, ComponentsNestInTheirParentsBlockAndOnlyTheRootsOwnComponentsAreWritten) {
    auto form = CreateUnowned<TBareForm>();
    form->SetName("Form1");
    auto* outer = Create<TPanel>(form.get());
    outer->SetName("Outer");
    auto* inner = Create<TPanel>(form.get());
    inner->SetName("Inner");
    auto* owned = Create<TProbe>(inner);  // owned by the panel, not the form: not written
    owned->SetName("PanelsOwn");
    owned->SetParent(inner);
    auto* probe = Create<TProbe>(form.get());
    probe->SetName("Probe1");
    inner->SetParent(outer);
    outer->SetParent(form.get());
    probe->SetParent(inner);
    auto* orphan = Create<TProbe>(form.get());  // no parent: written in the root's block
    orphan->SetName("Orphan");
    const auto strayParent = CreateUnowned<TPanel>();  // a parent the form does not own
    auto* stray = Create<TProbe>(form.get());
    stray->SetName("Stray");
    stray->SetParent(strayParent.get());

    std::string names;
    const std::string text = WriteComponent(*form);
    // Each "object " marks the start of a block. The name runs from 7 characters on to the colon,
    // so every component written here needs a name. The depth is the distance from the line break
    // before: two spaces after a break at k put the word at k + 3, and k + 3 - k - 1 = 2. For the
    // first line rfind gives npos, the largest size_t, and 0 - npos - 1 wraps round to 0.
    for (size_t at = text.find("object "); at != std::string::npos; at = text.find("object ", at + 1)) {
        names += text.substr(at + 7, text.find(':', at) - at - 7) + "@" + std::to_string(at - text.rfind('\n', at) - 1) + " ";
    }
    // PanelsOwn is absent although its parent is written: the owner decides whether a component is
    // written, the parent only where. Stray's parent is not in the text, so it falls back to the
    // root's block like Orphan.
    EXPECT_EQ("Form1@0 Outer@2 Inner@4 Probe1@6 Orphan@2 Stray@2 ", names) << text;
    // strayParent was declared after form and is destroyed first; the form still owns the stray,
    // which must let go of that parent beforehand.
    stray->SetParent(nullptr);
}

TEST_F(FormWriter, OnlyHandlersBoundByNameAreStored) {
    auto form = CreateUnowned<TBareForm>();
    auto* probe = Create<TProbe>(form.get());
    // A bare lambda has no name that a description could hold, so the writer leaves the event out.
    probe->OnPing = [](TObject*) {};
    probe->OnKeyDown = TNamedHandler<void(TObject*, uint16_t&, TShiftState)>("KeyPressed", [](TObject*, uint16_t&, TShiftState) {});
    const std::string text = WriteComponent(*form);
    EXPECT_EQ(std::string::npos, text.find("OnPing")) << text;
    EXPECT_NE(std::string::npos, text.find("    OnKeyDown = KeyPressed\n")) << text;
}

TEST_F(FormWriter, StringsAndColoursAreWrittenSoTheyReadBack) {
    struct TCase {
        std::string Text;
        const char* Written;
    };
    // A quote is doubled inside the quotes, and a control character stands outside them as # and
    // its code. Two quotes alone thus become 2 * 2 + 2 = 6. The length 6 is needed for the text
    // with a zero byte, because a plain literal would end there. The UTF-8 bytes of an accented
    // letter stay as they are. An empty text would give no line to find, since it is the default.
    const TCase strings[] = {
        {"plain", "'plain'"},
        {"it's", "'it''s'"},
        {"''", "''''''"},
        {"two\r\nlines", "'two'#13#10'lines'"},
        {"\ttab", "#9'tab'"},
        {"end\x7f", "'end'#127"},
        {std::string("nul\0in", 6), "'nul'#0'in'"},
        {"\xc3\xa9t\xc3\xa9", "'\xc3\xa9t\xc3\xa9'"},
    };
    for (const TCase& c : strings) {
        auto form = CreateUnowned<TBareForm>();
        Create<TProbe>(form.get())->SetText(c.Text);
        const std::string text = WriteComponent(*form);
        // Four spaces: the probe has no parent and stands in the form's block, one level down. The
        // line break in the pattern makes the match cover the whole value.
        EXPECT_NE(std::string::npos, text.find("    Text = " + std::string(c.Written) + "\n")) << text;
        auto again = CreateUnowned<TBareForm>();
        ReadComponentResource(*again, text, "Test.form");
        EXPECT_EQ(c.Text, dynamic_cast<TProbe&>(*again->Components(0)).Text()) << c.Written;
    }

    struct TColourCase {
        TColor Colour;
        const char* Written;
    };
    // A colour without a name is written as a signed decimal: 0x123456 as 1193046, system colour
    // 30 as -16777216 + 30 = -16777186. clWhite would not work here, since it is Shade's default
    // and would not be written.
    const TColourCase colours[] = {
        {clBlack, "clBlack"},         {clSilver, "clSilver"},   {clBtnFace, "clBtnFace"},      {clInfoBk, "clInfoBk"},
        {clNone, "clNone"},           {clDefault, "clDefault"}, {0x123456, "1193046"},         {SystemColor(30), "-16777186"},
        {INT32_MIN, "-2147483648"},
    };
    for (const TColourCase& c : colours) {
        auto form = CreateUnowned<TBareForm>();
        Create<TProbe>(form.get())->SetShade(c.Colour);
        const std::string text = WriteComponent(*form);
        EXPECT_NE(std::string::npos, text.find("    Shade = " + std::string(c.Written) + "\n")) << text;
        auto again = CreateUnowned<TBareForm>();
        ReadComponentResource(*again, text, "Test.form");
        EXPECT_EQ(c.Colour, dynamic_cast<TProbe&>(*again->Components(0)).Shade()) << c.Written;
    }
}

TEST_F(FormWriter, FontHeightsKeepTheWrittenPixelHeight) {
    // -12 is the default font's height and is not stored.
    for (const int height : {-11, -13, -14, -15, -16, -20, -1, 0, 13, 16}) {
        const std::string text = "object Form1: TBareForm\n  Left = 0\n  Top = 0\n  ClientHeight = 480\n  ClientWidth = 640\n"
                                  "  Font.Height = " + std::to_string(height) + "\nend\n";
        EXPECT_EQ(text, RoundTrip(text)) << height;
    }
    auto form = CreateUnowned<TBareForm>();
    TFont font = form->Font();
    font.Size = 12;
    form->SetFont(font);
    // 12 points at 96 per inch are 12 * 96 / 72 = 16 pixels, written as a negative height.
    EXPECT_NE(std::string::npos, WriteComponent(*form).find("  Font.Height = -16\n")) << "a size set in code";
}

TEST_F(FormWriter, AComponentThatCouldNotBeReadBackIsRefused) {
    // Derives from a registered class, which is not enough: the writer looks for the class of the
    // object itself.
    struct TUnregisteredProbe : TProbe {
        using TProbe::TProbe;
    };
    auto form = CreateUnowned<TBareForm>();
    Create<TUnregisteredProbe>(form.get())->SetName("Odd");
    // A try block rather than EXPECT_THROW, because the message is checked too: it must name both
    // the class and the component.
    try {
        WriteComponent(*form);
        FAIL() << "written";
    } catch (const EPropertyError& error) {
        EXPECT_STREQ("class TUnregisteredProbe is not registered, so a description holding Odd could not be read", error.what());
    }
}

}  // namespace
