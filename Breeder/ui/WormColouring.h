#pragma once

#include <cstdint>

#include "Breeder/model/WormLooks.h"
#include "Ui/Colors.h"

class TGene;

// The colour at aPlace (0 the start, 1 the end; clamped) of a perceptually even map that runs
// from dark violet through blue and green to yellow (viridis), read between its fixed colours.
TColor WalkColour(double aPlace);

// A colour for aGene: the same gene always has the same one, different genes mostly differ. Of
// full saturation and middle lightness, so that it shows on a white and on a black ground.
TColor GeneColour(const TGene& aGene);

// The colour of segment aSegment (0 first) of aSegments in a figure coloured as aColouring; for
// Line, aPen. aGene is the colour of Gene.
TColor FigureColour(TWormColouring aColouring, int32_t aSegment, int32_t aSegments, TColor aPen, TColor aGene);
