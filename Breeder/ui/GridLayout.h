#pragma once

#include <cstdint>

#include "Ui/Rect.h"

// Where a grid of square worms goes in the space a window leaves for it: cells of the largest
// size that fits, never below MinCell nor above MaxCell (a worm's width and height are bytes),
// the grid at the top-left corner of the space. Sizes follow the worm panel's: worms Spacing
// apart and from the left and top edge, and the panel one pixel wider per column and higher per
// row than its worms and gaps.
struct TGridLayout {
    static constexpr int MinCell = 40;
    static constexpr int MaxCell = 255;

    int Cell = MinCell;
    // The panel's bounds in the space.
    TRect Panel;

    static TGridLayout Fit(TSize aSpace, int32_t aRows, int32_t aCols, int aSpacing);
    // The panel's size for cells of aCell pixels.
    static TSize PanelSize(int aCell, int32_t aRows, int32_t aCols, int aSpacing);
    // The top-left corner of the worm in row aRow, column aCol, within the panel.
    TPoint CellOrigin(int32_t aRow, int32_t aCol, int aSpacing) const;
};
