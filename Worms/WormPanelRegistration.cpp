/*
 * Makes the worm panel known to the form streaming by name, as a table of its published properties
 * and a factory that creates it. The table pairs each property name with a getter and setter of
 * TWormPanel and mostly a default; the kept entries have no member behind them. Colours and
 * breeding values come from the helper that the single worm's table uses too. Registering and
 * unregistering run in opposite orders, so the class is creatable by name only while its table
 * exists.
 */
#include "Worms/WormPanelRegistration.h"

#include "Ui/forms/ClassRegistry.h"
#include "Ui/forms/Published.h"
#include "Ui/forms/ToolkitIdents.h"
#include "Worms/WormPanel.h"
#include "Worms/WormSettingsPublished.h"

// The panel's properties in declaration order; those the toolkit's controls publish already
// (Align, Visible, Width, Height) are declared again to take their place here. Width and Height
// default to 167 while a panel measures at least 2 x 2 more, so both are always stored. Hints
// and tab settings have no effect here and are only kept to be written again.
void RegisterWormPanel() {
    // StoredWhen ties this condition to the entry before it, Color: a panel that follows its
    // parent's colour has none of its own to store.
    const auto ownColor = [](const TWormPanel& aPanel) { return !aPanel.ParentColor(); };
    // The order matters when a description is read back in it. RowCount and ColCount precede
    // Audible and Frozen because those setters ignore an index that names no worm: in a 3 x 3 grid
    // Audible = 7 is valid, but among the 4 default worms it would be dropped. The grid also
    // precedes the look and breeding settings, since worms added later would start with a new
    // worm's defaults. The defaults, apart from Width and Height, have to match what the
    // constructor sets.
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
            .Integer("RowCount", &TWormPanel::RowCount, &TWormPanel::SetRowCount, TWormPanel::DefaultRowCount)
            .Integer("ColCount", &TWormPanel::ColCount, &TWormPanel::SetColCount, TWormPanel::DefaultColCount)
            .Integer("Audible", &TWormPanel::Audible, &TWormPanel::SetAudible, -1)
            .Integer("Frozen", &TWormPanel::Frozen, &TWormPanel::SetFrozen, -1)
            .Integer("Spacing", &TWormPanel::Spacing, &TWormPanel::SetSpacing, TWormPanel::DefaultSpacing)
            .Integer("Clearance", &TWormPanel::Clearance, &TWormPanel::SetClearance, TWormLook().Clearance)
            .Integer("WormWidth", &TWormPanel::WormWidth, &TWormPanel::SetWormWidth, TWorm::DefaultWidth)
            .Integer("WormHeight", &TWormPanel::WormHeight, &TWormPanel::SetWormHeight, TWorm::DefaultHeight)
            .Integer("WormSize", &TWormPanel::WormSize, &TWormPanel::SetWormSize, TWorm::DefaultSize)
            .Apply(PublishWormColoursAndBreeding<TWormPanel>)
            .Event("OnAudible", &TWormPanel::OnAudible)
            .Event("OnFrozen", &TWormPanel::OnFrozen)
            .Event("OnWormChanged", &TWormPanel::OnWormChanged));
    // Follows the table, so a panel created through the factory finds its properties described.
    RegisterClass("TWormPanel", FactoryOf<TWormPanel>());
}

void UnregisterWormPanel() {
    UnregisterClass("TWormPanel");
    UnregisterPropertyTable("TWormPanel");
}
