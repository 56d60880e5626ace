#include "Worms/GeneBoxRegistration.h"

#include <cstdint>

#include "Ui/forms/ClassRegistry.h"
#include "Ui/forms/Published.h"
#include "Ui/forms/PublishedFont.h"
#include "Ui/forms/ToolkitClasses.h"
#include "Ui/forms/ToolkitIdents.h"
#include "Worms/GeneBox.h"

namespace {

// The cursors the toolkit names.
const TIdentTable& CursorIdents() {
    static const TIdentTable idents = {{crDefault, "crDefault"},     {crNone, "crNone"},     {crArrow, "crArrow"},
                                       {crCross, "crCross"},         {crIBeam, "crIBeam"},   {crHourGlass, "crHourGlass"},
                                       {crDrag, "crDrag"},           {crNoDrop, "crNoDrop"}, {crHandPoint, "crHandPoint"}};
    return idents;
}

// The words of settings the toolkit does not act on, kept only to be written again.
const TIdentTable& AnchorIdents() {
    static const TIdentTable idents = {{0, "akLeft"}, {1, "akTop"}, {2, "akRight"}, {3, "akBottom"}};
    return idents;
}
constexpr uint64_t kAnchorsLeftTop = 0b11;

const TIdentTable& BiDiModeIdents() {
    static const TIdentTable idents = {
        {0, "bdLeftToRight"}, {1, "bdRightToLeft"}, {2, "bdRightToLeftNoAlign"}, {3, "bdRightToLeftReadingOnly"}};
    return idents;
}

const TIdentTable& DragKindIdents() {
    static const TIdentTable idents = {{0, "dkDrag"}, {1, "dkDock"}};
    return idents;
}
constexpr int kDragKindDrag = 0;

const TIdentTable& ImeModeIdents() {
    static const TIdentTable idents = {{0, "imDisable"},  {1, "imClose"}, {2, "imOpen"},    {3, "imDontCare"},
                                       {4, "imSAlpha"},   {5, "imAlpha"}, {6, "imHira"},    {7, "imSKata"},
                                       {8, "imKata"},     {9, "imChinese"}, {10, "imSHanguel"}, {11, "imHanguel"}};
    return idents;
}
constexpr int kImeModeDontCare = 3;

const TIdentTable& ListBoxStyleIdents() {
    static const TIdentTable idents = {
        {0, "lbStandard"}, {1, "lbOwnerDrawFixed"}, {2, "lbOwnerDrawVariable"}, {3, "lbVirtual"}, {4, "lbVirtualOwnerDraw"}};
    return idents;
}
constexpr int kStyleStandard = 0;

}  // namespace

// The box's properties in declaration order, after those of the toolkit's controls (Tag, the
// bounds); Align and Visible are declared again to take their place here. Cursor, Hint and
// TabStop come from the box's ancestors. Only Align, BorderStyle, Color, Cursor, DragCursor,
// Enabled, Font, ItemHeight, ParentColor, ParentFont, Sorted and Visible act on the box; the
// others are kept only to be written again. Items is not published, and neither are the mouse
// and drag events the box uses itself.
void RegisterGeneBox() {
    if (FindPropertyTable("TGeneBox") != nullptr) return;
    RegisterToolkitClasses();
    const auto ownColor = [](const TGeneBox& aBox) { return !aBox.ParentColor(); };
    RegisterPropertyTable(
        TPublished<TGeneBox>("TGeneBox", "TCustomListBox")
            .Enum("Cursor", &TGeneBox::Cursor, &TGeneBox::SetCursor, CursorIdents(), crDefault)
            .KeptString("Hint", "")
            .KeptBoolean("TabStop", true)
            .Enum("Align", &TGeneBox::Align, &TGeneBox::SetAlign, AlignIdents(), TAlign::alNone)
            .KeptSet("Anchors", AnchorIdents(), kAnchorsLeftTop)
            .KeptEnum<int>("BiDiMode", BiDiModeIdents())
            .Enum("BorderStyle", &TGeneBox::BorderStyle, &TGeneBox::SetBorderStyle, BorderStyleIdents(), TBorderStyle::bsSingle)
            .Colour("Color", &TGeneBox::Color, &TGeneBox::SetColor, clWindow)
            .StoredWhen(ownColor)
            .KeptInteger("Columns", 0)
            .KeptInteger("Constraints.MaxHeight", 0)
            .KeptInteger("Constraints.MaxWidth", 0)
            .KeptInteger("Constraints.MinHeight", 0)
            .KeptInteger("Constraints.MinWidth", 0)
            .KeptBoolean("Ctl3D")
            .Enum("DragCursor", &TGeneBox::DragCursor, &TGeneBox::SetDragCursor, CursorIdents(), crDrag)
            .KeptEnum<int>("DragKind", DragKindIdents(), kDragKindDrag)
            .Boolean("Enabled", &TGeneBox::Enabled, &TGeneBox::SetEnabled, true)
            .KeptBoolean("ExtendedSelect", true)
            .Apply(PublishFont<TGeneBox>)
            .KeptEnum<int>("ImeMode", ImeModeIdents(), kImeModeDontCare)
            .KeptString("ImeName", "")
            .KeptBoolean("IntegralHeight", false)
            .Integer("ItemHeight", &TGeneBox::ItemHeight, &TGeneBox::SetItemHeight, 16)
            .KeptBoolean("ParentBiDiMode", true)
            .Boolean("ParentColor", &TGeneBox::ParentColor, &TGeneBox::SetParentColor, false)
            .KeptBoolean("ParentCtl3D", true)
            .Boolean("ParentFont", &TGeneBox::ParentFont, &TGeneBox::SetParentFont, true)
            .KeptBoolean("ParentShowHint", true)
            .KeptBoolean("ShowHint")
            .Boolean("Sorted", &TGeneBox::Sorted, &TGeneBox::SetSorted, false)
            .KeptEnum<int>("Style", ListBoxStyleIdents(), kStyleStandard)
            .KeptInteger("TabOrder", -1)
            .KeptInteger("TabWidth", 0)
            .Boolean("Visible", &TGeneBox::Visible, &TGeneBox::SetVisible, true)
            .Event("OnGetGeneName", &TGeneBox::OnGetGeneName)
            .Event("OnClick", &TGeneBox::OnClick)
            .Event("OnDblClick", &TGeneBox::OnDblClick)
            .Event("OnKeyDown", &TGeneBox::OnKeyDown)
            .Event("OnKeyPress", &TGeneBox::OnKeyPress)
            .Event("OnKeyUp", &TGeneBox::OnKeyUp));
    RegisterClass("TGeneBox", FactoryOf<TGeneBox>());
}

void UnregisterGeneBox() {
    UnregisterClass("TGeneBox");
    UnregisterPropertyTable("TGeneBox");
}
