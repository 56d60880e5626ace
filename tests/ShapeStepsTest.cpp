#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Rtl/Random.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"
#include "tests/GeneBytes.h"
#include "Worms/core/ShapeDistance.h"
#include "Worms/core/ShapeSteps.h"

namespace {

TBytes Repeat(int aByte, size_t aCount) { return TBytes(aCount, aByte); }

TBytes Join(const TBytes& aFirst, const TBytes& aSecond) {
    TBytes joined = aFirst;
    joined.insert(joined.end(), aSecond.begin(), aSecond.end());
    return joined;
}

TBytes Ring(size_t aCount) {
    TBytes ring;
    for (size_t i = 0; i < aCount; ++i) ring.push_back(static_cast<int>((i * 256) / aCount));
    return ring;
}

double Distance(const TBytes& aFirst, const TBytes& aSecond) {
    TGene first;
    TGene second;
    SetBytes(first, aFirst);
    SetBytes(second, aSecond);
    return ShapeDistance(first, second);
}

struct TPlacedCase {
    std::string Name;
    TBytes Gene;
    std::function<void(TGene&)> Step;
    TBytes Expected;
};

class PlacedShapeSteps : public testing::TestWithParam<TPlacedCase> {};

TEST_P(PlacedShapeSteps, GiveTheirWalk) {
    const TPlacedCase& c = GetParam();
    TGene gene;
    SetBytes(gene, c.Gene);
    RandSeed(3);
    const TRandomState before = GetRandomState();
    c.Step(gene);
    EXPECT_EQ(c.Expected, BytesOf(gene));
    EXPECT_EQ(before, GetRandomState()) << "a placed step draws nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlacedShapeSteps,
    testing::Values(
        // A straight line down bent right half way: an L.
        TPlacedCase{"BendTurnsTheRest", Repeat(0, 6), [](TGene& g) { BendAt(g, 3, 64); }, Join(Repeat(0, 3), Repeat(64, 3))},
        TPlacedCase{"BendWraps", {250, 250, 3}, [](TGene& g) { BendAt(g, 0, 10); }, {4, 4, 13}},
        TPlacedCase{"BendLeft", {0, 0, 0}, [](TGene& g) { BendAt(g, 1, -2); }, {0, 254, 254}},
        TPlacedCase{"BendOutsideChangesNothing", {1, 2}, [](TGene& g) { BendAt(g, 2, 9); BendAt(g, -1, 9); }, {1, 2}},
        TPlacedCase{"CurlTurnsSteadily", Repeat(0, 6), [](TGene& g) { CurlOver(g, 1, 4, 8); }, {0, 2, 4, 6, 8, 8}},
        // -1.5 and -4.5 round away from zero.
        TPlacedCase{"CurlLeftRoundsAwayFromZero", Repeat(0, 5), [](TGene& g) { CurlOver(g, 0, 4, -6); },
                    {254, 253, 251, 250, 250}},
        TPlacedCase{"CurlClippedToTheGene", Repeat(0, 4), [](TGene& g) { CurlOver(g, 2, 10, 10); }, {0, 0, 1, 2}},
        TPlacedCase{"SmoothEvensAJaggedStretch", {0, 10, 0, 10, 0}, [](TGene& g) { SmoothOver(g, 0, 5, 1); },
                    {5, 3, 7, 3, 5}},
        // Directions either side of 0 average across it, not through half a turn.
        TPlacedCase{"SmoothAcrossZero", {250, 6, 250, 6}, [](TGene& g) { SmoothOver(g, 0, 4, 1); }, {0, 254, 2, 0}},
        TPlacedCase{"SmoothKeepsASteadyTurnInside", {0, 4, 8, 12, 16, 20, 24}, [](TGene& g) { SmoothOver(g, 2, 3, 2); },
                    {0, 4, 8, 12, 16, 20, 24}},
        TPlacedCase{"SmoothOnlyItsStretch", {0, 40, 0, 40}, [](TGene& g) { SmoothOver(g, 1, 1, 1); }, {0, 13, 0, 40}},
        TPlacedCase{"SmoothRadiusZero", {0, 40, 0}, [](TGene& g) { SmoothOver(g, 0, 3, 0); }, {0, 40, 0}},
        TPlacedCase{"StretchLongerRestShorter", {1, 2, 3, 4, 5, 6, 7, 8}, [](TGene& g) { StretchOver(g, 0, 2, 4); },
                    {1, 1, 2, 2, 3, 5, 6, 8}},
        TPlacedCase{"StretchShorterRestLonger", {1, 2, 3, 4, 5, 6}, [](TGene& g) { StretchOver(g, 1, 4, 2); },
                    {1, 3, 5, 6, 6, 6}},
        TPlacedCase{"StretchNeedsARest", {1, 2, 3}, [](TGene& g) { StretchOver(g, 0, 3, 2); StretchOver(g, 0, 1, 3); },
                    {1, 2, 3}},
        TPlacedCase{"ArcFromTheEnteringDirection", {0, 64, 0, 64, 0, 0}, [](TGene& g) { ArcOver(g, 1, 4, 8); },
                    {0, 2, 4, 6, 8, 8}},
        TPlacedCase{"ArcCarriesTheRestOn", {10, 200, 30, 40}, [](TGene& g) { ArcOver(g, 1, 2, -20); }, {10, 0, 246, 0}},
        TPlacedCase{"ArcOutsideChangesNothing", {1, 2}, [](TGene& g) { ArcOver(g, 1, 2, 5); }, {1, 2}},
        TPlacedCase{"CornerMakesTwoStraightPieces", {0, 10, 20, 30, 40, 50}, [](TGene& g) { CornerOver(g, 1, 4, 3, 40); },
                    {0, 0, 0, 40, 40, 50}},
        // Eight bytes in four pieces of two, turning 64 in all: corners of 16.
        TPlacedCase{"PolygonOfEqualSides", {0, 9, 1, 8, 2, 7, 3, 64, 70}, [](TGene& g) { PolygonOver(g, 1, 8, 4, 64); },
                    {0, 16, 16, 32, 32, 48, 48, 64, 64}},
        TPlacedCase{"PolygonOfAsManySidesIsAnArc", {0, 64, 0, 64, 0, 0}, [](TGene& g) { PolygonOver(g, 1, 4, 4, 8); },
                    {0, 2, 4, 6, 8, 8}},
        TPlacedCase{"PolygonWithoutSides", {0, 10, 20}, [](TGene& g) { PolygonOver(g, 0, 3, 0, 40); }, {0, 10, 20}},
        TPlacedCase{"CornerOutsideItsStretch", {0, 10, 20}, [](TGene& g) { CornerOver(g, 0, 2, 2, 40); }, {0, 10, 20}},
        // 33 * 4 / 256 = 0.52 and 224 * 4 / 256 = 3.5 round up (the latter to a whole turn, 0).
        TPlacedCase{"SnapToFourDirectionsOnItsStretch", {30, 33, 100, 224, 250}, [](TGene& g) { SnapOver(g, 1, 3, 4); },
                    {30, 64, 128, 0, 250}},
        TPlacedCase{"SnapToEightDirections", {20, 100, 31}, [](TGene& g) { SnapOver(g, 0, 3, 8); }, {32, 96, 32}},
        TPlacedCase{"SnapOutsideOrWithoutDirections", {20, 100}, [](TGene& g) { SnapOver(g, 1, 3, 4); SnapOver(g, 0, 2, 0); },
                    {20, 100}},
        // 16 * sqrt(k / 4) for k = 1..4: 8, 11.3, 13.9, 16.
        TPlacedCase{"SpiralOutwardsTurnsFastFirst", Repeat(0, 6), [](TGene& g) { SpiralOver(g, 1, 4, 16, true); },
                    {0, 8, 11, 14, 16, 16}},
        TPlacedCase{"SpiralInwardsTurnsSlowFirst", Repeat(0, 6), [](TGene& g) { SpiralOver(g, 1, 4, 16, false); },
                    {0, 1, 4, 9, 16, 16}},
        TPlacedCase{"SpiralLeftCarriesTheRestOn", {10, 200, 30, 40}, [](TGene& g) { SpiralOver(g, 1, 2, -16, true); },
                    {10, 255, 250, 4}},
        TPlacedCase{"SpiralOutsideChangesNothing", {1, 2}, [](TGene& g) { SpiralOver(g, 1, 2, 5, true); }, {1, 2}},
        // Mirrored about direction 10: 20 becomes 0, 30 becomes -10.
        TPlacedCase{"FlipMirrorsTheRest", {0, 10, 20, 30}, [](TGene& g) { FlipAt(g, 2); }, {0, 10, 0, 246}},
        TPlacedCase{"FlipOutsideChangesNothing", {0, 10, 20}, [](TGene& g) { FlipAt(g, 0); FlipAt(g, 3); }, {0, 10, 20}},
        // {1, 4, 5, 6} left, resampled to six bytes.
        TPlacedCase{"CutTakesOutAndResamples", {1, 2, 3, 4, 5, 6}, [](TGene& g) { CutOver(g, 1, 2); }, {1, 4, 4, 5, 6, 6}},
        TPlacedCase{"CutLeavesAByteOrNothing", {1, 2}, [](TGene& g) { CutOver(g, 0, 2); CutOver(g, 1, 2); }, {1, 2}}),
    [](const testing::TestParamInfo<TPlacedCase>& anInfo) { return anInfo.param.Name; });

TEST(ShapeSteps, TurnOverSumsTheShorterTurns) {
    TGene gene;
    SetBytes(gene, {0, 10, 20, 30, 40});
    EXPECT_EQ(40, TurnOver(gene, 1, 4));
    SetBytes(gene, {250, 6, 250});
    EXPECT_EQ(0, TurnOver(gene, 0, 3));
    EXPECT_EQ(12, TurnOver(gene, 0, 2));
    EXPECT_EQ(0, TurnOver(gene, 2, 2)) << "outside the gene";
}

// What a person sees: the steps make the figures they are named for.
TEST(ShapeSteps, MakeTheFiguresTheyAreNamedFor) {
    TGene gene;
    SetBytes(gene, Repeat(0, 120));
    CurlOver(gene, 0, 120, 256);
    EXPECT_LT(ShapeDistance(gene, gene), 1e-12);
    TGene ring;
    SetBytes(ring, Ring(120));
    EXPECT_LT(ShapeDistance(gene, ring), 0.01) << "a line curled by a whole turn is a ring";

    RandSeed(8);
    gene.SetSize(120);
    FillRandom(gene);
    ArcOver(gene, 0, 120, 256);
    EXPECT_LT(ShapeDistance(gene, ring), 0.01) << "any walk made one arc of a whole turn is a ring";
    TGene square;
    SetBytes(square, Join(Join(Repeat(0, 30), Repeat(64, 30)), Join(Repeat(128, 30), Repeat(192, 30))));
    TGene polygon(&ring);
    PolygonOver(polygon, 0, 120, 4, 256);
    EXPECT_LT(ShapeDistance(polygon, square), 0.01) << "a ring made four sides is a square";

    TGene snapped(&ring);
    SnapOver(snapped, 0, 120, 4);
    EXPECT_LT(ShapeDistance(snapped, square), 0.01) << "a ring snapped to four directions is a square";
    TBytes spiral;
    for (int i = 0; i < 120; ++i) spiral.push_back(static_cast<int>(std::lround(768.0 * std::sqrt((i + 0.5) / 120.0))) & 0xFF);
    SetBytes(gene, Repeat(0, 120));
    SpiralOver(gene, 0, 120, 768, true);
    // The same spiral sampled half a step later along it: near, where a ring is not.
    EXPECT_LT(Distance(BytesOf(gene), spiral), 0.025) << "a line made an outward spiral of three turns";
    EXPECT_GT(Distance(Ring(120), spiral), 0.035);

    // A loop twice the same way round, flipped after the byte where it comes round: an eight.
    TBytes doubleLoop;
    TBytes eight;
    for (int i = 0; i < 120; ++i) doubleLoop.push_back((64 + (i * 512) / 120) & 0xFF);
    for (int i = 0; i < 60; ++i) eight.push_back((64 + (i * 256) / 60) & 0xFF);
    for (int i = 0; i < 60; ++i) eight.push_back((64 - (i * 256) / 60) & 0xFF);
    SetBytes(gene, doubleLoop);
    FlipAt(gene, 61);
    EXPECT_LT(Distance(BytesOf(gene), eight), 0.01) << "a double loop flipped is an eight";
    EXPECT_GT(Distance(doubleLoop, eight), 0.04);
    // A square without its last side: a letter U with a flat bottom.
    TBytes letterU = Repeat(0, 45);
    for (int i = 0; i < 30; ++i) letterU.push_back(static_cast<int>(std::lround(128.0 * (i + 0.5) / 30.0)));
    letterU = Join(letterU, Repeat(128, 45));
    TGene cut(&square);
    CutOver(cut, 90, 30);
    EXPECT_LT(Distance(BytesOf(cut), letterU), 0.025) << "a square cut open is a U";
    EXPECT_GT(Distance(BytesOf(square), letterU), 0.03);

    // A zigzag down smoothed is closer to the straight line it wanders along.
    TBytes jagged;
    for (int i = 0; i < 120; ++i) jagged.push_back(i % 2 == 0 ? 20 : 236);
    SetBytes(gene, jagged);
    SmoothOver(gene, 0, 120, 1);
    EXPECT_LT(Distance(BytesOf(gene), Repeat(0, 120)), Distance(jagged, Repeat(0, 120)));
}


// The documented draws, replayed one Random call at a time.
int32_t ReplayAmount(int32_t anAmplitude) {
    const int32_t scaled = anAmplitude >> Random(kAmountScales);
    return scaled - Random(2 * scaled + 1);
}

struct TStretchDraw {
    int32_t Start;
    int32_t Length;
};

TStretchDraw ReplayStretch(int32_t aSize) {
    const int32_t length = std::max(1, aSize >> Random(5));
    return {Random(aSize - length + 1), length};
}

struct TDrawnCase {
    std::string Name;
    std::function<void(TGene&, const TBreedingParams&)> Step;
    std::function<void(TGene&, int32_t)> Replay;  // with the range R
};

class DrawnShapeSteps : public testing::TestWithParam<TDrawnCase> {};

TEST_P(DrawnShapeSteps, MakeExactlyTheDocumentedDraws) {
    const TDrawnCase& c = GetParam();
    for (const int32_t size : {0, 1, 2, 7, 120}) {
        for (const int range : {0, 1, 5, 255}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " R " << range);
            RandSeed(static_cast<uint64_t>(size) * 1000U + static_cast<uint64_t>(range));
            TGene gene;
            gene.SetSize(size);
            FillRandom(gene);
            TGene replayed(&gene);
            TBreedingParams params;
            params.MutationRange = static_cast<uint8_t>(range);
            const TRandomState start = GetRandomState();
            c.Step(gene, params);
            const TRandomState after = GetRandomState();
            SetRandomState(start);
            c.Replay(replayed, range);
            EXPECT_EQ(BytesOf(replayed), BytesOf(gene));
            EXPECT_EQ(GetRandomState(), after);
            if (size <= 0) {
                EXPECT_EQ(start, after) << "no bytes, no draw";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrawnShapeSteps,
    testing::Values(
        TDrawnCase{"Bend", Bend,
                   [](TGene& g, int32_t r) {
                       if (g.Size() <= 0) return;
                       const int32_t index = Random(g.Size());
                       BendAt(g, index, ReplayAmount(kBendTurnPerRange * r));
                   }},
        TDrawnCase{"Curl", Curl,
                   [](TGene& g, int32_t r) {
                       if (g.Size() <= 0) return;
                       const TStretchDraw s = ReplayStretch(g.Size());
                       CurlOver(g, s.Start, s.Length, ReplayAmount(kCurlTurnPerRange * r));
                   }},
        TDrawnCase{"Smooth", Smooth,
                   [](TGene& g, int32_t r) {
                       if (g.Size() <= 0) return;
                       const TStretchDraw s = ReplayStretch(g.Size());
                       SmoothOver(g, s.Start, s.Length, 1 + Random(r + 1));
                   }},
        TDrawnCase{"Stretch", Stretch,
                   [](TGene& g, int32_t r) {
                       const int32_t n = g.Size();
                       if (n < 2) return;
                       const int32_t length = std::max(1, (n - 1) >> Random(5));
                       const int32_t start = Random(n - length);
                       const int32_t most = std::clamp(length * r / 10, 1, n);
                       StretchOver(g, start, length, std::clamp(length + ReplayAmount(most), 1, n - start - 1));
                   }},
        TDrawnCase{"Arc", Arc,
                   [](TGene& g, int32_t r) {
                       if (g.Size() <= 0) return;
                       const TStretchDraw s = ReplayStretch(g.Size());
                       const int32_t own = TurnOver(g, s.Start, s.Length);
                       ArcOver(g, s.Start, s.Length, own + ReplayAmount(kCurlTurnPerRange * r));
                   }},
        TDrawnCase{"Corner", Corner,
                   [](TGene& g, int32_t r) {
                       if (g.Size() <= 0) return;
                       const TStretchDraw s = ReplayStretch(g.Size());
                       const int32_t corner = s.Start + Random(s.Length);
                       const int32_t own = TurnOver(g, s.Start, s.Length);
                       CornerOver(g, s.Start, s.Length, corner, own + ReplayAmount(kBendTurnPerRange * r));
                   }},
        TDrawnCase{"Polygon", Polygon,
                   [](TGene& g, int32_t r) {
                       if (g.Size() <= 0) return;
                       const TStretchDraw s = ReplayStretch(g.Size());
                       const int32_t sides = 2 + Random(5);
                       const int32_t own = TurnOver(g, s.Start, s.Length);
                       PolygonOver(g, s.Start, s.Length, sides, own + ReplayAmount(kCurlTurnPerRange * r));
                   }},
        TDrawnCase{"Snap", Snap,
                   [](TGene& g, int32_t) {
                       if (g.Size() <= 0) return;
                       const TStretchDraw s = ReplayStretch(g.Size());
                       SnapOver(g, s.Start, s.Length, 4 << Random(2));
                   }},
        TDrawnCase{"Spiral", Spiral,
                   [](TGene& g, int32_t r) {
                       if (g.Size() <= 0) return;
                       const TStretchDraw s = ReplayStretch(g.Size());
                       const bool outwards = Random(2) == 0;
                       const int32_t own = TurnOver(g, s.Start, s.Length);
                       SpiralOver(g, s.Start, s.Length, own + ReplayAmount(kCurlTurnPerRange * r), outwards);
                   }},
        TDrawnCase{"Flip", Flip,
                   [](TGene& g, int32_t) {
                       if (g.Size() <= 0) return;
                       FlipAt(g, Random(g.Size()));
                   }},
        TDrawnCase{"Cut", Cut,
                   [](TGene& g, int32_t) {
                       const int32_t n = g.Size();
                       if (n < 2) return;
                       const int32_t length = std::max(1, (n - 1) >> (1 + Random(4)));
                       CutOver(g, Random(n - length + 1), length);
                   }}),
    [](const testing::TestParamInfo<TDrawnCase>& anInfo) { return anInfo.param.Name; });

// Each kind stands for as many draws as its weight, one run of draws after another in the
// order of the kinds.
TEST(ShapeSteps, EachKindHasAsManyDrawsAsItsWeight) {
    std::vector<int32_t> draws(kShapeStepCount, 0);
    int32_t previous = 0;
    for (int32_t d = 0; d < kShapeStepWeightSum; ++d) {
        const auto kind = static_cast<int32_t>(ShapeStepOfDraw(d));
        EXPECT_GE(kind, previous) << d;
        previous = kind;
        ++draws[static_cast<size_t>(kind)];
    }
    for (size_t k = 0; k < draws.size(); ++k) EXPECT_EQ(kShapeStepWeights[k], draws[k]) << k;
    EXPECT_EQ(TShapeStep::Bend, ShapeStepOfDraw(0));
    EXPECT_EQ(TShapeStep::Snap, ShapeStepOfDraw(7));
    EXPECT_EQ(TShapeStep::Snap, ShapeStepOfDraw(9));
    EXPECT_EQ(TShapeStep::Spiral, ShapeStepOfDraw(10));
    EXPECT_EQ(TShapeStep::Cut, ShapeStepOfDraw(kShapeStepWeightSum - 1));
}

TEST(ShapeSteps, OneStepDrawsItsKindFirst) {
    const std::vector<std::function<void(TGene&, const TBreedingParams&)>> byKind = {
        Bend, Curl, Smooth, Stretch, Arc, Corner, Polygon, Snap, Spiral, Flip, Cut};
    ASSERT_EQ(static_cast<size_t>(kShapeStepCount), byKind.size());
    const TBreedingParams params;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        RandSeed(seed);
        TGene gene;
        gene.SetSize(60);
        FillRandom(gene);
        TGene replayed(&gene);
        const TRandomState start = GetRandomState();
        const TShapeStep kind = ShapeStep(gene, params);
        const TRandomState after = GetRandomState();
        SetRandomState(start);
        EXPECT_EQ(kind, ShapeStepOfDraw(Random(kShapeStepWeightSum)));
        byKind[static_cast<size_t>(kind)](replayed, params);
        EXPECT_EQ(BytesOf(replayed), BytesOf(gene)) << seed;
        EXPECT_EQ(GetRandomState(), after) << seed;
    }
}

TEST(ShapeSteps, ProbabilitySetsHowManyStepsAChildGets) {
    TBreedingParams params;
    TGene gene;
    gene.SetSize(30);
    for (const auto& [probability, steps] : {std::pair{0, 1}, std::pair{100, kMostShapeSteps}}) {
        params.MutationProbability = probability;
        RandSeed(4);
        FillRandom(gene);
        TGene replayed(&gene);
        const TRandomState start = GetRandomState();
        EXPECT_EQ(steps, ShapeSteps(gene, params)) << probability;
        const TRandomState after = GetRandomState();
        SetRandomState(start);
        for (int32_t i = 0; i < steps; ++i) {
            ShapeStep(replayed, params);
            if (i + 1 < kMostShapeSteps) Random(100);  // the draw that ends or goes on
        }
        EXPECT_EQ(BytesOf(replayed), BytesOf(gene)) << probability;
        EXPECT_EQ(GetRandomState(), after) << probability;
    }
}

// The children a seed breeds with the running steps' version. A change of the steps that alters
// them must raise kShapeStepsVersion (a lineage kept by the breeding program breeds its shape
// generations again only with the version they were bred with) and pin the new children here.
TEST(ShapeSteps, SeededChildrenArePinnedToTheStepsVersion) {
    ASSERT_EQ(2, kShapeStepsVersion) << "pin the children the new version breeds below";
    struct Pinned {
        uint64_t seed = 0;
        TBytes child;
    };
    const Pinned pinned[] = {
        {1, {64, 64, 64, 64, 96, 128, 128, 128, 128, 128, 160, 160, 160, 160, 160, 192, 192, 192, 192, 32, 32, 32, 32, 32}},
        {2, {0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240, 184, 184, 184, 184, 184, 184, 184, 184}},
        {3, {0, 16, 32, 48, 64, 80, 64, 48, 32, 16, 0, 16, 32, 48, 64, 64, 70, 74, 91, 96, 96, 96, 115, 115}},
        {20270103, {64, 64, 64, 110, 103, 103, 103, 103, 103, 167, 167, 167, 137, 137, 137, 106, 106, 106, 76, 76, 76, 46, 46, 46}},
    };
    TBreedingParams params;
    params.MutationProbability = 80;
    params.MutationRange = 12;
    for (const Pinned& p : pinned) {
        TGene gene;
        SetBytes(gene, Join(Ring(16), Repeat(40, 8)));
        RandSeed(p.seed);
        ShapeSteps(gene, params);
        EXPECT_EQ(p.child, BytesOf(gene)) << "seed " << p.seed << ": the steps changed; raise kShapeStepsVersion";
    }
}

}  // namespace
