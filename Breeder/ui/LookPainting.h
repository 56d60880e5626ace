#pragma once

#include "Breeder/model/WormLooks.h"
#include "Ui/Rect.h"

class TCanvas;
class TGene;
class TWinControl;
class TWorm;
struct TWormLook;

// The breeding program's looks on the screen. The library's worm draws its figure in its pen
// colour (the line look); the colour looks are painted here, through a canvas that colours the
// figure's steps (TPictureCanvas, as the exports do), so that a worm on the screen and its picture
// file are the same pixels. The worm's frame, and with it the marks' colours, is left as it is.

// Paints aWorm on aCanvas as its own paint does, its figure coloured as aColouring says.
void PaintWormInLook(TCanvas& aCanvas, TWorm& aWorm, TWormColouring aColouring);
// From now on aParent paints its worms (its graphic children that are TWorm) in aColouring, its
// other children as before; the line look leaves every child its own paint, as without a call.
// Repaints aParent when the look changes.
void PaintWormsInLook(TWinControl& aParent, TWormColouring aColouring);
// The picture of a stored gene (PaintStoredGene: its worm in aLook, or crossed out when too long
// for worms), its figure coloured as aColouring says.
void PaintStoredGeneInLook(TCanvas& aCanvas, const TGene& aGene, const TWormLook& aLook, TWormColouring aColouring,
                           TSize aSize);
