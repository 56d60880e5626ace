#include "Worms/WormPanelRegistration.h"

#include "Ui/forms/ClassRegistry.h"
#include "Ui/forms/Published.h"
#include "Ui/forms/ToolkitIdents.h"
#include "Worms/WormPanel.h"

// The panel's properties in declaration order; those the toolkit's controls publish already
// (Align, Visible, Width, Height) are declared again to take their place here. Width and Height
// default to 167 while a panel measures at least 2 x 2 more, so both are always stored. Hints
// and tab settings have no effect here and are only kept to be written again.
void RegisterWormPanel() {
    const auto ownColor = [](const TWormPanel& aPanel) { return !aPanel.ParentColor(); };
    RegisterPropertyTable(
        TPublished<TWormPanel>("TWormPanel", "TCustomPanel")
            .Enum("Align", &TWormPanel::Align, &TWormPanel::SetAlign, AlignIdents(), TAlign::alNone)
            .Enum("BorderStyle", &TWormPanel::BorderStyle, &TWormPanel::SetBorderStyle, BorderStyleIdents(), TBorderStyle::bsNone)
            .Integer("BorderWidth", &TWormPanel::BorderWidth, &TWormPanel::SetBorderWidth, 0)
            .Enum("BevelInner", &TWormPanel::BevelInner, &TWormPanel::SetBevelInner, BevelCutIdents(), TBevelCut::bvLowered)
            .Enum("BevelOuter", &TWormPanel::BevelOuter, &TWormPanel::SetBevelOuter, BevelCutIdents(), TBevelCut::bvRaised)
            .Integer("BevelWidth", &TWormPanel::BevelWidth, &TWormPanel::SetBevelWidth, 1)
            .String("Caption", &TWormPanel::Caption, &TWormPanel::SetCaption)
            .Colour("Color", &TWormPanel::Color, &TWormPanel::SetColor, clBtnFace)
            .StoredWhen(ownColor)
            .Boolean("Enabled", &TWormPanel::Enabled, &TWormPanel::SetEnabled, true)
            .Integer("Height", &TWormPanel::Height, &TWormPanel::SetHeight, 167)
            .Boolean("ParentColor", &TWormPanel::ParentColor, &TWormPanel::SetParentColor, false)
            .KeptBoolean("ParentShowHint", true)
            .KeptBoolean("ShowHint")
            .KeptInteger("TabOrder", -1)
            .KeptBoolean("TabStop", false)
            .Boolean("Visible", &TWormPanel::Visible, &TWormPanel::SetVisible, true)
            .Integer("Width", &TWormPanel::Width, &TWormPanel::SetWidth, 167)
            .Integer("RowCount", &TWormPanel::RowCount, &TWormPanel::SetRowCount, 2)
            .Integer("ColCount", &TWormPanel::ColCount, &TWormPanel::SetColCount, 2)
            .Integer("Audible", &TWormPanel::Audible, &TWormPanel::SetAudible, -1)
            .Integer("Frozen", &TWormPanel::Frozen, &TWormPanel::SetFrozen, -1)
            .Integer("Spacing", &TWormPanel::Spacing, &TWormPanel::SetSpacing, 2)
            .Integer("Clearance", &TWormPanel::Clearance, &TWormPanel::SetClearance, 10)
            .Integer("WormWidth", &TWormPanel::WormWidth, &TWormPanel::SetWormWidth, 80)
            .Integer("WormHeight", &TWormPanel::WormHeight, &TWormPanel::SetWormHeight, 80)
            .Integer("WormSize", &TWormPanel::WormSize, &TWormPanel::SetWormSize, 120)
            .Colour("BackColor", &TWormPanel::BackColor, &TWormPanel::SetBackColor, clWhite)
            .Colour("BorderColorNormal", &TWormPanel::BorderColorNormal, &TWormPanel::SetBorderColorNormal, clGray)
            .Colour("BorderColorAudible", &TWormPanel::BorderColorAudible, &TWormPanel::SetBorderColorAudible, clYellow)
            .Colour("BorderColorFrozen", &TWormPanel::BorderColorFrozen, &TWormPanel::SetBorderColorFrozen, clBlue)
            .Colour("BorderColorBoth", &TWormPanel::BorderColorBoth, &TWormPanel::SetBorderColorBoth, clLime)
            .Colour("PenColor", &TWormPanel::PenColor, &TWormPanel::SetPenColor, clBlack)
            .Boolean("Transparent", &TWormPanel::Transparent, &TWormPanel::SetTransparent, false)
            .Integer("CrossOverProbability", &TWormPanel::CrossOverProbability, &TWormPanel::SetCrossOverProbability, 33)
            .Within(0, 100)
            .Integer("MutationProbability", &TWormPanel::MutationProbability, &TWormPanel::SetMutationProbability, 50)
            .Within(0, 100)
            .Integer("MutationRange", &TWormPanel::MutationRange, &TWormPanel::SetMutationRange, 5)
            .Integer("MorphPercentage", &TWormPanel::MorphPercentage, &TWormPanel::SetMorphPercentage, 20)
            .Within(0, 100)
            .Boolean("DrawLines", &TWormPanel::DrawLines, &TWormPanel::SetDrawLines, true)
            .Event("OnAudible", &TWormPanel::OnAudible)
            .Event("OnFrozen", &TWormPanel::OnFrozen)
            .Event("OnWormChanged", &TWormPanel::OnWormChanged));
    RegisterClass("TWormPanel", FactoryOf<TWormPanel>());
}

void UnregisterWormPanel() {
    UnregisterClass("TWormPanel");
    UnregisterPropertyTable("TWormPanel");
}
