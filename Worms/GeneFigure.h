#pragma once

#include "Ui/Rect.h"
#include "Worms/WormLook.h"

class TCanvas;
class TGene;

// A picture of a gene's worm without a control, for lists and previews of stored genes: the
// look's background in a one-pixel border of its unmarked colour, and the figure fitted inside
// with the look's clearance scaled from a new worm's width to the picture's smaller side, as a
// polyline or as dots, as the look says. Draws nothing for an empty size; draws from no random
// generator, so that painting a picture never changes what breeding does next.
void PaintGeneFigure(TCanvas& aCanvas, const TGene& aGene, const TWormLook& aLook, TSize aSize);
