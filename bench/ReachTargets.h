#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Worms/core/VariedBreeding.h"

// The figures the simulated breeder and the search's benchmark breed toward.

inline constexpr int32_t kGeneSize = 120;

struct TTarget {
    std::string Name;
    TGeneBytes Gene;
};

// The direction of an angle given in turns (1 = a full turn), as a byte.
inline TWormData Direction(double aTurns) {
    return static_cast<TWormData>(static_cast<int64_t>(std::lround(aTurns * 256.0)) & 0xFF);
}

// Built-in targets of kGeneSize bytes each.
inline std::vector<TTarget> BuiltInTargets() {
    std::vector<TTarget> targets;
    TGeneBytes ring;
    for (int32_t i = 0; i < kGeneSize; ++i) ring.push_back(Direction(static_cast<double>(i) / kGeneSize));
    targets.push_back({"ring", ring});
    // An Archimedean spiral of three turns from its centre: the direction turns with the square
    // root of the length walked.
    TGeneBytes spiral;
    for (int32_t i = 0; i < kGeneSize; ++i) spiral.push_back(Direction(3.0 * std::sqrt((i + 0.5) / kGeneSize)));
    targets.push_back({"spiral", spiral});
    TGeneBytes square;
    for (int32_t side = 0; side < 4; ++side)
        for (int32_t i = 0; i < kGeneSize / 4; ++i) square.push_back(static_cast<TWormData>(64 * side));
    targets.push_back({"square", square});
    // A letter U: down, a half circle through the bottom, and up again.
    TGeneBytes letterU;
    for (int32_t i = 0; i < 45; ++i) letterU.push_back(0);
    for (int32_t i = 0; i < 30; ++i) letterU.push_back(Direction(0.5 * (i + 0.5) / 30.0));
    for (int32_t i = 0; i < 45; ++i) letterU.push_back(128);
    targets.push_back({"U", letterU});
    // A figure eight: a loop one way round, then a loop the other way, from the crossing.
    TGeneBytes eight;
    constexpr int32_t loop = kGeneSize / 2;
    for (int32_t i = 0; i < loop; ++i) eight.push_back(Direction(0.25 + static_cast<double>(i) / loop));
    for (int32_t i = 0; i < loop; ++i) eight.push_back(Direction(0.25 - static_cast<double>(i) / loop));
    targets.push_back({"eight", eight});
    return targets;
}

