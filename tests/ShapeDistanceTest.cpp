#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>
#include <string>
#include <vector>

#include "Rtl/Random.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"
#include "Worms/core/ShapeDistance.h"

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Repeat(uint8_t aByte, size_t aCount) { return TBytes(aCount, aByte); }

TBytes Join(std::initializer_list<TBytes> aParts) {
    TBytes joined;
    for (const TBytes& part : aParts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// A closed ring of aCount steps, turning by a whole number of 1/256 turns, or the other way.
TBytes Ring(size_t aCount, bool aClockwise = true) {
    TBytes ring;
    for (size_t i = 0; i < aCount; ++i) {
        const auto turn = static_cast<int>((i * 256) / aCount);
        ring.push_back(static_cast<uint8_t>(aClockwise ? turn : -turn));
    }
    return ring;
}

TBytes Square(size_t aSide) {
    return Join({Repeat(0, aSide), Repeat(64, aSide), Repeat(128, aSide), Repeat(192, aSide)});
}

double Distance(const TBytes& aFirst, const TBytes& aSecond) {
    return ShapeDistance(ShapeOutline(aFirst.data(), static_cast<int32_t>(aFirst.size())),
                         ShapeOutline(aSecond.data(), static_cast<int32_t>(aSecond.size())));
}

struct TDistanceCase {
    std::string Name;
    TBytes First;
    TBytes Second;
    double Low;
    double High;
};

class ShapeDistanceCases : public testing::TestWithParam<TDistanceCase> {};

TEST_P(ShapeDistanceCases, LiesInItsRangeEitherWayRound) {
    const TDistanceCase& c = GetParam();
    const double there = Distance(c.First, c.Second);
    EXPECT_GE(there, c.Low);
    EXPECT_LE(there, c.High);
    EXPECT_EQ(there, Distance(c.Second, c.First));
}

// An L: down, then right; its mirror goes down, then left.
const TBytes kEll = Join({Repeat(0, 20), Repeat(64, 10)});
const TBytes kMirroredEll = Join({Repeat(0, 20), Repeat(192, 10)});

INSTANTIATE_TEST_SUITE_P(
    Figures, ShapeDistanceCases,
    testing::Values(
        TDistanceCase{"SameGene", Ring(120), Ring(120), 0.0, 0.0},
        TDistanceCase{"SquareAtTwoLengths", Square(1), Square(10), 0.0, 1e-6},
        TDistanceCase{"LineAtTwoLengths", Repeat(0, 3), Repeat(0, 500), 0.0, 1e-6},
        // Rings of 64 and 256 sides start half a side apart: the resampled points fall between.
        TDistanceCase{"RingAtTwoLengths", Ring(64), Ring(256), 0.0, 0.01},
        // The fit stretches each axis on its own: a tall rectangle fills the square as a square.
        TDistanceCase{"RectangleFitsAsSquare", Join({Repeat(0, 30), Repeat(64, 5), Repeat(128, 30), Repeat(192, 5)}),
                      Square(8), 0.0, 1e-6},
        TDistanceCase{"SquareAndRing", Square(30), Ring(120), 0.055, 0.07},
        TDistanceCase{"MirroredEll", kEll, kMirroredEll, 0.2, 0.5},
        // A ring mirrored left to right is the same ring, walked the other way round.
        TDistanceCase{"MirroredRing", Ring(120, true), Ring(120, false), 0.0, 0.01},
        // Down the left side against along the top: each point's nearest is the corner.
        TDistanceCase{"LineDownAndLineRight", Repeat(0, 40), Repeat(64, 40), 0.4999, 0.5001},
        // No bytes: the single point (0, 0); a line down's points lie 0.5 from it on average.
        TDistanceCase{"EmptyAndEmpty", TBytes{}, TBytes{}, 0.0, 0.0},
        TDistanceCase{"EmptyAndLineDown", TBytes{}, Repeat(0, 10), 0.2499, 0.2501}),
    [](const testing::TestParamInfo<TDistanceCase>& anInfo) { return anInfo.param.Name; });

TEST(ShapeDistance, GenesGiveTheDistanceOfTheirOutlines) {
    RandSeed(5);
    TGene first;
    TGene second;
    first.SetSize(300);
    second.SetSize(200);
    FillRandom(first);
    FillRandom(second);
    const double fromGenes = ShapeDistance(first, second);
    EXPECT_EQ(fromGenes, ShapeDistance(ShapeOutline(first), ShapeOutline(second)));
    EXPECT_GT(fromGenes, 0.0);
    EXPECT_LE(fromGenes, std::sqrt(2.0));
}

// The comparison may run as vector code chosen by the processor; it must give the bits of the
// plain definition on every machine, so that a grid bred again chooses the same children.
TEST(ShapeDistance, GivesTheBitsOfThePlainDefinition) {
    RandSeed(17);
    for (int round = 0; round < 20; ++round) {
        TGene first;
        TGene second;
        first.SetSize(1 + Random(300));
        second.SetSize(1 + Random(300));
        FillRandom(first);
        FillRandom(second);
        const TShapeOutline a = ShapeOutline(first);
        const TShapeOutline b = ShapeOutline(second);
        std::vector<float> nearestToB(kShapeOutlinePoints, 8.0F);
        double sumA = 0.0;
        for (size_t i = 0; i < a.X.size(); ++i) {
            float nearest = 8.0F;
            for (size_t j = 0; j < b.X.size(); ++j) {
                const float dx = b.X[j] - a.X[i];
                const float dy = b.Y[j] - a.Y[i];
                const float squared = dx * dx + dy * dy;
                nearest = std::min(nearest, squared);
                nearestToB[j] = std::min(nearestToB[j], squared);
            }
            sumA += std::sqrt(static_cast<double>(nearest));
        }
        double sumB = 0.0;
        for (const float squared : nearestToB) sumB += std::sqrt(static_cast<double>(squared));
        EXPECT_EQ((sumA + sumB) / (2.0 * kShapeOutlinePoints), ShapeDistance(a, b)) << round;
    }
}

// The search of a nearest figure stops a comparison early: what it returns must be exactly the
// smaller of the bound and the distance, for bounds on either side of it and at it.
TEST(ShapeDistance, NearerDistanceIsTheSmallerOfTheBoundAndTheDistance) {
    RandSeed(23);
    for (int round = 0; round < 20; ++round) {
        TGene first;
        TGene second;
        first.SetSize(1 + Random(300));
        second.SetSize(1 + Random(300));
        FillRandom(first);
        FillRandom(second);
        const TShapeOutline a = ShapeOutline(first);
        const TShapeOutline b = ShapeOutline(second);
        const double distance = ShapeDistance(a, b);
        for (const double bound : {0.0, distance / 4, std::nextafter(distance, 0.0), distance,
                                   std::nextafter(distance, 2.0), distance * 1.5, 2.0,
                                   std::numeric_limits<double>::infinity()})
            EXPECT_EQ(std::min(bound, distance), NearerShapeDistance(a, b, bound)) << round << ' ' << bound;
    }
}

TEST(ShapeDistance, NegativeSizeIsTheEmptyFigure) {
    const TBytes line = Repeat(0, 10);
    EXPECT_EQ(Distance({}, line),
              ShapeDistance(ShapeOutline(nullptr, -5), ShapeOutline(line.data(), static_cast<int32_t>(line.size()))));
}

TEST(ShapeDistance, OutlineIsEvenlySpacedFromFirstToLastPoint) {
    const TBytes line = Repeat(64, 7);  // along the top, fitted from x 0 to 1
    const TShapeOutline outline = ShapeOutline(line.data(), static_cast<int32_t>(line.size()));
    for (int32_t j = 0; j < kShapeOutlinePoints; ++j) {
        EXPECT_NEAR(outline.X[static_cast<size_t>(j)], static_cast<double>(j) / (kShapeOutlinePoints - 1), 1e-6) << j;
        EXPECT_NEAR(outline.Y[static_cast<size_t>(j)], 0.0, 1e-6) << j;
    }
}

}  // namespace
