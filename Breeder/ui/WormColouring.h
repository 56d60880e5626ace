#pragma once

#include <cstdint>

#include "Breeder/model/WormLooks.h"
#include "Ui/Colors.h"

class TGene;

// The colour at aPlace (0 the start, 1 the end; clamped) of a perceptually even map that runs
// from dark violet through blue and green to yellow (viridis), read between its fixed colours.
TColor WalkColour(double aPlace);

// A colour for aGene: the same gene always has the same one, different genes mostly differ. Of
// full saturation and middle lightness, the light hues darkened to the lightness of a middle
// green, so that it shows on a white and on a black ground.
TColor GeneColour(const TGene& aGene);

// The walk look's colour changes in this many even steps from the figure's start to its end:
// finer steps do not show, and on the screen every change of colour starts a new stroke.
inline constexpr int32_t WalkBands = 64;

// The colour of segment aSegment (0 first) of aSegments in a figure coloured as aColouring; for
// Line, aPen. aGene is the colour of Gene. Walk: the map at the band nearest the segment's place
// (WalkColour(0) for the first segment, WalkColour(1) for the last).
TColor FigureColour(TWormColouring aColouring, int32_t aSegment, int32_t aSegments, TColor aPen, TColor aGene);
