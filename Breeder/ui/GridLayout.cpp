/*
 * Computes the largest square cell at which a grid fits its space both ways, and from that the
 * panel's bounds and each worm's corner.
 */
#include "Breeder/ui/GridLayout.h"

#include <algorithm>
#include <cstdint>

namespace {

// The largest cell for which aCount cells fit in aLength pixels, per the panel's sizes:
// (cell + spacing + 1) * count + spacing <= length.
int64_t LargestCell(int64_t aLength, int64_t aCount, int64_t aSpacing) {
    // Without cells this direction sets no limit, and the other one decides.
    if (aCount <= 0) return INT32_MAX;
    // Length 500, 4 cells, spacing 5: 495 / 4 is 123, less 6 gives 117. The panel is then 497
    // long; cells of 118 would need 501.
    return (aLength - aSpacing) / aCount - aSpacing - 1;
}

}  // namespace

TSize TGridLayout::PanelSize(int aCell, int32_t aRows, int32_t aCols, int aSpacing) {
    const auto side = [&](int32_t aCount) {
        return static_cast<int>((int64_t{aCell} + aSpacing + 1) * std::max(aCount, 0) + aSpacing);
    };
    return {side(aCols), side(aRows)};
}

TGridLayout TGridLayout::Fit(TSize aSpace, int32_t aRows, int32_t aCols, int aSpacing) {
    const int64_t fits = std::min(LargestCell(aSpace.Width, aCols, aSpacing), LargestCell(aSpace.Height, aRows, aSpacing));
    TGridLayout layout;
    // When MinCell wins, the panel comes out larger than the space.
    layout.Cell = static_cast<int>(std::clamp<int64_t>(fits, MinCell, MaxCell));
    const TSize size = PanelSize(layout.Cell, aRows, aCols, aSpacing);
    layout.Panel = TRect::FromBounds(0, 0, size.Width, size.Height);
    return layout;
}

TPoint TGridLayout::CellOrigin(int32_t aRow, int32_t aCol, int aSpacing) const {
    return {aSpacing + (aSpacing + Cell) * aCol, aSpacing + (aSpacing + Cell) * aRow};
}
