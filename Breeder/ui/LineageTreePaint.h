#pragma once

#include "Breeder/model/WormLooks.h"
#include "Breeder/ui/LineageTreeLayout.h"
#include "Worms/WormLook.h"

class TCanvas;
class TLineage;

// Paints anArea of aLayout's tree of aLineage (laid out from it) on aCanvas, the area's top-left
// corner at the canvas's logical 0, 0: a white ground, the joins, and each generation that shows
// as its parent's worm in aLook, its figure coloured as aColouring says, with its number beside it ("#12", and "branch 3" under it on a
// branch); the current generation framed. Only what lies in anArea is painted, however long the
// lineage. The canvas's state is left as it was.
void PaintLineageTree(TCanvas& aCanvas, const TLineage& aLineage, const TLineageTreeLayout& aLayout, const TRect& anArea,
                      const TWormLook& aLook, TWormColouring aColouring = TWormColouring::Line);
