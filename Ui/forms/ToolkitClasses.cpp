/*
 * Describes the toolkit's components for reading and writing form descriptions, with a property
 * table for each class in the hierarchy and a factory for those created by name. A table names its
 * parent and lists the accessors, defaults and storage rules of the properties its class adds or
 * restates. Many defaults are read from a fresh instance built inside the registering function.
 * Registration goes from parents to children, then to the factories, and does nothing while the
 * TComponent table exists. Removal works from the two name arrays, so a new class belongs in them
 * as well as in the registration calls.
 */
#include "Ui/forms/ToolkitClasses.h"

#include "Ui/CheckBox.h"
#include "Ui/Edit.h"
#include "Ui/forms/ClassRegistry.h"
#include "Ui/Form.h"
#include "Ui/GraphicControl.h"
#include "Ui/Label.h"
#include "Ui/ListBox.h"
#include "Ui/Panel.h"
#include "Ui/SpinEdit.h"
#include "Ui/TrackBar.h"
#include "Ui/forms/Published.h"
#include "Ui/forms/PublishedFont.h"
#include "Ui/Timer.h"
#include "Ui/forms/ToolkitIdents.h"

namespace {

// Names the fifteen tables registered below, including the intermediate classes and TForm. A table
// whose name is left out here would stay behind after UnregisterToolkitClasses.
constexpr const char* ToolkitTables[] = {"TComponent", "TControl",     "TGraphicControl", "TWinControl",    "TForm",
                                         "TTimer",     "TCustomPanel", "TPanel",          "TCustomListBox", "TListBox",
                                         "TLabel",     "TTrackBar",    "TSpinEdit",       "TCheckBox",
                                         "TEdit"};
// Names the eight classes that get a factory. The other seven tables, TForm's and TCustomPanel's
// among them, only describe properties and give no way to create an object by name.
constexpr const char* ToolkitClasses[] = {"TTimer",    "TPanel",    "TListBox", "TLabel",
                                          "TTrackBar", "TSpinEdit", "TCheckBox", "TEdit"};

// A storage condition that fits a control of whatever type, since its parameter is generic. A
// property that carries it can still be read from a description but is left out when one is
// written.
constexpr auto Never = [](const auto&) { return false; };

// Registers the four tables at the root of the hierarchy. Later tables get Tag, the bounds, Align
// and Visible by naming one of these as parent, so a change here reaches their classes too.
void RegisterComponentTables() {
    // Tag passes 0 as its default. The bounds in the next table pass none, which is how a Left of
    // 0 still gets stored.
    RegisterPropertyTable(TPublished<TComponent>("TComponent").Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0));

    // Bounds are always stored. The Explicit* bounds are the design-time bounds of an aligned
    // control; they have no effect and are kept only to be written again.
    RegisterPropertyTable(TPublished<TControl>("TControl", "TComponent")
                              .Integer("Left", &TControl::Left, &TControl::SetLeft)
                              .Integer("Top", &TControl::Top, &TControl::SetTop)
                              .Integer("Width", &TControl::Width, &TControl::SetWidth)
                              .Integer("Height", &TControl::Height, &TControl::SetHeight)
                              .KeptInteger("ExplicitLeft")
                              .KeptInteger("ExplicitTop")
                              .KeptInteger("ExplicitWidth")
                              .KeptInteger("ExplicitHeight")
                              .Enum("Align", &TControl::Align, &TControl::SetAlign, AlignIdents(), TAlign::alNone)
                              .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true));
    // Adds no property of its own, but is the parent that TLabel's table names, linking it to
    // TControl.
    RegisterPropertyTable(TPublished<TGraphicControl>("TGraphicControl", "TControl"));
    // Plays the same linking part for the form, the panel, the list box and the other tables that
    // name TWinControl.
    RegisterPropertyTable(TPublished<TWinControl>("TWinControl", "TControl"));
}

// A form stores its position and client size; Width and Height (the same as the client size)
// are read but not written. OldCreateOrder, PixelsPerInch, Font.Charset and the transparent
// colour are kept without effect.
void RegisterFormTable() {
    // A form built without an owner supplies the defaults, so they follow the constructor when it
    // changes. It lives only as long as this function.
    const TForm initial(nullptr);
    // Left, Top, Width, Height and Visible are already in TControl's table and are restated for
    // the form's own rules. Without its own entry, Width would follow the inherited one, which is
    // always stored, and the same size would be written twice, as Width and as ClientWidth.
    // StoredWhen governs the entry directly before it, so each Never must stay right after its
    // property. No ParentFont is listed here, though the Font entries still ask the form for it
    // when deciding whether to be stored.
    RegisterPropertyTable(TPublished<TForm>("TForm", "TWinControl")
                              .Integer("Left", &TForm::Left, &TForm::SetLeft)
                              .Integer("Top", &TForm::Top, &TForm::SetTop)
                              .Integer("Width", &TForm::Width, &TForm::SetWidth)
                              .StoredWhen(Never)
                              .Integer("Height", &TForm::Height, &TForm::SetHeight)
                              .StoredWhen(Never)
                              .Enum("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle, FormBorderStyleIdents(), initial.BorderStyle())
                              .String("Caption", &TForm::Caption, &TForm::SetCaption, initial.Caption())
                              .Integer("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight)
                              .Integer("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth)
                              .Colour("Color", &TForm::Color, &TForm::SetColor, initial.Color())
                              .Apply(PublishFont<TForm>)
                              .Boolean("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview, initial.KeyPreview())
                              .KeptBoolean("OldCreateOrder", false)
                              .Enum("Position", &TForm::Position, &TForm::SetPosition, PositionIdents(), initial.Position())
                              .KeptBoolean("TransparentColor", false)
                              .KeptColour("TransparentColorValue", clBlack)
                              .Boolean("Visible", &TForm::Visible, &TForm::SetVisible, initial.Visible())
                              .Enum("WindowState", &TForm::WindowState, &TForm::SetWindowState, WindowStateIdents(), initial.WindowState())
                              .Event("OnCloseQuery", &TForm::OnCloseQuery)
                              .Event("OnCreate", &TForm::OnCreate)
                              .Event("OnHide", &TForm::OnHide)
                              .Event("OnKeyDown", &TForm::OnKeyDown)
                              .Event("OnResize", &TForm::OnResize)
                              .KeptInteger("PixelsPerInch"));
}

// A timer descends straight from TComponent, so it has Tag but no bounds, Align or Visible. The
// defaults here are literals and must agree with the constructor: if a new timer started at 500
// while the table said 1000, an interval of 1000 would be left out as the default and come back as
// 500. OnTimer goes through a separate getter and setter, where the other events in these tables
// pass a single accessor.
void RegisterTimerTable() {
    RegisterPropertyTable(TPublished<TTimer>("TTimer", "TComponent")
                              .Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
                              .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
                              .Event("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer));
}

// Appends the eight mouse and drag events that the panel, the list box and the label share, and is
// handed to Apply in the middle of their chains. T must have a member for each of the eight, or
// the instantiation does not compile; the check box therefore lists its own events instead of
// relying on this group.
template <class T>
void PublishMouseAndDragEvents(TPublished<T>& aPublished) {
    aPublished.Event("OnClick", &T::OnClick)
        .Event("OnDblClick", &T::OnDblClick)
        .Event("OnDragDrop", &T::OnDragDrop)
        .Event("OnDragOver", &T::OnDragOver)
        .Event("OnEndDrag", &T::OnEndDrag)
        .Event("OnMouseDown", &T::OnMouseDown)
        .Event("OnMouseMove", &T::OnMouseMove)
        .Event("OnMouseUp", &T::OnMouseUp);
}

// The panel's colour is stored unless it comes from the parent; its caption is always stored.
void RegisterPanelTables() {
    // Supplies the defaults for the bevels, border and colours from a newly built panel, while
    // Enabled has a literal true to be kept in step by hand.
    const TPanel initial(nullptr);
    // Receives the panel being stored and captures nothing, so it does not depend on the initial
    // panel, which is gone once this function returns.
    const auto ownColor = [](const TPanel& aPanel) { return !aPanel.ParentColor(); };
    // An empty table that keeps the class chain complete; the panel's properties are published one
    // level down, in TPanel.
    RegisterPropertyTable(TPublished<TCustomPanel>("TCustomPanel", "TWinControl"));
    // Caption passes no default, unlike the label's and the check box's, so an empty caption is
    // written too. The StoredWhen after Color must stay next to it, or the condition would fall on
    // another property.
    RegisterPropertyTable(TPublished<TPanel>("TPanel", "TCustomPanel")
                              .Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, BevelCutIdents(), initial.BevelInner())
                              .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, BevelCutIdents(), initial.BevelOuter())
                              .Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, initial.BevelWidth())
                              .Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, initial.BorderWidth())
                              .Enum("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle, BorderStyleIdents(), initial.BorderStyle())
                              .String("Caption", &TPanel::Caption, &TPanel::SetCaption)
                              .Colour("Color", &TPanel::Color, &TPanel::SetColor, initial.Color())
                              .StoredWhen(ownColor)
                              .Boolean("Enabled", &TPanel::Enabled, &TPanel::SetEnabled, true)
                              .Apply(PublishFont<TPanel>)
                              .Boolean("ParentColor", &TPanel::ParentColor, &TPanel::SetParentColor, initial.ParentColor())
                              .Boolean("ParentFont", &TPanel::ParentFont, &TPanel::SetParentFont, initial.ParentFont())
                              .Apply(PublishMouseAndDragEvents<TPanel>)
                              .Event("OnResize", &TPanel::OnResize));
}

// Builds the list box's tables the same way as the panel's, with an empty table for the custom
// class and the properties in the final one. The three key events are added singly because the
// shared group covers only mouse and drag.
void RegisterListBoxTables() {
    const TListBox initial(nullptr);
    const auto ownColor = [](const TListBox& aListBox) { return !aListBox.ParentColor(); };
    RegisterPropertyTable(TPublished<TCustomListBox>("TCustomListBox", "TWinControl"));
    // PublishFont closes with its own StoredWhen, so a condition added after that Apply would land
    // on Font.Style and not on the whole font. The same holds in the other tables that publish a
    // font.
    RegisterPropertyTable(
        TPublished<TListBox>("TListBox", "TCustomListBox")
            .Enum("BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle, BorderStyleIdents(), initial.BorderStyle())
            .Colour("Color", &TListBox::Color, &TListBox::SetColor, initial.Color())
            .StoredWhen(ownColor)
            .Enum("DragMode", &TListBox::DragMode, &TListBox::SetDragMode, DragModeIdents(), initial.DragMode())
            .Boolean("Enabled", &TListBox::Enabled, &TListBox::SetEnabled, true)
            .Apply(PublishFont<TListBox>)
            .Integer("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight, initial.ItemHeight())
            .Boolean("ParentColor", &TListBox::ParentColor, &TListBox::SetParentColor, initial.ParentColor())
            .Boolean("ParentFont", &TListBox::ParentFont, &TListBox::SetParentFont, initial.ParentFont())
            .Boolean("Sorted", &TListBox::Sorted, &TListBox::SetSorted, false)
            .Apply(PublishMouseAndDragEvents<TListBox>)
            .Event("OnKeyDown", &TListBox::OnKeyDown)
            .Event("OnKeyPress", &TListBox::OnKeyPress)
            .Event("OnKeyUp", &TListBox::OnKeyUp));
}

// The label's colour is stored unless it comes from the parent.
void RegisterLabelTable() {
    // Gives the label's caption a default, so a caption equal to that of a new label need not be
    // written.
    const TLabel initial(nullptr);
    const auto ownColor = [](const TLabel& aLabel) { return !aLabel.ParentColor(); };
    // Descends from TGraphicControl, not TWinControl, and has no Enabled or key events in its
    // table.
    RegisterPropertyTable(TPublished<TLabel>("TLabel", "TGraphicControl")
                              .Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, AlignmentIdents(), initial.Alignment())
                              .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, initial.AutoSize())
                              .String("Caption", &TLabel::Caption, &TLabel::SetCaption, initial.Caption())
                              .Colour("Color", &TLabel::Color, &TLabel::SetColor, initial.Color())
                              .StoredWhen(ownColor)
                              .Apply(PublishFont<TLabel>)
                              .Boolean("ParentColor", &TLabel::ParentColor, &TLabel::SetParentColor, initial.ParentColor())
                              .Boolean("ParentFont", &TLabel::ParentFont, &TLabel::SetParentFont, initial.ParentFont())
                              .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, initial.Transparent())
                              .Apply(PublishMouseAndDragEvents<TLabel>));
}

// The range comes before the position (a position is kept within the range it meets).
void RegisterTrackBarTable() {
    // Provides the starting range, position and step sizes that count as defaults.
    const TTrackBar initial(nullptr);
    // Keep Min and Max ahead of Position. If a bar whose Max is still 10 were given Position 50
    // before Max 100, the position would be held at 10.
    RegisterPropertyTable(TPublished<TTrackBar>("TTrackBar", "TWinControl")
                              .Boolean("Enabled", &TTrackBar::Enabled, &TTrackBar::SetEnabled, true)
                              .Integer("Min", &TTrackBar::Min, &TTrackBar::SetMin, initial.Min())
                              .Integer("Max", &TTrackBar::Max, &TTrackBar::SetMax, initial.Max())
                              .Integer("Position", &TTrackBar::Position, &TTrackBar::SetPosition, initial.Position())
                              .Integer("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize, initial.LineSize())
                              .Integer("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize, initial.PageSize())
                              .Event("OnChange", &TTrackBar::OnChange)
                              .Event("OnKeyDown", &TTrackBar::OnKeyDown));
}

// Publishes the font and ParentFont but no colour, so this table needs no ownColor condition.
void RegisterSpinEditTable() {
    const TSpinEdit initial(nullptr);
    // The limits come ahead of Value, in the same order as the track bar's range and position.
    RegisterPropertyTable(TPublished<TSpinEdit>("TSpinEdit", "TWinControl")
                              .Boolean("Enabled", &TSpinEdit::Enabled, &TSpinEdit::SetEnabled, true)
                              .Apply(PublishFont<TSpinEdit>)
                              .Integer("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue, initial.MinValue())
                              .Integer("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue, initial.MaxValue())
                              .Integer("Value", &TSpinEdit::Value, &TSpinEdit::SetValue, initial.Value())
                              .Integer("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement, initial.Increment())
                              .Boolean("ParentFont", &TSpinEdit::ParentFont, &TSpinEdit::SetParentFont, initial.ParentFont())
                              .Event("OnChange", &TSpinEdit::OnChange)
                              .Event("OnKeyDown", &TSpinEdit::OnKeyDown));
}

// The check box's colour is stored unless it comes from the parent.
void RegisterCheckBoxTable() {
    // Takes the default caption, state and colours from a new check box.
    const TCheckBox initial(nullptr);
    const auto ownColor = [](const TCheckBox& aCheckBox) { return !aCheckBox.ParentColor(); };
    // Color and ParentColor work as a pair: while ParentColor is True the colour is not written,
    // and the control takes it from its parent.
    RegisterPropertyTable(TPublished<TCheckBox>("TCheckBox", "TWinControl")
                              .String("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption, initial.Caption())
                              .Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, initial.Checked())
                              .Colour("Color", &TCheckBox::Color, &TCheckBox::SetColor, initial.Color())
                              .StoredWhen(ownColor)
                              .Boolean("Enabled", &TCheckBox::Enabled, &TCheckBox::SetEnabled, true)
                              .Apply(PublishFont<TCheckBox>)
                              .Boolean("ParentColor", &TCheckBox::ParentColor, &TCheckBox::SetParentColor, initial.ParentColor())
                              .Boolean("ParentFont", &TCheckBox::ParentFont, &TCheckBox::SetParentFont, initial.ParentFont())
                              .Event("OnClick", &TCheckBox::OnClick)
                              .Event("OnKeyDown", &TCheckBox::OnKeyDown));
}

// The edit's limit comes before its text (a text is cut to the limit it meets); its colour is
// stored unless it comes from the parent.
void RegisterEditTable() {
    // Supplies the default limit, text and hint, so changing them in the constructor changes the
    // defaults here as well.
    const TEdit initial(nullptr);
    const auto ownColor = [](const TEdit& anEdit) { return !anEdit.ParentColor(); };
    // If a limit of 5 were still in force when a text of 12 characters arrived, only 5 would
    // remain, and a MaxLength of 20 read afterwards could not restore the rest. Keep MaxLength
    // above Text when adding entries.
    RegisterPropertyTable(TPublished<TEdit>("TEdit", "TWinControl")
                              .Colour("Color", &TEdit::Color, &TEdit::SetColor, initial.Color())
                              .StoredWhen(ownColor)
                              .Boolean("Enabled", &TEdit::Enabled, &TEdit::SetEnabled, true)
                              .Apply(PublishFont<TEdit>)
                              .Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, initial.MaxLength())
                              .Boolean("ParentColor", &TEdit::ParentColor, &TEdit::SetParentColor, initial.ParentColor())
                              .Boolean("ParentFont", &TEdit::ParentFont, &TEdit::SetParentFont, initial.ParentFont())
                              .String("Text", &TEdit::Text, &TEdit::SetText, initial.Text())
                              .String("TextHint", &TEdit::TextHint, &TEdit::SetTextHint, initial.TextHint())
                              .Event("OnChange", &TEdit::OnChange)
                              .Event("OnKeyDown", &TEdit::OnKeyDown)
                              .Event("OnKeyPress", &TEdit::OnKeyPress));
}

}  // namespace

// Fills both registries, and may be called repeatedly because a second call returns at once.
// Parents go in ahead of the tables that name them, and the tables ahead of the factories, so a
// class can be created by name only after its properties are described.
void RegisterToolkitClasses() {
    // TComponent's table is the first one registered, and its presence stands for the whole set.
    if (FindPropertyTable("TComponent")) return;
    RegisterComponentTables();
    RegisterFormTable();
    RegisterTimerTable();
    RegisterPanelTables();
    RegisterListBoxTables();
    RegisterLabelTable();
    RegisterTrackBarTable();
    RegisterSpinEditTable();
    RegisterCheckBoxTable();
    RegisterEditTable();
    // Each name must match the one given to the class's property table and the entry in
    // ToolkitClasses, which is the list removal goes by.
    RegisterClass("TTimer", FactoryOf<TTimer>());
    RegisterClass("TPanel", FactoryOf<TPanel>());
    RegisterClass("TListBox", FactoryOf<TListBox>());
    RegisterClass("TLabel", FactoryOf<TLabel>());
    RegisterClass("TTrackBar", FactoryOf<TTrackBar>());
    RegisterClass("TSpinEdit", FactoryOf<TSpinEdit>());
    RegisterClass("TCheckBox", FactoryOf<TCheckBox>());
    RegisterClass("TEdit", FactoryOf<TEdit>());
}

// Undoes RegisterToolkitClasses. As TComponent's table is removed with the rest, a later
// registration passes the early return and fills everything in again.
void UnregisterToolkitClasses() {
    // Factories go first, so none of these classes can still be created by name while its table is
    // being removed.
    for (const char* name : ToolkitClasses) UnregisterClass(name);
    for (const char* name : ToolkitTables) UnregisterPropertyTable(name);
}
