#pragma once

#include <cstdint>
#include <functional>

#include "Worms/core/Breeding.h"

class TGene;

// The genes of an animation's frames, one after another, handed to aFrame as they are made.

// A morph from aFrom to aTo, as the breeding program morphs (MorphShortWay when aShortWay, else
// MorphTo, steered by aParams.MorphPercentage): aFrom first, then one gene a morph step until
// a step changes nothing; the last frame is aTo itself (a gene of another length than aTo's
// ends with a jump to it, as does a straight morph that stops short). At most aMaxFrames frames
// (above 1; the last is aTo still). Returns the number of frames.
int32_t MorphFrames(const TGene& aFrom, const TGene& aTo, const TBreedingParams& aParams, bool aShortWay,
                    int32_t aMaxFrames, const std::function<void(const TGene&)>& aFrame);

// aGene wriggling as the viewer's worm does, mutated by aParams once a tick: aGene first, then
// the gene after each of aTicks ticks (aTicks + 1 frames). Draws from the process-wide generator.
void WriggleFrames(const TGene& aGene, int32_t aTicks, const TBreedingParams& aParams,
                   const std::function<void(const TGene&)>& aFrame);

// The viewer's mutation: a small step at a low probability.
inline constexpr TBreedingParams ViewerWriggle{TPercentage{33}, TPercentage{5}, 2, TPercentage{2}};
