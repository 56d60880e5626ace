#pragma once

#include <optional>

#include "Breeder/model/GridSnapshot.h"

class TBreederContext;
class TBreedingCommands;
class TClipboardCommands;
class TObject;
class TWorm;

// The steps the mouse makes by dragging: a worm of the grid dropped on another breeds the grid as
// one step (the worm dropped on becomes the parent, the dragged worm the partner, and every other
// worm their offspring as Enter breeds them; the library's own drop would mate with the partner
// marked before, and overwrite the dragged worm); a stored gene dropped on a worm is given to it
// as the library gives it, a locked worm keeping its gene; a worm dragged out of the window is
// offered to other programs as Ctrl+C copies it. Each step is measured from the drag's press.
class TDropCommands {
public:
    TDropCommands(TBreederContext& aForm, TBreedingCommands& aBreeding, TClipboardCommands& aClipboard)
        : F(aForm), FBreeding(aBreeding), FClipboard(aClipboard) {}

    // Binds the drops to every worm; again whenever the grid has new worms.
    void WatchDrops();
    // The drag manager's notices: a press and the end of a drag on any control. Only those on a
    // worm of the grid or on the gene list make a step; Pressed says whether aControl is one.
    bool Pressed(TObject* aControl);
    void DragEnded(TObject* aSource);

private:
    bool OnGridOrList(const TObject* aControl) const;
    void WormDropped(TWorm& aDragged, TWorm& aTarget);

    TBreederContext& F;
    TBreedingCommands& FBreeding;
    TClipboardCommands& FClipboard;
    // The grid as the last press on a worm or on the list found it.
    std::optional<TGridSnapshot> FBeforePress;
};

// Whether the mouse is dragging, or pressed on something it may start to drag.
bool DragUnderWay();
