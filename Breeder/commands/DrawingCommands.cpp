// The breeding program's drawing mode (D): a stroke with the left button on a worm becomes that
// worm's gene, shown as it is drawn, as one step that undo takes back.
#include <utility>

#include "Breeder/ui/FormBreeder.h"
#include "Breeder/ui/PanelGrid.h"
#include "Rtl/Exceptions.h"
#include "Worms/core/GenePath.h"
#include "Worms/core/WormExceptions.h"

void TFormBreeder::SetDrawing(bool anOn) {
    if (anOn == FDrawing) return;
    CancelStroke();
    FDrawing = anOn;
    ShowAction(FDrawing ? "Drawing mode: a stroke with the left button on a worm draws it (D or Escape leaves the mode)"
                        : "Drawing mode off: the mouse marks, drags and drops worms again");
    UpdateStatus();
}

void TFormBreeder::WatchStrokes() {
    // Bound once per worm, after the locks' binding (the library and the locks leave OnMouseMove
    // free); the worm's index is its Tag. Outside the drawing mode each event does what it did.
    for (int32_t i = 0; i < WormPanel->WormCount(); ++i) {
        TWorm* worm = WormPanel->Worm(i);
        if (worm->OnMouseMove) continue;
        worm->OnMouseDown = [this, worm, press = worm->OnMouseDown](TObject* Sender, TMouseButton aButton, TShiftState aShift,
                                                                   int X, int Y) {
            if (StrokePressed(*worm, aButton, aShift, X, Y)) return;
            if (press) press(Sender, aButton, aShift, X, Y);
        };
        worm->OnMouseMove = [this, worm](TObject*, TShiftState, int X, int Y) { StrokeMoved(*worm, X, Y); };
        worm->OnMouseUp = [this, worm, release = worm->OnMouseUp](TObject* Sender, TMouseButton aButton, TShiftState aShift,
                                                                 int X, int Y) {
            if (StrokeReleased(*worm, aButton, X, Y)) return;
            if (release) release(Sender, aButton, aShift, X, Y);
        };
    }
}

bool TFormBreeder::StrokePressed(TWorm& aWorm, TMouseButton aButton, TShiftState aShift, int X, int Y) {
    // Ctrl with the left button stays the lock gesture; the other buttons do what they do.
    if (!FDrawing || aButton != TMouseButton::mbLeft || aShift.Contains(TShift::ssCtrl)) return false;
    const int32_t index = aWorm.Tag();
    if (FLocks->IsLocked(index)) {
        ShowAction("Drawing: worm " + MarkText(*WormPanel, index) + " is locked and is not drawn over (L or a middle click unlocks it)");
        UpdateStatus();
        return true;
    }
    FStroke = TStroke{index, {{static_cast<double>(X), static_cast<double>(Y)}}, SnapshotOf(*WormPanel)};
    return true;
}

void TFormBreeder::StrokeMoved(TWorm& aWorm, int X, int Y) {
    if (!FStroke || FStroke->Worm != aWorm.Tag()) return;
    const TPointF point{static_cast<double>(X), static_cast<double>(Y)};
    const TPointF& last = FStroke->Points.back();
    if (point.X == last.X && point.Y == last.Y) return;
    FStroke->Points.push_back(point);
    // The stroke so far, shown as the worm it becomes.
    aWorm.CopyFrom(GeneFromPath(FStroke->Points, FSettings.GeneLength).get());
}

bool TFormBreeder::StrokeReleased(TWorm& aWorm, TMouseButton aButton, int X, int Y) {
    if (!FStroke || aButton != TMouseButton::mbLeft) return false;
    if (FStroke->Worm != aWorm.Tag()) {
        CancelStroke();
        return true;
    }
    StrokeMoved(aWorm, X, Y);
    TStroke stroke = std::move(*FStroke);
    FStroke.reset();
    std::unique_ptr<TGene> gene;
    try {
        gene = GeneFromPath(stroke.Points, FSettings.GeneLength);
    } catch (const EWorm&) {
        // A click without a stroke draws nothing.
        RestoreSnapshot(stroke.Before, *WormPanel);
        ShowAction("Drawing: drag across a worm with the left button to draw it (a click draws nothing)");
        UpdateStatus();
        return true;
    }
    // The grid as it was before the stroke began, then the drawn gene: one step.
    RestoreSnapshot(stroke.Before, *WormPanel);
    aWorm.CopyFrom(gene.get());
    aWorm.SetAudible(true);
    const std::string description = "Drew worm " + MarkText(*WormPanel, stroke.Worm) + " (" + std::to_string(gene->Size()) +
                                    " bytes), now the parent";
    RecordStep({std::move(stroke.Before), {}, description}, "Draw");
    ShowAction(description);
    UpdateStatus();
    return true;
}

void TFormBreeder::CancelStroke() {
    if (!FStroke) return;
    TStroke stroke = std::move(*FStroke);
    FStroke.reset();
    RestoreSnapshot(stroke.Before, *WormPanel);
}
