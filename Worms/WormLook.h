#pragma once

#include <cstdint>

#include "Ui/Colors.h"

// How a worm looks, with a new worm's defaults: a figure in PenColor drawn Clearance pixels
// inside the control's edge on a BackColor background, in a border whose colour shows the
// marks. A worm carries one; a worm panel carries one for all its worms and passes it on.
struct TWormLook {
    // Margin in pixels between the control's edge and the figure.
    uint8_t Clearance = 10;
    // The background, and the inside of the circles.
    TColor BackColor = clWhite;
    // The border without a mark, audible only, frozen only, and both.
    TColor BorderColorNormal = clGray;
    TColor BorderColorAudible = clYellow;
    TColor BorderColorFrozen = clBlue;
    TColor BorderColorBoth = clLime;
    // The figure's lines or circles.
    TColor PenColor = clBlack;
    // Stored only; the paint always fills the background.
    bool Transparent = false;
    // True: the figure is a polyline; False: a row of small circles.
    bool DrawLines = true;

    friend bool operator==(const TWormLook&, const TWormLook&) = default;
};
