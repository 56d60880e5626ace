/*
 * Checks the operations that fill, mutate, cross and morph genes, both for the bytes they produce
 * and for the random numbers they use up. For the drawing operations a test seeds the generator,
 * runs the operation and saves the generator's state, then seeds it again alike and replays the
 * expected draws on plain bytes. Bytes and states must both agree, so an extra, missing or
 * reordered draw is noticed even when the bytes happen to match. The morphs draw nothing and are
 * checked against worked values instead. All tests share the one global generator, so the order of
 * seeding, running and saving matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "Rtl/Exceptions.h"
#include "Rtl/Random.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"
#include "tests/GeneBytes.h"
#include "Worms/core/Percentage.h"

namespace {

// Reseeds the global generator and leaves it advanced by aCount draws, so a test must build its
// bytes before it seeds for the operation it measures.
TBytes RandomBytes(size_t aCount, uint64_t aSeed) {
    RandSeed(aSeed);
    TBytes bytes(aCount);
    for (int& b : bytes) b = Random(256);
    return bytes;
}

TBreedingParams Params(int32_t aCrossOver, int32_t aMutation, uint8_t aRange, int32_t aMorph) {
    TBreedingParams p;
    p.CrossOverProbability = aCrossOver;
    p.MutationProbability = aMutation;
    p.MutationRange = aRange;
    p.MorphPercentage = aMorph;
    return p;
}

// The generator's state after aCount draws of Random(aRange) from aSeed.
TRandomState StateAfterDraws(uint64_t aSeed, int32_t aCount, int32_t aRange) {
    // This overwrites the generator's current state. A caller that still needs the state an
    // operation left must save it first.
    RandSeed(aSeed);
    for (int32_t i = 0; i < aCount; ++i) Random(aRange);
    return GetRandomState();
}

// The documented draws, replayed one Random call at a time from the current state.
void ReplayMutate(TBytes& aBytes, int32_t aProbability, int32_t aRange) {
    for (int& b : aBytes) {
        // The second draw is made only on a hit, so the number of draws depends on the outcome of
        // the first ones. The step runs from -aRange to aRange, and the added 256 keeps the sum
        // positive before the remainder: byte 0 with range 2 and a draw of 4 gives 254.
        if (Random(100) < aProbability) b = (b + 256 + aRange - Random(2 * aRange + 1)) % 256;
    }
}

void ReplayCrossover(TBytes& aBytes, const TBytes& aPartner, int32_t aProbability) {
    // The same probability decides whether copying starts switched on and, later, whether it
    // switches over after a byte.
    bool copying = Random(100) < aProbability;
    const size_t common = std::min(aBytes.size(), aPartner.size());
    for (size_t i = 0; i < common; ++i) {
        if (copying) aBytes[i] = aPartner[i];
        // Drawn after the copy, so a switch takes effect from the next byte. The draw is also made
        // after the last common byte, where it can no longer change anything.
        if (Random(100) < aProbability) copying = !copying;
    }
}

}  // namespace

TEST(Percentage, HoldsZeroToHundredAndRefusesTheRest) {
    for (int32_t v = 0; v <= 100; ++v) EXPECT_EQ(v, TPercentage(v));
    // 256 and the smallest int32_t both have a low byte of 0, so they would pass as 0 if the value
    // were narrowed to a byte before the range check.
    for (int32_t bad : {101, 255, 256, -1, std::numeric_limits<int32_t>::min()}) {
        EXPECT_THROW(TPercentage{bad}, ERangeError) << bad;
        TPercentage p = 42;
        EXPECT_THROW(p = bad, ERangeError) << bad;
        EXPECT_EQ(42, p) << "a refused value must leave the old one";
    }
    const TBreedingParams defaults;
    EXPECT_EQ(33, defaults.CrossOverProbability);
    EXPECT_EQ(50, defaults.MutationProbability);
    EXPECT_EQ(5, defaults.MutationRange);
    EXPECT_EQ(20, defaults.MorphPercentage);
}

TEST(FillRandom, DrawsOneByteAfterAnotherAndNothingForEmptyGenes) {
    for (int32_t size : {0, -5, 1, 120}) {
        TGene gene;
        gene.SetSize(size);
        RandSeed(11);
        FillRandom(gene);
        const TRandomState after = GetRandomState();

        RandSeed(11);
        // A negative size means no bytes. Without the clamp, -5 would turn into a huge size_t.
        TBytes expected(static_cast<size_t>(std::max(size, 0)));
        for (int& b : expected) b = Random(256);
        EXPECT_EQ(expected, BytesOf(gene)) << "size " << size;
        EXPECT_EQ(GetRandomState(), after) << "size " << size;
        if (size <= 0) {
            // Zero draws leave the state exactly as seeding made it; the range of 1 is not used.
            EXPECT_EQ(StateAfterDraws(11, 0, 1), after) << "size " << size;
        }
    }
}

TEST(Mutate, MakesExactlyTheDocumentedDrawsInOrder) {
    struct Case { int32_t probability; uint8_t range; };
    // The pairs include both ends of probability and range. With range 0 a hit still draws
    // Random(1), which can only give 0.
    const Case cases[] = {{50, 5}, {5, 2}, {37, 1}, {100, 255}, {100, 0}, {0, 7}, {0, 0}};
    const TBytes original = RandomBytes(500, 3);
    for (const Case& c : cases) {
        // The braces turn the uint8_t into an int, which would otherwise be printed as a
        // character.
        SCOPED_TRACE(testing::Message() << "P " << c.probability << " R " << int{c.range});
        TGene gene;
        SetBytes(gene, original);
        RandSeed(99);
        Mutate(gene, Params(33, c.probability, c.range, 20));
        const TRandomState after = GetRandomState();

        RandSeed(99);
        TBytes expected = original;
        ReplayMutate(expected, c.probability, c.range);
        EXPECT_EQ(expected, BytesOf(gene));
        EXPECT_EQ(GetRandomState(), after);
        // No chance or no range: every byte stays, yet the draws above were all made.
        if (c.probability == 0 || c.range == 0) {
            EXPECT_EQ(original, BytesOf(gene));
        }
        if (c.probability == 0) {
            // With probability 0 no byte is hit, so the count is fixed: one draw for each of the
            // 500 bytes and no second ones.
            EXPECT_EQ(StateAfterDraws(99, 500, 100), after);
        }
    }
}

TEST(Mutate, StepsWrapAroundWithinAByte) {
    struct Case { int fill; uint8_t range; int wrapped; };
    // The third value is the fill moved by the full range across the seam: 255 + 1 gives 0, 0 - 2
    // gives 254 and 254 + 3 gives 1.
    const Case cases[] = {{255, 1, 0}, {0, 2, 254}, {254, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << " R " << int{c.range});
        TGene gene;
        SetBytes(gene, TBytes(400, c.fill));
        RandSeed(5);
        Mutate(gene, Params(33, 100, c.range, 20));
        const TBytes bytes = BytesOf(gene);
        for (int b : bytes) {
            // Turns the difference into a signed step from -128 to 127, so that a wrapped byte
            // counts as a small move. From fill 255 to byte 0 it is (0 - 255 + 384) % 256 - 128 =
            // 1.
            const int step = (b - c.fill + 256 + 128) % 256 - 128;
            EXPECT_LE(std::abs(step), c.range) << "byte " << b;
        }
        EXPECT_NE(bytes.end(), std::find(bytes.begin(), bytes.end(), c.wrapped));
    }
}

TEST(Crossover, NilPartnerDoesNothingAtAll) {
    const TBytes original = RandomBytes(120, 8);
    TGene gene;
    SetBytes(gene, original);
    RandSeed(1);
    const TRandomState before = GetRandomState();
    // Both probabilities are 100, so a crossover that went ahead in spite of the missing partner
    // would be certain to draw.
    EXPECT_FALSE(Crossover(gene, nullptr, Params(100, 100, 5, 20)));
    EXPECT_EQ(before, GetRandomState());
    EXPECT_EQ(original, BytesOf(gene));
}

TEST(Crossover, MakesExactlyTheDocumentedDrawsForAnySizes) {
    struct Case { int32_t size; int32_t partnerSize; int32_t probability; };
    // The sizes make the gene longer than, shorter than and as long as its partner, with either
    // one empty as well. The common length, which sets the number of draws, is the smaller size
    // and at least 0.
    const Case cases[] = {{120, 50, 33}, {50, 120, 33}, {120, 120, 33}, {120, 120, 70},
                          {120, 0, 33},  {0, 120, 33},  {120, -3, 33}, {120, 50, 100}, {120, 50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " <- " << c.partnerSize << " at C " << c.probability);
        const TBytes original = RandomBytes(static_cast<size_t>(c.size), 21);
        const TBytes partnerBytes = RandomBytes(static_cast<size_t>(std::max(c.partnerSize, 0)), 22);
        TGene gene;
        SetBytes(gene, original);
        TGene partner;
        SetBytes(partner, partnerBytes);
        if (c.partnerSize < 0) partner.SetSize(c.partnerSize);  // holds no bytes

        RandSeed(77);
        EXPECT_TRUE(Crossover(gene, &partner, Params(c.probability, 50, 5, 20)));
        const TRandomState after = GetRandomState();

        RandSeed(77);
        TBytes expected = original;
        ReplayCrossover(expected, partnerBytes, c.probability);
        EXPECT_EQ(expected, BytesOf(gene));
        EXPECT_EQ(GetRandomState(), after);
        const int32_t common = std::max(0, std::min(c.size, c.partnerSize));
        // One draw decides the start and one follows each common byte: 120 bytes with a partner of
        // 50 take 51 draws, with an empty partner just 1. This check reseeds the generator, so it
        // works on the saved state.
        EXPECT_EQ(StateAfterDraws(77, 1 + common, 100), after) << "1 + n draws";
        EXPECT_EQ(partnerBytes, BytesOf(partner)) << "the partner is only read";
        for (int32_t i = common; i < c.size; ++i) EXPECT_EQ(original[static_cast<size_t>(i)], gene[i]) << i;
    }
}

TEST(Crossover, CertainSwitchTakesEvenIndexesAndNoSwitchTakesNothing) {
    TBytes own(120);
    TBytes other(120);
    for (int i = 0; i < 120; ++i) {
        // The two genes differ at every index, since i equals 255 - i for no whole number. Each
        // byte therefore tells which gene it came from.
        own[static_cast<size_t>(i)] = i;
        other[static_cast<size_t>(i)] = 255 - i;
    }
    TGene partner;
    SetBytes(partner, other);

    TGene always;
    SetBytes(always, own);
    Crossover(always, &partner, Params(100, 50, 5, 20));
    // At 100 percent copying starts switched on and switches after every byte, so index 0 becomes
    // 255, index 1 stays 1 and index 2 becomes 253.
    for (int32_t i = 0; i < 120; ++i) EXPECT_EQ(i % 2 == 0 ? 255 - i : i, always[i]) << i;

    TGene never;
    SetBytes(never, own);
    Crossover(never, &partner, Params(0, 50, 5, 20));
    EXPECT_EQ(own, BytesOf(never));

    // Mating with itself changes nothing but still draws.
    TGene self;
    SetBytes(self, own);
    RandSeed(4);
    Crossover(self, &self, Params(50, 50, 5, 20));
    EXPECT_EQ(own, BytesOf(self));
    EXPECT_EQ(StateAfterDraws(4, 121, 100), GetRandomState());
}

TEST(MorphTo, MovesThePercentageOfTheWayRoundingDown) {
    struct Case { int from; int to; int32_t percentage; int expected; };
    // The new value itself is rounded down, not the size of the move. From 254 to 255 at 20
    // percent, 254.2 becomes 254 and nothing moves; from 1 to 0, 0.8 becomes 0 and the partner's
    // byte is reached at once.
    const Case cases[] = {
        {250, 5, 20, 201}, {254, 255, 20, 254}, {1, 0, 20, 0},  {0, 255, 20, 51},
        {17, 200, 0, 17},  {17, 200, 100, 200}, {255, 0, 100, 0}, {100, 0, 99, 1},
    };
    for (const Case& c : cases) {
        TGene gene;
        SetBytes(gene, {c.from});
        TGene partner;
        SetBytes(partner, {c.to});
        RandSeed(6);
        const TRandomState before = GetRandomState();
        EXPECT_TRUE(MorphTo(gene, &partner, Params(33, 50, 5, c.percentage)));
        EXPECT_EQ(c.expected, gene[0]) << c.from << " -> " << c.to << " at " << c.percentage;
        EXPECT_EQ(before, GetRandomState()) << "a morph draws nothing";
    }
}

TEST(MorphTo, FromBelowStopsShortAndOnlyCommonBytesMove) {
    TGene gene;
    SetBytes(gene, {254});
    TGene top;
    SetBytes(top, {255});
    // The default morph percentage of 20 gives 254.2 every time, which rounds down to 254 again,
    // so no number of repeats reaches 255.
    for (int i = 0; i < 1000; ++i) MorphTo(gene, &top, TBreedingParams{});
    EXPECT_EQ(254, gene[0]);

    const TBytes original = RandomBytes(120, 30);
    TGene longer;
    SetBytes(longer, original);
    TGene shorter;
    SetBytes(shorter, TBytes(50, 0));
    MorphTo(longer, &shorter, Params(33, 50, 5, 100));
    // At 100 percent the 50 common bytes become the partner's 0, and the 70 beyond them keep their
    // old values.
    for (int32_t i = 0; i < 120; ++i) EXPECT_EQ(i < 50 ? 0 : original[static_cast<size_t>(i)], longer[i]) << i;

    EXPECT_FALSE(MorphTo(longer, nullptr, Params(33, 50, 5, 100)));
    // The 0 comes from the morph before; the refused call has left it alone.
    EXPECT_EQ(0, longer[0]);
}

TEST(MorphShortWay, TurnsEachByteAlongTheShorterArc) {
    struct Case { int from; int to; int32_t percentage; int expected; };
    // The difference is taken along the circle of 256 values, scaled by the percentage and rounded
    // to a whole step, with halves going away from zero. A step that rounds to 0 becomes one unit
    // unless the percentage is 0, which is why 254 reaches 255 here but not with MorphTo.
    const Case cases[] = {
        {250, 5, 20, 252},   // across the 255/0 seam: 11 up, a fifth of it rounds to 2
        {5, 250, 20, 3},     // and back down across it
        {100, 104, 20, 101}, // 0.8 of a unit rounds to 1
        {103, 104, 20, 104}, // 0.2 of a unit: still one unit while the bytes differ
        {3, 0, 1, 2},        // the smallest percentage moves one unit
        {254, 255, 20, 255}, {1, 0, 20, 0},
        {0, 127, 50, 64},    // 63.5 rounds away from zero
        {0, 129, 50, 192},   // 127 down is shorter than 129 up
        {0, 128, 50, 64},    // half way round turns up
        {128, 0, 50, 192},
        {17, 200, 0, 17},    // 0 percent moves nothing
        {17, 200, 100, 200}, {255, 0, 100, 0}, {10, 10, 50, 10},
    };
    for (const Case& c : cases) {
        TGene gene;
        SetBytes(gene, {c.from});
        TGene partner;
        SetBytes(partner, {c.to});
        RandSeed(6);
        const TRandomState before = GetRandomState();
        EXPECT_TRUE(MorphShortWay(gene, &partner, Params(33, 50, 5, c.percentage)));
        EXPECT_EQ(c.expected, gene[0]) << c.from << " -> " << c.to << " at " << c.percentage;
        EXPECT_EQ(before, GetRandomState()) << "a morph draws nothing";
    }
}

// The distance along the circle shrinks with every morph until the partner's byte is reached.
TEST(MorphShortWay, RepeatedMorphsReachThePartnerFromEveryByte) {
    const auto distance = [](int a, int b) {
        // The mask brings a negative difference into 0 to 255, and the smaller of the two ways
        // round is at most 128. From 250 to 5 it is 11, and the same back.
        const int d = (b - a) & 0xFF;
        return std::min(d, 256 - d);
    };
    // 0 percent is left out because it moves nothing, so the distance could not shrink.
    for (const int32_t percentage : {1, 20, 99}) {
        for (int from = 0; from < 256; ++from) {
            for (int to = 0; to < 256; ++to) {
                TGene gene;
                SetBytes(gene, {from});
                TGene partner;
                SetBytes(partner, {to});
                int steps = 0;
                // The bytes are at most 128 apart and each morph must bring them at least one unit
                // closer, so 128 morphs are enough. The limit keeps the loop finite.
                while (gene[0] != to && steps <= 128) {
                    const int before = distance(gene[0], to);
                    MorphShortWay(gene, &partner, Params(33, 50, 5, percentage));
                    ASSERT_LT(distance(gene[0], to), before) << from << " -> " << to << " at " << percentage;
                    ++steps;
                }
                ASSERT_EQ(to, gene[0]) << from << " -> " << to << " at " << percentage;
            }
        }
    }
}

TEST(MorphShortWay, OnlyCommonBytesMoveAndANilPartnerDoesNothing) {
    const TBytes original = RandomBytes(120, 31);
    TGene longer;
    SetBytes(longer, original);
    TGene shorter;
    SetBytes(shorter, TBytes(50, 7));
    EXPECT_TRUE(MorphShortWay(longer, &shorter, Params(33, 50, 5, 100)));
    for (int32_t i = 0; i < 120; ++i) EXPECT_EQ(i < 50 ? 7 : original[static_cast<size_t>(i)], longer[i]) << i;
    EXPECT_EQ(TBytes(50, 7), BytesOf(shorter)) << "the partner is only read";

    EXPECT_FALSE(MorphShortWay(longer, nullptr, Params(33, 50, 5, 100)));
    // The 7 was put there by the full morph above, so it shows that the call without a partner
    // wrote nothing.
    EXPECT_EQ(7, longer[0]);
}
