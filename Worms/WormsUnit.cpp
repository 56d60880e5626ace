/*
 * Starts and stops the library's form streaming support once per process, guarded by two flags.
 * Start-up goes from the toolkit's classes to the worm and then the panel; shut-down removes the
 * panel and the worm but leaves the toolkit registered.
 */
#include "Worms/WormsUnit.h"

#include "Ui/forms/ClassRegistry.h"
#include "Ui/forms/Published.h"
#include "Ui/forms/ToolkitClasses.h"
#include "Ui/forms/ToolkitIdents.h"
#include "Worms/Worm.h"
#include "Worms/WormPanelRegistration.h"
#include "Worms/WormSettingsPublished.h"

namespace {

bool GInitialized = false;
// Separate from GInitialized, which stays true after shut-down and so keeps a later start-up from
// registering again.
bool GFinalized = false;

// The worm's published properties after the control's, in this order. Align is published again
// so that it takes its place first among them. OnWormChanged is bound by code only.
void RegisterWorm() {
    RegisterPropertyTable(TPublished<TWorm>("TWorm", "TGraphicControl")
                              .Enum("Align", &TWorm::Align, &TWorm::SetAlign, AlignIdents(), TAlign::alNone)
                              .Integer("Size", &TWorm::Size, &TWorm::SetSize, TWorm::DefaultSize)
                              .Boolean("Audible", &TWorm::Audible, &TWorm::SetAudible, false)
                              .Boolean("Frozen", &TWorm::Frozen, &TWorm::SetFrozen, false)
                              .Integer("Clearance", &TWorm::Clearance, &TWorm::SetClearance, TWormLook().Clearance)
                              .Apply(PublishWormColoursAndBreeding<TWorm>)
                              .Event("OnAudible", &TWorm::OnAudible)
                              .Event("OnFrozen", &TWorm::OnFrozen));
    RegisterClass("TWorm", FactoryOf<TWorm>());
}

}  // namespace

void InitializeWormsUnit() {
    if (GInitialized) return;
    // Comes first because the two tables below name toolkit classes as their parents.
    RegisterToolkitClasses();
    RegisterWorm();
    RegisterWormPanel();
    // Set last: if a registration throws, the flag stays false and FinalizeWormsUnit does nothing.
    GInitialized = true;
}

void FinalizeWormsUnit() {
    if (!GInitialized || GFinalized) return;
    GFinalized = true;
    UnregisterWormPanel();
    UnregisterClass("TWorm");
    UnregisterPropertyTable("TWorm");
}
