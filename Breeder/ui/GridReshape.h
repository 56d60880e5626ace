#pragma once

#include <cstdint>

class TWormPanel;

// Gives aPanel aRows x aCols cells while every worm that stays keeps its row and column on
// screen: its gene moves with its place, and so do the parent (audible) and partner (frozen)
// marks. A mark whose cell goes moves to the nearest remaining cell. Each new cell gets a new
// random worm of aGeneLength bytes. Counts below 1 are taken as 1.
void ReshapeKeepingPlaces(TWormPanel& aPanel, int32_t aRows, int32_t aCols, int32_t aGeneLength);

// The index in a grid of aRows x aCols nearest to the cell (aRow, aCol): row and column moved
// into the grid.
int32_t NearestIndex(int32_t aRow, int32_t aCol, int32_t aRows, int32_t aCols);
