#pragma once

#include <cstdint>

#include "Worms/core/Breeding.h"

// What a breeder sets while breeding, kept across runs in the settings file: the four values
// that steer the breeding operators, the gene length of new worms, and the way a morph goes.
struct TBreederSettings {
    // The gene lengths offered.
    static constexpr int32_t MinGeneLength = 10;
    static constexpr int32_t MaxGeneLength = 2000;
    static constexpr int32_t GeneLengthStep = 10;

    TBreedingParams Breeding;
    int32_t GeneLength = 120;
    // True: a morph turns each byte along the shorter way round (MorphShortWayTo); false: it
    // blends the numbers in a straight line (MorphTo).
    bool ShortWayMorph = true;

    friend bool operator==(const TBreederSettings& a, const TBreederSettings& b) {
        return a.Breeding.CrossOverProbability == b.Breeding.CrossOverProbability &&
               a.Breeding.MutationProbability == b.Breeding.MutationProbability &&
               a.Breeding.MutationRange == b.Breeding.MutationRange &&
               a.Breeding.MorphPercentage == b.Breeding.MorphPercentage && a.GeneLength == b.GeneLength &&
               a.ShortWayMorph == b.ShortWayMorph;
    }
};

// The steps of mutation strength that the keys for stronger and weaker mutation go through,
// probability and range together, from the weakest up. The library's default (50 %, 5) is
// one of them.
struct TMutationStep {
    int32_t Probability;
    int32_t Range;
};
inline constexpr TMutationStep MutationSteps[] = {{5, 1},  {10, 2},  {20, 3},  {35, 4},
                                                   {50, 5}, {65, 8}, {80, 12}, {100, 20}};

// Gives aParams the probability and range of the first step that mutates more strongly than
// they do (by the mean change of a byte: the probability times the mean size of a step); the
// other breeding values are kept. False, and aParams unchanged, when no step is stronger.
bool StrongerMutation(TBreedingParams& aParams);
// The same with the last step that mutates more weakly.
bool WeakerMutation(TBreedingParams& aParams);
