#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "GeneBytes.h"
#include "Worms/core/GenePath.h"
#include "Worms/core/ShapeDistance.h"
#include "Worms/core/WormExceptions.h"

namespace {

using TPath = std::vector<TPointF>;

// aCount copies of aByte after each other.
Bytes Repeated(uint8_t aByte, size_t aCount) { return Bytes(aCount, aByte); }

Bytes Joined(std::initializer_list<Bytes> aRuns) {
    Bytes all;
    for (const Bytes& run : aRuns) all.insert(all.end(), run.begin(), run.end());
    return all;
}

// The straight stroke from aFrom to aTo as a mouse gives it, in aPoints even pieces (its first
// point left out when the path already ends there).
void AppendStroke(TPath& aPath, TPointF aFrom, TPointF aTo, int aPoints) {
    for (int i = aPath.empty() ? 0 : 1; i <= aPoints; ++i) {
        const double t = static_cast<double>(i) / aPoints;
        aPath.push_back({aFrom.X + (aTo.X - aFrom.X) * t, aFrom.Y + (aTo.Y - aFrom.Y) * t});
    }
}

// Straight strokes from corner to corner.
TPath Corners(const TPath& aCorners, int aPointsPerSide) {
    TPath path;
    for (size_t i = 1; i < aCorners.size(); ++i) AppendStroke(path, aCorners[i - 1], aCorners[i], aPointsPerSide);
    return path;
}

}  // namespace

TEST(GenePath, DrawnPathsGiveTheirSteps) {
    struct Case {
        const char* name;
        TPath path;
        int32_t size;
        Bytes gene;
    };
    // On screen: down, right, up, left back to the start; and the same square drawn the other way round.
    const TPath squareDownFirst{{100, 100}, {100, 180}, {180, 180}, {180, 100}, {100, 100}};
    const TPath squareRightFirst{{100, 100}, {180, 100}, {180, 180}, {100, 180}, {100, 100}};
    TPath squareRepeated;
    for (const TPointF& p : squareDownFirst) squareRepeated.insert(squareRepeated.end(), 3, p);
    const Case cases[] = {
        {"square, down first", squareDownFirst, 40,
         Joined({Repeated(0, 10), Repeated(64, 10), Repeated(128, 10), Repeated(192, 10)})},
        {"square, right first", squareRightFirst, 40,
         Joined({Repeated(64, 10), Repeated(0, 10), Repeated(192, 10), Repeated(128, 10)})},
        {"square stroked with many points", Corners({{10, 10}, {10, 130}, {130, 130}, {130, 10}, {10, 10}}, 57), 120,
         Joined({Repeated(0, 30), Repeated(64, 30), Repeated(128, 30), Repeated(192, 30)})},
        {"square with every point repeated", squareRepeated, 40,
         Joined({Repeated(0, 10), Repeated(64, 10), Repeated(128, 10), Repeated(192, 10)})},
        {"one step", {{0, 0}, {0, -7}}, 1, {128}},
        {"diagonals", {{0, 0}, {3, 3}, {0, 6}, {-3, 3}, {0, 0}}, 4, {32, 224, 160, 96}},
        // Corner at arc length 1.5 with steps of 1: the middle step's chord runs at 45 degrees.
        {"right angle half way through a step", {{0, 0}, {0, 1.5}, {1.5, 1.5}}, 3, {0, 32, 64}},
        // Corner a quarter into the middle step: its chord (0.75, 0.25) lies 71.6 degrees from down.
        {"right angle a quarter into a step", {{0, 0}, {0, 1.25}, {1.75, 1.25}}, 3, {0, 51, 64}},
        // Out and back within one step: the chord is empty, the step goes where the path set off.
        {"out and back in one step", {{0, 0}, {1, 0}, {0, 0}}, 1, {64}},
        {"out and back in two steps", {{0, 0}, {1, 0}, {0, 0}}, 2, {64, 192}},
        {"far apart, far from the origin", {{1e12, -1e12}, {1e12 + 4e6, -1e12}}, 2, {64, 64}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.gene, GeneBytes(*GeneFromPath(c.path, c.size))) << c.name;
    }
}

// A smooth curve comes out as its walk: each step lies within half a direction unit (0.7
// degrees) of the curve's chord, so the walk scaled back by the step's length stays on it.
TEST(GenePath, WalkFollowsACurveUpToScale) {
    TPath spiral;
    for (int i = 0; i <= 720; ++i) {
        const double angle = i * std::numbers::pi / 180.0;
        const double radius = 20.0 + 30.0 * angle;
        spiral.push_back({300.0 + radius * std::sin(angle), 200.0 + radius * std::cos(angle)});
    }
    double length = 0.0;
    for (size_t i = 1; i < spiral.size(); ++i) length += std::hypot(spiral[i].X - spiral[i - 1].X, spiral[i].Y - spiral[i - 1].Y);
    const int32_t size = 300;
    const auto gene = GeneFromPath(spiral, size);
    double x = 0.0, y = 0.0;
    for (int32_t i = 0; i < size; ++i) {
        const double angle = gene->GetData(i) * 2.0 * std::numbers::pi / 256.0;
        x += std::sin(angle);
        y += std::cos(angle);
    }
    // The end of the walk, scaled back by length / size, lands within half a step of the end of
    // the spiral (after 300 steps, each rounded to its direction).
    const double scale = length / size;
    EXPECT_NEAR(spiral.back().X - spiral.front().X, x * scale, 0.5 * scale);
    EXPECT_NEAR(spiral.back().Y - spiral.front().Y, y * scale, 0.5 * scale);
}

// A drawn circle (a stroke of 500 points, starting anywhere, either way round) gives a gene whose
// figure is that circle: the fine 256-sided ring of a 2048-byte gene, by the shape distance.
TEST(GenePath, DrawnCircleGivesARing) {
    Bytes ring(2048);
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<uint8_t>(i / 8);
    const auto fineRing = GeneOf(ring);
    for (const double start : {0.0, 1.0, 4.0}) {
        for (const double turn : {1.0, -1.0}) {
            TPath circle;
            for (int i = 0; i <= 500; ++i) {
                const double angle = start + turn * i * 2.0 * std::numbers::pi / 500.0;
                circle.push_back({400.0 + 150.0 * std::cos(angle), 300.0 + 150.0 * std::sin(angle)});
            }
            for (const int32_t size : {40, 120, 2000}) {
                EXPECT_LT(ShapeDistance(*GeneFromPath(circle, size), *fineRing), 0.02)
                    << "start " << start << ", turn " << turn << ", size " << size;
            }
        }
    }
}

TEST(GenePath, RefusesPathsWithoutTwoDistinctPoints) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        TPath path;
        int32_t size;
    };
    const Case cases[] = {
        {"no point", {}, 10},
        {"one point", {{5, 5}}, 10},
        {"one point repeated", {{5, 5}, {5, 5}, {5, 5}}, 10},
        {"not a number", {{0, 0}, {nan, 1}}, 10},
        {"infinite", {{0, 0}, {1, inf}}, 10},
        {"too long to measure", {{-1e308, 0}, {1e308, 0}}, 10},
        {"no step", {{0, 0}, {0, 1}}, 0},
        {"negative size", {{0, 0}, {0, 1}}, -4},
    };
    for (const Case& c : cases) EXPECT_THROW(GeneFromPath(c.path, c.size), EWorm) << c.name;
}
