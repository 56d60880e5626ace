#pragma once

#include <optional>
#include <vector>

#include "Breeder/model/GridSnapshot.h"
#include "Ui/ControlTypes.h"
#include "Worms/core/WormGeometry.h"

class TBreederContext;
class TCommandHandlers;
class TWorm;

// The drawing mode (D): while it is on, a stroke with the left button on a worm that is not
// locked draws it (shown as the worm it becomes while drawn) and, released, makes the stroke the
// worm's gene at the gene length of the settings (GeneFromPath), as one step, and that worm the
// parent. Every other press does what it does outside the mode.
class TDrawingCommands {
public:
    explicit TDrawingCommands(TBreederContext& aForm) : F(aForm) {}

    void Bind(TCommandHandlers& aHandlers);
    bool On() const { return FOn; }
    void SetDrawing(bool anOn);
    // Binds the strokes to every worm that has none yet (after the locks' binding).
    void WatchStrokes();
    // Gives the worm being drawn its gene back.
    void CancelStroke();

private:
    // Whether the drawing mode took the press or release.
    bool StrokePressed(TWorm& aWorm, TMouseButton aButton, TShiftState aShift, int X, int Y);
    void StrokeMoved(TWorm& aWorm, int X, int Y);
    bool StrokeReleased(TWorm& aWorm, TMouseButton aButton, int X, int Y);

    TBreederContext& F;
    bool FOn = false;
    // The stroke being drawn: the worm, its points (the worm's own coordinates) and the grid
    // before it.
    struct TStroke {
        int32_t Worm = -1;
        std::vector<TWormPoint> Points;
        TGridSnapshot Before;
    };
    std::optional<TStroke> FStroke;
};
