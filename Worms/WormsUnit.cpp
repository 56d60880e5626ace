#include "Worms/WormsUnit.h"

#include "Ui/forms/ClassRegistry.h"
#include "Ui/forms/Published.h"
#include "Ui/forms/ToolkitClasses.h"
#include "Ui/forms/ToolkitIdents.h"
#include "Worms/Worm.h"
#include "Worms/WormPanelRegistration.h"

namespace {

bool GInitialized = false;
bool GFinalized = false;

// The worm's published properties after the control's, in this order. Align is published again
// so that it takes its place first among them. OnWormChanged is bound by code only.
void RegisterWorm() {
    RegisterPropertyTable(TPublished<TWorm>("TWorm", "TGraphicControl")
                              .Enum("Align", &TWorm::Align, &TWorm::SetAlign, AlignIdents(), TAlign::alNone)
                              .Integer("Size", &TWorm::Size, &TWorm::SetSize, 120)
                              .Boolean("Audible", &TWorm::Audible, &TWorm::SetAudible, false)
                              .Boolean("Frozen", &TWorm::Frozen, &TWorm::SetFrozen, false)
                              .Integer("Clearance", &TWorm::Clearance, &TWorm::SetClearance, 10)
                              .Colour("BackColor", &TWorm::BackColor, &TWorm::SetBackColor, clWhite)
                              .Colour("BorderColorNormal", &TWorm::BorderColorNormal, &TWorm::SetBorderColorNormal, clGray)
                              .Colour("BorderColorAudible", &TWorm::BorderColorAudible, &TWorm::SetBorderColorAudible, clYellow)
                              .Colour("BorderColorFrozen", &TWorm::BorderColorFrozen, &TWorm::SetBorderColorFrozen, clBlue)
                              .Colour("BorderColorBoth", &TWorm::BorderColorBoth, &TWorm::SetBorderColorBoth, clLime)
                              .Colour("PenColor", &TWorm::PenColor, &TWorm::SetPenColor, clBlack)
                              .Boolean("Transparent", &TWorm::Transparent, &TWorm::SetTransparent, false)
                              .Integer("CrossOverProbability", &TWorm::CrossOverProbability, &TWorm::SetCrossOverProbability, 33)
                              .Within(0, 100)
                              .Integer("MutationProbability", &TWorm::MutationProbability, &TWorm::SetMutationProbability, 50)
                              .Within(0, 100)
                              .Integer("MutationRange", &TWorm::MutationRange, &TWorm::SetMutationRange, 5)
                              .Integer("MorphPercentage", &TWorm::MorphPercentage, &TWorm::SetMorphPercentage, 20)
                              .Within(0, 100)
                              .Boolean("DrawLines", &TWorm::DrawLines, &TWorm::SetDrawLines, true)
                              .Event("OnAudible", &TWorm::OnAudible)
                              .Event("OnFrozen", &TWorm::OnFrozen));
    RegisterClass("TWorm", FactoryOf<TWorm>());
}

}  // namespace

void InitializeWormsUnit() {
    if (GInitialized) return;
    RegisterToolkitClasses();
    RegisterWorm();
    RegisterWormPanel();
    GInitialized = true;
}

void FinalizeWormsUnit() {
    if (!GInitialized || GFinalized) return;
    GFinalized = true;
    UnregisterWormPanel();
    UnregisterClass("TWorm");
    UnregisterPropertyTable("TWorm");
}
