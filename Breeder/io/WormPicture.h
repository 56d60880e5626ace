#pragma once

#include <cstdint>
#include <optional>

#include "Breeder/ui/WormColouring.h"
#include "Ui/Colors.h"
#include "Ui/Rect.h"

class TCanvas;
class TWorm;
class TWormPanel;

// How worms look in a picture file.
struct TWormPictureStyle {
    // Nothing under the worms: neither their backgrounds nor the gaps between them are filled.
    bool Transparent = false;
    // The worms' backgrounds and the gaps between them; none: the worms' own backgrounds and the
    // grid's colour in the gaps, as on the screen.
    std::optional<TColor> Background;
    // The worms' lines or circles; none: the worms' own colour.
    std::optional<TColor> PenColor;
    // Each worm's border, in its colour without a mark.
    bool Frames = true;
    // The figures' colours: the pen colour (PenColor or the worm's own), or as WormColouring.h
    // says, the marks' frames and the background unchanged.
    TWormColouring Colouring = TWormColouring::Line;
    friend bool operator==(const TWormPictureStyle&, const TWormPictureStyle&) = default;
};

// Pictures of worms for files: the worms are painted by their own paint code, as on the screen,
// only larger, smooth, and with their pens widened as much as the worms are (a worm twice as
// large has lines twice as wide). Marks are left out: a picture shows the worms, not the session.
class TWormPicture {
public:
    // The side of a picture of one worm at first, and the side of a grid picture's cells.
    static constexpr int DefaultWormSide = 2000;
    static constexpr int DefaultGridCell = 600;
    // The smallest side or cell a picture is made with.
    static constexpr int MinSide = 40;
    // No picture has more pixels than this (a 32-bit image of it takes 128 MiB).
    static constexpr int64_t MaxPixels = int64_t{32} << 20;

    // A picture of aWorm, aSide pixels square.
    static void PaintWorm(TCanvas& aCanvas, const TWorm& aWorm, int aSide, const TWormPictureStyle& aStyle);
    // The largest side of a worm picture.
    static int MaxWormSide();

    // aPanel's worms as the panel lays them out, each in a cell of aCell pixels and the gaps
    // between them grown alike: the size of that picture, and the picture itself.
    static TSize GridSize(const TWormPanel& aPanel, int aCell);
    static void PaintGrid(TCanvas& aCanvas, const TWormPanel& aPanel, int aCell, const TWormPictureStyle& aStyle);
    // The largest cell whose grid picture stays within MaxPixels (at least MinSide).
    static int MaxGridCell(const TWormPanel& aPanel);
};
