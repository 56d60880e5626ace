// The breeding program's steps made by dragging with the mouse: worms dropped on worms, stored
// genes dropped on worms, worms dragged out of the window.
#include "Breeder/commands/DropCommands.h"

#include <string>
#include <utility>

#include "Breeder/commands/BreederContext.h"
#include "Breeder/commands/BreedingCommands.h"
#include "Breeder/commands/ClipboardCommands.h"
#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/GridLocks.h"
#include "Breeder/ui/PanelGrid.h"
#include "Ui/DragManager.h"
#include "Worms/GeneBox.h"
#include "Worms/WormPanel.h"

bool DragUnderWay() {
    const TDragManager* manager = TDragManager::Active();
    return manager != nullptr && (manager->Dragging() || manager->DragPending());
}

bool TDropCommands::OnGridOrList(const TObject* aControl) const {
    if (aControl == &F.Genes()) return true;
    const auto* worm = dynamic_cast<const TWorm*>(aControl);
    return worm != nullptr && worm->Parent() == &F.Panel();
}

bool TDropCommands::Pressed(TObject* aControl) {
    if (!OnGridOrList(aControl)) return false;
    FBeforePress = SnapshotOf(F.Panel());
    return true;
}

void TDropCommands::DragEnded(TObject* aSource) {
    // A worm dropped on a worm has made its step already (WormDropped).
    if (!FBeforePress || !OnGridOrList(aSource)) return;
    TGridSnapshot before = std::move(*FBeforePress);
    FBeforePress.reset();
    // Only a stored gene dropped on a worm changes the grid here (a worm dropped on the list is
    // stored, a list step of its own).
    if (dynamic_cast<TGeneBox*>(aSource) == nullptr) return;
    TWormPanel& panel = F.Panel();
    const std::string parent = MarkText(panel, panel.Audible());
    // The library's drop knows no locks: a locked worm gets its gene back.
    const int32_t spared = RestoreLocked(panel, F.Locks().Locked(), before);
    const std::string spares = spared > 0 ? " (" + Plural(spared, "locked worm") + " kept)" : "";
    if (!KeepIfChanged(F, std::move(before), "Gave worm " + parent + " a stored gene" + spares) && spared > 0)
        F.ShowAction("Worm " + parent + " is locked: unlock it (L or a middle click) to change it");
    F.UpdateStatus();
}

void TDropCommands::WatchDrops() {
    TWormPanel& panel = F.Panel();
    for (int32_t i = 0; i < panel.WormCount(); ++i) {
        TWorm* worm = panel.Worm(i);
        worm->OnDragDrop = [this, worm, &panel](TObject*, TObject* Source, int, int) {
            auto* dragged = dynamic_cast<TWorm*>(Source);
            if (dragged != nullptr && dragged != worm && dragged->Parent() == &panel) {
                WormDropped(*dragged, *worm);
            } else if (const auto* box = dynamic_cast<const TGeneBox*>(Source)) {
                // As a worm of the library takes a stored gene: it becomes the parent and gets the gene.
                worm->SetAudible(true);
                worm->CopyFrom(box->DraggedGene());
            }
        };
        worm->OnDragOut = [this, worm](TObject*) -> std::optional<TTransfer> { return FClipboard.TransferOf(*worm); };
    }
}

void TDropCommands::WormDropped(TWorm& aDragged, TWorm& aTarget) {
    // The step is measured from the drag's press (the marks as they were then); the drag's end has
    // nothing left to do.
    TGridSnapshot before = FBeforePress ? std::move(*FBeforePress) : SnapshotOf(F.Panel());
    FBeforePress.reset();
    FBreeding.MateDropped(std::move(before), aDragged, aTarget);
    F.UpdateStatus();
}
