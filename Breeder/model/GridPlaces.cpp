/*
 * Maps worms between grids of different shape in both directions, by turning an index into a row
 * and column and back with the other column count.
 */
#include "Breeder/model/GridPlaces.h"

#include <algorithm>

int32_t IndexAfterReshape(int32_t anIndex, int32_t aCols, int32_t aNewRows, int32_t aNewCols) {
    if (anIndex < 0 || aCols < 1) return -1;
    const int32_t row = anIndex / aCols;
    const int32_t col = anIndex % aCols;
    if (row >= aNewRows || col >= aNewCols) return -1;
    // Worm 5 of a 4-column grid is at row 1, column 1, and lands at 7 in a 6-column one.
    return row * aNewCols + col;
}

std::vector<int32_t> OldIndexes(int32_t aRows, int32_t aCols, int32_t aNewRows, int32_t aNewCols) {
    const int32_t rows = std::max(aNewRows, 0);
    const int32_t cols = std::max(aNewCols, 0);
    std::vector<int32_t> old(static_cast<size_t>(rows) * static_cast<size_t>(cols), -1);
    for (int32_t r = 0; r < std::min(rows, aRows); ++r) {
        for (int32_t c = 0; c < std::min(cols, aCols); ++c) {
            const int32_t index = r * cols + c;
            old[static_cast<size_t>(index)] = r * aCols + c;
        }
    }
    return old;
}
