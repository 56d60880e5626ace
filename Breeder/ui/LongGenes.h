#pragma once

#include <cstdint>
#include <string>

#include "Ui/Rect.h"
#include "Worms/WormLook.h"

class TCanvas;
class TGene;

// Genes longer than a worm of the grid takes. Such a gene (from a gene file made elsewhere) is
// kept in the list and saved as it is, but is given to no worm, so that drawing, breeding and
// undoing the grid stay within bounded memory and time: a worm's picture walks every byte, a
// mating copies every worm's gene, and undo keeps the grid's genes a hundred times. The limit is
// fifty times the longest gene the settings make (2000 bytes), twenty times the viewer's worm.
inline constexpr int32_t MaxWormGeneLength = 100000;

inline bool TooLongForWorms(int32_t aSize) { return aSize > MaxWormGeneLength; }

// Why the stored gene aName of aSize bytes is given to no worm, for the status line.
std::string TooLongForWormsText(const std::string& aName, int32_t aSize);

// The picture of a stored gene: its worm (PaintGeneFigure), or, for a gene too long for worms,
// PaintTooLongGene, which costs nothing however long the gene is.
void PaintStoredGene(TCanvas& aCanvas, const TGene& aGene, const TWormLook& aLook, TSize aSize);
// The picture of a gene too long for worms: the look's background and frame, crossed out.
void PaintTooLongGene(TCanvas& aCanvas, const TWormLook& aLook, TSize aSize);
