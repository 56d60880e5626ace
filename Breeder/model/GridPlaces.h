#pragma once

#include <cstdint>
#include <vector>

// The grid sizes the program keeps to: 1 to 6 rows and 1 to 8 columns.
inline constexpr int32_t kMinGridSide = 1;
inline constexpr int32_t kMaxGridRows = 6;
inline constexpr int32_t kMaxGridColumns = 8;

// Worms keep their row and column when a grid gains or loses rows and columns. A grid of R
// rows and C columns holds its worms row by row: the worm at index i sits in row i / C,
// column i % C.

// The index in a grid of aNewRows x aNewCols of the worm at anIndex of a grid with aCols
// columns, which keeps its row and column; -1 when its row or column is gone (or anIndex is
// no index of a grid of aCols columns: below 0, or aCols below 1).
int32_t IndexAfterReshape(int32_t anIndex, int32_t aCols, int32_t aNewRows, int32_t aNewCols);

// For each index of a grid of aNewRows x aNewCols, the index in the grid of aRows x aCols of the
// worm that stays there; -1 for a new cell.
std::vector<int32_t> OldIndexes(int32_t aRows, int32_t aCols, int32_t aNewRows, int32_t aNewCols);
