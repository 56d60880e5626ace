#pragma once

#include "Ui/Rect.h"

class TCanvas;
class TWorm;
class TWormPanel;

// Pictures of worms for files: the worms are painted by their own paint code, as on the screen,
// only larger. Marks are left out: a picture shows the worms, not the session.
class TWormPicture {
public:
    // The size of a picture of one worm.
    static constexpr TSize WormPictureSize{2000, 2000};
    // About how many pixels each worm of a grid picture measures across.
    static constexpr int GridWormPixels = 600;

    // aWorm's gene in aWorm's colours, filling a picture of aSize.
    static void PaintWorm(TCanvas& aCanvas, const TWorm& aWorm, TSize aSize);

    // The grid of aPanel scaled so that each worm measures about GridWormPixels: the size of
    // that picture, and the picture itself (the gaps in the panel's colour).
    static int GridScale(const TWormPanel& aPanel);
    static TSize GridSize(const TWormPanel& aPanel);
    static void PaintGrid(TCanvas& aCanvas, const TWormPanel& aPanel);
};
