#pragma once

#include <string>

#include "Breeder/model/WormLooks.h"
#include "Ui/Form.h"
#include "Ui/Label.h"
#include "Worms/Worm.h"
#include "Worms/WormLook.h"

class TGene;

// One worm shown large over the whole screen: a borderless, maximized form with a copy of the
// worm as the largest square that fits above a line of text, drawn smooth with its clearance and
// lines grown from aCell (the side it has in the grid): the clearance as much as the worm, the
// lines by the square root of that, so that it looks as in the grid, only larger and finer. The copy carries no mark and takes no mouse: any key, and a click
// anywhere (its press and release), close the form.
class TWormStillView : public TForm {
public:
    // The text line under the worm says aTitle and how to go back.
    TWormStillView(TComponent* anOwner, const TGene& aGene, const TWormLook& aLook, int aCell, const std::string& aTitle);

    TWorm* Worm = nullptr;
    TLabel* TitleLabel = nullptr;

    // How much the worm is drawn larger than in the grid.
    double Scale() const { return FScale; }
    // How the worm's figure is coloured (LookPainting.h); the line at first.
    TWormColouring Colouring() const { return FColouring; }
    void SetColouring(TWormColouring aColouring);

private:
    void Arrange();

    TWormLook FLook;
    int FCell;
    double FScale = 1.0;
    bool FPressed = false;
    TWormColouring FColouring = TWormColouring::Line;
};
