// The breeding program's drawing mode (D): a stroke with the left button on a worm becomes that
// worm's gene, shown as it is drawn, as one step that undo takes back.
#include "Breeder/commands/DrawingCommands.h"

#include <memory>
#include <string>
#include <utility>

#include "Breeder/commands/BreederContext.h"
#include "Breeder/commands/CommandHandlers.h"
#include "Breeder/model/BreederSettings.h"
#include "Breeder/ui/GridLocks.h"
#include "Breeder/ui/PanelGrid.h"
#include "Rtl/Exceptions.h"
#include "Ui/Action.h"
#include "Worms/WormPanel.h"
#include "Worms/core/GenePath.h"
#include "Worms/core/WormExceptions.h"

void TDrawingCommands::Bind(TCommandHandlers& aHandlers) {
    aHandlers.Bind(TBreederCommand::Draw, [this] { SetDrawing(!FOn); }, [this](TAction& anAction) { anAction.SetChecked(FOn); });
}

void TDrawingCommands::SetDrawing(bool anOn) {
    if (anOn == FOn) return;
    CancelStroke();
    FOn = anOn;
    F.ShowAction(FOn ? "Drawing mode: a stroke with the left button on a worm draws it (D or Escape leaves the mode)"
                        : "Drawing mode off: the mouse marks, drags and drops worms again");
    F.UpdateStatus();
}

void TDrawingCommands::WatchStrokes() {
    // Bound once per worm, after the locks' binding (the library and the locks leave OnMouseMove
    // free); the worm's index is its Tag. Outside the drawing mode each event does what it did.
    for (int32_t i = 0; i < F.Panel().WormCount(); ++i) {
        TWorm* worm = F.Panel().Worm(i);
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

bool TDrawingCommands::StrokePressed(TWorm& aWorm, TMouseButton aButton, TShiftState aShift, int X, int Y) {
    // Ctrl with the left button stays the lock gesture; the other buttons do what they do.
    if (!FOn || aButton != TMouseButton::mbLeft || aShift.Contains(TShift::ssCtrl)) return false;
    const int32_t index = aWorm.Tag();
    if (F.Locks().IsLocked(index)) {
        F.ShowAction("Drawing: worm " + MarkText(F.Panel(), index) + " is locked and is not drawn over (L or a middle click unlocks it)");
        F.UpdateStatus();
        return true;
    }
    FStroke = TStroke{index, {{static_cast<double>(X), static_cast<double>(Y)}}, SnapshotOf(F.Panel())};
    return true;
}

void TDrawingCommands::StrokeMoved(TWorm& aWorm, int X, int Y) {
    if (!FStroke || FStroke->Worm != aWorm.Tag()) return;
    const TPointF point{static_cast<double>(X), static_cast<double>(Y)};
    const TPointF& last = FStroke->Points.back();
    if (point.X == last.X && point.Y == last.Y) return;
    FStroke->Points.push_back(point);
    // The stroke so far, shown as the worm it becomes.
    aWorm.CopyFrom(GeneFromPath(FStroke->Points, F.Settings().GeneLength).get());
}

bool TDrawingCommands::StrokeReleased(TWorm& aWorm, TMouseButton aButton, int X, int Y) {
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
        gene = GeneFromPath(stroke.Points, F.Settings().GeneLength);
    } catch (const EWorm&) {
        // A click without a stroke draws nothing.
        RestoreSnapshot(stroke.Before, F.Panel());
        F.ShowAction("Drawing: drag across a worm with the left button to draw it (a click draws nothing)");
        F.UpdateStatus();
        return true;
    }
    // The grid as it was before the stroke began, then the drawn gene: one step.
    RestoreSnapshot(stroke.Before, F.Panel());
    aWorm.CopyFrom(gene.get());
    aWorm.SetAudible(true);
    const std::string description = "Drew worm " + MarkText(F.Panel(), stroke.Worm) + " (" + std::to_string(gene->Size()) +
                                    " bytes), now the parent";
    F.RecordStep({std::move(stroke.Before), {}, description}, "Draw");
    F.ShowAction(description);
    F.UpdateStatus();
    return true;
}

void TDrawingCommands::CancelStroke() {
    if (!FStroke) return;
    TStroke stroke = std::move(*FStroke);
    FStroke.reset();
    RestoreSnapshot(stroke.Before, F.Panel());
}
