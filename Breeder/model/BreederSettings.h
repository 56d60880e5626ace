#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Breeder/model/WormLooks.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/TargetSearch.h"
#include "Worms/core/VariedBreeding.h"

// What a breeder sets while breeding, kept across runs in the settings file (each one a row of
// SettingsSchema, which names, shows, reads and writes it): the four values
// that steer the breeding operators, the gene length of new worms, the way a morph goes, how a
// child is made, how many candidates a breeding step makes for each cell, when a search
// toward a target (G) ends by itself, and the worms' look on the screen.
struct TBreederSettings {
    // The gene lengths offered.
    static constexpr int32_t MinGeneLength = 10;
    static constexpr int32_t MaxGeneLength = 2000;
    static constexpr int32_t GeneLengthStep = 10;
    static constexpr int32_t DefaultGeneLength = 120;

    TBreedingParams Breeding;
    int32_t GeneLength = DefaultGeneLength;
    // True: a morph turns each byte along the shorter way round (MorphShortWayTo); false: it
    // blends the numbers in a straight line (MorphTo).
    bool ShortWayMorph = true;
    // How a bred child is made: the described mutation, shape steps, or both mixed.
    TBreedingKind Kind = kDefaultBreedingKind;
    // Candidates per cell a breeding step makes, of which it keeps the most varied set;
    // kFewestCandidates..kMostCandidates (1: each cell bred once).
    int32_t Candidates = kDefaultCandidates;
    // A search toward a target stops once a worm is closer than SearchStopBelow (ShapeDistance,
    // 0..MaxSearchStopBelow; 0: never by distance), or after SearchTimeLimit (whole seconds,
    // 0..MaxSearchTimeLimit; 0: no limit).
    static constexpr double MaxSearchStopBelow = 1.0;
    static constexpr std::chrono::seconds MaxSearchTimeLimit{3600};
    double SearchStopBelow = kDefaultSearchStopBelow;
    std::chrono::milliseconds SearchTimeLimit = kDefaultSearchTimeLimit;
    // How the worms' figures are coloured on the screen.
    TWormColouring Look = TWormColouring::Line;

    friend bool operator==(const TBreederSettings&, const TBreederSettings&) = default;
};

// The search's time limit in whole seconds as the files keep it, rounded up so that a limit
// never becomes none.
inline int64_t SearchTimeLimitSeconds(const TBreederSettings& aSettings) {
    return std::chrono::ceil<std::chrono::seconds>(aSettings.SearchTimeLimit).count();
}

// The word a settings or session file writes for aKind ("described", "shape", "mixed").
const char* BreedingKindWord(TBreedingKind aKind);
// "Mutation: 50 %, range 5", as the status line names the mutation's strength.
std::string MutationText(const TBreedingParams& aBreeding);
// The kind as the status line names it ("described mutation", ...).
const char* BreedingKindText(TBreedingKind aKind);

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
