/*
 * Changes the worm panel's rows and columns while the worms keep their cells. The genes and the
 * two marks are read out first, then the panel is resized, then each cell is filled from the old
 * cell at the same row and column, or with a new worm. The marks are set last, on the indexes they
 * have in the new shape.
 */
#include "Breeder/ui/GridReshape.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Breeder/ui/PanelGrid.h"
#include "Breeder/model/GridPlaces.h"
#include "Worms/WormPanel.h"
#include "Worms/core/Gene.h"

namespace {

// Where the mark at anIndex of the old grid goes: its own cell, else the nearest one; -1 stays.
int32_t MovedMark(int32_t anIndex, int32_t aCols, int32_t aRows, int32_t aNewRows, int32_t aNewCols) {
    // No mark, or one outside the old grid, gives -1, and the caller then sets none.
    if (anIndex < 0 || aCols < 1 || anIndex >= aRows * aCols) return -1;
    const int32_t kept = IndexAfterReshape(anIndex, aCols, aNewRows, aNewCols);
    // Index 23 of a 4 x 6 grid is row 3, column 5; in a 3 x 4 grid that cell is gone, and the
    // nearest is row 2, column 3, index 11.
    return kept >= 0 ? kept : NearestIndex(anIndex / aCols, anIndex % aCols, aNewRows, aNewCols);
}

}  // namespace

int32_t NearestIndex(int32_t aRow, int32_t aCol, int32_t aRows, int32_t aCols) {
    // A count below 1 is taken as 1, which keeps the clamp's upper bound from falling below 0.
    const int32_t row = std::clamp(aRow, 0, std::max(aRows, 1) - 1);
    const int32_t col = std::clamp(aCol, 0, std::max(aCols, 1) - 1);
    return row * std::max(aCols, 1) + col;
}

void ReshapeKeepingPlaces(TWormPanel& aPanel, int32_t aRows, int32_t aCols, int32_t aGeneLength) {
    const int32_t rows = std::max(aRows, 1);
    const int32_t cols = std::max(aCols, 1);
    const int32_t oldRows = aPanel.RowCount();
    const int32_t oldCols = aPanel.ColCount();
    if (rows == oldRows && cols == oldCols) return;
    std::vector<std::unique_ptr<TGene>> genes;
    genes.reserve(static_cast<size_t>(aPanel.WormCount()));
    // Copies, because the resizing and the filling below overwrite the panel's own genes.
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) genes.push_back(CopyOfGene(aPanel.Worm(i)));
    const int32_t audible = MovedMark(aPanel.Audible(), oldCols, oldRows, rows, cols);
    const int32_t frozen = MovedMark(PartnerIndex(aPanel), oldCols, oldRows, rows, cols);

    aPanel.SetRowCount(rows);
    aPanel.SetColCount(cols);
    const std::vector<int32_t> old = OldIndexes(oldRows, oldCols, rows, cols);
    for (int32_t i = 0; i < aPanel.WormCount() && i < static_cast<int32_t>(old.size()); ++i) {
        TWorm& worm = *aPanel.Worm(i);
        const int32_t from = old[static_cast<size_t>(i)];
        // An index outside the old genes means that the cell had no worm before.
        if (from >= 0 && from < static_cast<int32_t>(genes.size()))
            worm.CopyFrom(genes[static_cast<size_t>(from)].get());
        else
            worm.SetSize(aGeneLength);
    }
    if (frozen >= 0) aPanel.SetFrozen(frozen);
    if (audible >= 0) aPanel.SetAudible(audible);
}
