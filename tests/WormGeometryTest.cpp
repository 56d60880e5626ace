/*
 * Checks the path from a gene to screen pixels: BuildPoints walks one unit step per gene byte and
 * returns the bounding box, ScalePoints fits the points into a width and height in place, and
 * RoundPixel turns coordinates into integers. Small figures are compared with worked pixels, while
 * many random and chosen genes are compared bit for bit with BuildPointsReference. Rounding, the
 * point list and the integer limits have tests of their own. The bounds have to come from the walk
 * before scaling, because scaling overwrites the points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "Rtl/Exceptions.h"
#include "Rtl/Random.h"
#include "Rtl/Rounding.h"
#include "Worms/core/Gene.h"
#include "Worms/core/WormGeometry.h"
#include "Worms/core/WormPointList.h"

namespace {

using TPixels = std::vector<std::pair<int32_t, int32_t>>;

// What one paint computes: the list, the walk, the fit and the pixel of every point.
TPixels PixelsOf(const std::vector<TWormData>& aGene, int32_t aWidth, int32_t aHeight, uint8_t aClearance) {
    const auto size = static_cast<int32_t>(aGene.size());
    // The list holds one point more than the gene has bytes, as the starting point comes first.
    TWormPointList points(size);
    const TWormBounds bounds = BuildPoints(aGene.data(), size, points.Data());
    ScalePoints(points.Data(), points.Count(), bounds, aWidth, aHeight, aClearance);
    TPixels pixels;
    for (int32_t i = 0; i < points.Count(); ++i) pixels.emplace_back(RoundPixel(points[i].X), RoundPixel(points[i].Y));
    return pixels;
}

// Stricter than ==, which takes 0.0 and -0.0 as equal.
bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// A rounding's outcome: the pixel, or nothing when it raised the range error.
template <typename RoundFn>
std::optional<int32_t> Outcome(RoundFn aRound, double aValue) {
    // Turning the exception into a value lets two roundings be compared in one check: same pixel,
    // or both refused.
    try {
        return aRound(aValue);
    } catch (const ERangeError&) {
        return std::nullopt;
    }
}

// The table walk must give the very bits of the walk that computes sine and cosine at every
// step, down to the scaled points and pixels.
void ExpectSameAsPerStepWalk(const std::vector<TWormData>& aGene, int32_t aWidth, int32_t aHeight, uint8_t aClearance) {
    const auto size = static_cast<int32_t>(aGene.size());
    TWormPointList fast(size);
    TWormPointList plain(size);
    const TWormBounds b = BuildPoints(aGene.data(), size, fast.Data());
    const TWormBounds r = BuildPointsReference(aGene.data(), size, plain.Data());
    ASSERT_TRUE(SameBits(b.MinX, r.MinX) && SameBits(b.MaxX, r.MaxX) && SameBits(b.MinY, r.MinY) &&
                SameBits(b.MaxY, r.MaxY));
    // The walk starts at the origin, so the box contains 0 on both axes even when all steps go one
    // way.
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    for (int32_t i = 0; i < fast.Count(); ++i) {
        // An assertion that fails here leaves only this helper; the calling test goes on with its
        // next gene.
        ASSERT_TRUE(SameBits(fast[i].X, plain[i].X) && SameBits(fast[i].Y, plain[i].Y)) << "point " << i;
        minX = std::min(minX, fast[i].X);
        maxX = std::max(maxX, fast[i].X);
        minY = std::min(minY, fast[i].Y);
        maxY = std::max(maxY, fast[i].Y);
    }
    // Compared by value, because the minimum and maximum may settle on either sign of zero.
    EXPECT_TRUE(minX == b.MinX && maxX == b.MaxX && minY == b.MinY && maxY == b.MaxY) << "bounds of the points";

    ScalePoints(fast.Data(), fast.Count(), b, aWidth, aHeight, aClearance);
    ScalePoints(plain.Data(), plain.Count(), r, aWidth, aHeight, aClearance);
    for (int32_t i = 0; i < fast.Count(); ++i) {
        ASSERT_TRUE(SameBits(fast[i].X, plain[i].X) && SameBits(fast[i].Y, plain[i].Y)) << "scaled " << i;
        // The reference side uses the general rounding and the fast side RoundPixel, so this
        // covers both the walk and the rounding.
        ASSERT_EQ(RoundToInt(plain[i].X), RoundPixel(fast[i].X)) << "pixel " << i;
        ASSERT_EQ(RoundToInt(plain[i].Y), RoundPixel(fast[i].Y)) << "pixel " << i;
    }
}

}  // namespace

TEST(WormGeometry, WorkedFiguresGiveTheirPixels) {
    struct Case {
        const char* name;
        std::vector<TWormData> gene;
        int32_t width;
        int32_t height;
        uint8_t clearance;
        TPixels pixels;
    };
    const std::vector<TWormData> square{0, 64, 128, 192};
    // A byte is a direction in 256ths of a turn: 0 goes down, 64 right, 128 up, 192 left. The
    // clearance is taken off both sides, so 80 pixels with clearance 10 leave 60. For height 81
    // the middle lies at 10 + 61 / 2 = 40.5, which rounds to the even 40; height 83 gives 41.5 and
    // 42. A width of 10 leaves 10 - 20 = -10 pixels, which puts x = 1 at 10 - 10 = 0.
    const Case cases[] = {
        {"square", square, 80, 80, 10, {{10, 10}, {10, 70}, {70, 70}, {70, 10}, {10, 10}}},
        {"middle 40.5 rounds down", {0, 0}, 80, 81, 10, {{10, 10}, {10, 40}, {10, 71}}},
        {"middle 41.5 rounds up", {0, 0}, 80, 83, 10, {{10, 10}, {10, 42}, {10, 73}}},
        {"empty gene", {}, 80, 80, 10, {{10, 10}}},
        {"empty gene, other clearance", {}, 50, 60, 3, {{3, 3}}},
        {"straight down, ties to even", {0, 0, 0, 0}, 80, 90, 10, {{10, 10}, {10, 28}, {10, 45}, {10, 62}, {10, 80}}},
        {"walk to the left", {192, 192, 0}, 80, 80, 10, {{70, 10}, {40, 10}, {10, 10}, {10, 70}}},
        {"width twice the clearance", square, 20, 80, 10, {{10, 10}, {10, 70}, {10, 70}, {10, 10}, {10, 10}}},
        {"narrower: mirrored left of the margin", square, 10, 80, 10, {{10, 10}, {10, 70}, {0, 70}, {0, 10}, {10, 10}}},
        {"lower: mirrored above the margin", {0, 0}, 80, 16, 10, {{10, 10}, {10, 8}, {10, 6}}},
        // X spans sin(21/256 turn) = 0.4929 < 1: only that fraction of the 100 pixels is used.
        {"x range below one", {21, 0}, 120, 80, 10, {{10, 10}, {59, 38}, {59, 70}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pixels, PixelsOf(c.gene, c.width, c.height, c.clearance))
            << c.name << " on " << c.width << "x" << c.height << " clearance " << int{c.clearance};
    }
}

// Random genes over all bytes and over a few that keep the walk on the axes, cancel it to zero
// or land it on powers of two, where the table walk leaves its fast path; then walks found to
// step exactly onto a power of two, or to within a hair of halfway between two doubles, where
// a looser test for the fast path would give a different last bit.
TEST(WormGeometry, TableWalkMatchesPerStepWalkBitForBit) {
    struct Alphabet { const char* name; std::vector<TWormData> bytes; };
    std::vector<TWormData> all(256);
    // The counter is an int because a byte would wrap to 0 and never reach 256.
    for (int g = 0; g < 256; ++g) all[static_cast<size_t>(g)] = static_cast<TWormData>(g);
    const Alphabet alphabets[] = {
        {"any byte", all}, {"axes", {0, 64, 128, 192}}, {"back and forth", {0, 128}}, {"near axes", {1, 63, 127, 129, 255}},
    };
    // A fixed seed gives the same genes on each run, so a failure can be repeated.
    RandSeed(2718);
    for (const Alphabet& alphabet : alphabets) {
        for (int32_t size : {1, 2, 3, 64, 1000, 5000}) {
            for (int round = 0; round < 12; ++round) {
                std::vector<TWormData> gene(static_cast<size_t>(size));
                for (TWormData& g : gene) g = alphabet.bytes[static_cast<size_t>(Random(static_cast<int32_t>(alphabet.bytes.size())))];
                SCOPED_TRACE(testing::Message() << alphabet.name << ", size " << size << ", round " << round);
                // Sizes run from 1 to 2000 and clearances from 0 to 255, so some fits have no room
                // left and come out mirrored.
                ExpectSameAsPerStepWalk(gene, 1 + Random(2000), 1 + Random(2000), static_cast<uint8_t>(Random(256)));
            }
        }
    }
    const std::vector<TWormData> crafted[] = {
        {128, 179, 205},
        {64, 192, 192, 64, 192, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 192},
        {31, 198, 209, 106, 45, 149, 55},
        {255, 93, 104, 22, 194, 115, 200, 230, 128, 42, 92},
        {10, 43, 135, 250, 115, 210, 154, 202, 105, 87, 228},
    };
    for (const std::vector<TWormData>& gene : crafted) {
        SCOPED_TRACE(testing::Message() << "crafted walk starting " << int{gene[0]} << ", " << int{gene[1]});
        ExpectSameAsPerStepWalk(gene, 1000, 1000, 10);
    }
}

TEST(WormGeometry, PixelRoundingIsRoundToIntExactly) {
    struct Case { double in; int32_t out; };
    // Ties go to the even neighbour, also at the limits: -2147483648.5 rounds to the lowest int
    // and is accepted. 0.49999999999999994 is the largest double below one half; adding 0.5 and
    // cutting off the fraction would wrongly give 1.
    const Case cases[] = {
        {0.5, 0},  {1.5, 2},   {2.5, 2},   {40.5, 40}, {41.5, 42}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {-0.0, 0}, {0.49999999999999994, 0}, {1e9 + 0.5, 1000000000}, {2147483646.5, 2147483646},
        {2147483647.0, 2147483647}, {2147483647.4, 2147483647}, {-2147483648.0, -2147483647 - 1},
        {-2147483648.5, -2147483647 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, RoundPixel(c.in)) << c.in;

    // 2147483647.5 is a tie whose even neighbour is 2147483648, one above the highest int, and
    // -2147483648.6 rounds to one below the lowest. Infinities and NaN have no pixel and must
    // raise the same error.
    const double refused[] = {2147483647.5, -2147483648.6, 1099511627776.0, -1e300, -6755399441055745.0,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double bad : refused) EXPECT_THROW(RoundPixel(bad), ERangeError) << bad;

    // Every quarter and eighth over the screen range, and random values both sides of the limits.
    for (int32_t k = -80000; k <= 80000; ++k) ASSERT_EQ(RoundToInt(k / 8.0), RoundPixel(k / 8.0)) << k / 8.0;
    RandSeed(31);
    const auto general = [](double v) { return RoundToInt(v); };
    for (int i = 0; i < 100000; ++i) {
        // The first term spans -2^33 to just under 2^33 in steps of 16 and the second adds a
        // fraction in 65536ths. About a quarter of the values fit an int, so both accepted and
        // refused ones occur.
        const double v = (Random(1 << 30) - (1 << 29)) * 16.0 + Random(1 << 16) / 65536.0;
        ASSERT_EQ(Outcome(general, v), Outcome(RoundPixel, v)) << v;
    }
}

TEST(WormPointList, HoldsSizePlusOnePointsAndChecksItsByteSize) {
    struct Case { int32_t size; int32_t count; };
    // A negative size counts as 0, so there is room for the starting point whatever the size.
    const Case cases[] = {{0, 1}, {1, 2}, {5000, 5001}, {-1, 1}, {-5, 1}, {std::numeric_limits<int32_t>::min(), 1}};
    for (const Case& c : cases) {
        TWormPointList points(c.size);
        EXPECT_EQ(c.count, points.Count()) << c.size;
        ASSERT_NE(nullptr, points.Data());
    }
    // 134217727 + 1 points of 16 bytes are 2^31 bytes: one more than a signed 32-bit size holds.
    static_assert(sizeof(TWormPoint) == 16);
    // For the highest int, adding the one extra point would already overflow, before any
    // multiplication by 16.
    for (int32_t tooLarge : {134217727, std::numeric_limits<int32_t>::max()}) {
        // The braces matter: with parentheses the statement would declare a variable named
        // tooLarge instead of building a list.
        EXPECT_THROW(TWormPointList{tooLarge}, EIntOverflow) << tooLarge;
    }
}

TEST(WormGeometry, NegativeSizeWalksNoStepAndOverflowingBoxIsRefused) {
    TWormPointList points(-3);
    // With no step to walk, the gene is not read, so a null pointer will do.
    const TWormBounds bounds = BuildPoints(nullptr, -3, points.Data());
    EXPECT_TRUE(bounds.MinX == 0.0 && bounds.MaxX == 0.0 && bounds.MinY == 0.0 && bounds.MaxY == 0.0);
    // The box has no extent here. A range below one is treated as one, so nothing is divided by
    // zero and the single point lands on the clearance.
    ScalePoints(points.Data(), points.Count(), bounds, 80, 80, 10);
    EXPECT_EQ(10.0, points[0].X);
    EXPECT_EQ(10.0, points[0].Y);

    const int32_t lowest = std::numeric_limits<int32_t>::min();
    // Twice the clearance is subtracted from the width: lowest + 19 - 20 falls one below the
    // lowest int, while lowest + 20 in the last check lands exactly on it and is accepted.
    EXPECT_THROW(ScalePoints(points.Data(), points.Count(), bounds, lowest + 19, 80, 10), EIntOverflow);
    // The height has the same limit; even a clearance of 1 takes the lowest int out of range.
    EXPECT_THROW(ScalePoints(points.Data(), points.Count(), bounds, 80, lowest, 1), EIntOverflow);
    EXPECT_NO_THROW(ScalePoints(points.Data(), points.Count(), bounds, lowest + 20, 80, 10));
}
