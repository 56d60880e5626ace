#include "Worms/core/ShapeDistance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The unit step of each of the 256 directions: byte 0 steps by (0, +1), byte 64 by (+1, 0).
struct TDirectionTable {
    std::array<double, 256> X;
    std::array<double, 256> Y;
};

const TDirectionTable& Directions() {
    static const TDirectionTable table = [] {
        TDirectionTable t{};
        for (size_t g = 0; g < 256; ++g) {
            const double angle = static_cast<double>(g) * 2.0 * std::numbers::pi / 256.0;
            t.X[g] = std::sin(angle);
            t.Y[g] = std::cos(angle);
        }
        return t;
    }();
    return table;
}

// Lanes of the nearest-point search: the inner loop keeps this many running minima side by
// side, so that it compiles to vector instructions without reordering any sum.
constexpr int32_t kLanes = 8;
static_assert(kShapeOutlinePoints % kLanes == 0);

// The comparison of every pair of points is the time of a breeding step with several candidates
// per cell; where the build can choose the code by the processor at run time, it is also made
// with AVX2 (eight floats a step). Without FMA the products and sums round as they do in the
// plain code, so both give the same bits. (GCC only: clang 14 emits no symbol for the callers
// in other units.)
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define WORMS_SHAPE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WORMS_SHAPE_CLONES
#endif

}  // namespace

TShapeOutline ShapeOutline(const TWormData* aBytes, int32_t aSize) {
    TShapeOutline outline;
    const int32_t size = std::max(aSize, 0);
    if (size == 0) return outline;  // the single point (0, 0)

    // The walk's bounds, the origin included, and how often each direction occurs.
    const TDirectionTable& directions = Directions();
    std::array<int32_t, 256> counts{};
    double x = 0.0;
    double y = 0.0;
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    for (int32_t i = 0; i < size; ++i) {
        const TWormData g = aBytes[i];
        ++counts[g];
        x += directions.X[g];
        y += directions.Y[g];
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }

    // The fit into the unit square. A fitted step's length depends on its direction alone, so
    // the 256 lengths give the walk's total length without a root per step.
    const double scaleX = 1.0 / std::max(maxX - minX, 1.0);
    const double scaleY = 1.0 / std::max(maxY - minY, 1.0);
    std::array<double, 256> stepX{};
    std::array<double, 256> stepY{};
    std::array<double, 256> stepLength{};
    double total = 0.0;
    for (size_t g = 0; g < 256; ++g) {
        stepX[g] = directions.X[g] * scaleX;
        stepY[g] = directions.Y[g] * scaleY;
        stepLength[g] = std::sqrt(stepX[g] * stepX[g] + stepY[g] * stepY[g]);
        total += stepLength[g] * counts[g];
    }

    // The fitted walk again, taking a point wherever the arc length passes the next of the
    // evenly spaced lengths, from the first point to the last.
    const double spacing = total / static_cast<double>(kShapeOutlinePoints - 1);
    x = -minX * scaleX;
    y = -minY * scaleY;
    double walked = 0.0;
    size_t next = 0;
    for (int32_t i = 0; i < size && next < static_cast<size_t>(kShapeOutlinePoints); ++i) {
        const TWormData g = aBytes[i];
        const double end = walked + stepLength[g];
        while (next < static_cast<size_t>(kShapeOutlinePoints)) {
            const double at = spacing * static_cast<double>(next);
            if (at > end) break;
            const double t = (at - walked) / stepLength[g];
            outline.X[next] = static_cast<float>(x + t * stepX[g]);
            outline.Y[next] = static_cast<float>(y + t * stepY[g]);
            ++next;
        }
        x += stepX[g];
        y += stepY[g];
        walked = end;
    }
    // Rounding may leave the last length just beyond the summed steps: those points are the end.
    for (; next < static_cast<size_t>(kShapeOutlinePoints); ++next) {
        outline.X[next] = static_cast<float>(x);
        outline.Y[next] = static_cast<float>(y);
    }
    return outline;
}

TShapeOutline ShapeOutline(const TGene& aGene) { return ShapeOutline(aGene.Bytes(), aGene.Size()); }

namespace {

// Rows of points compared between two looks at the sum so far.
constexpr size_t kRowsPerCheck = 16;
static_assert(kShapeOutlinePoints % kRowsPerCheck == 0);

// The distance, or aBound where the distance is at least aBound (infinity: always the distance).
// The sum over the first outline's points only grows, and the second half of the sum is not
// below 0, so once the first half alone reaches aBound the rest cannot bring the distance
// below it. The sums are made in the same order either way, so a distance that is returned is
// the same bits as the whole comparison gives.
WORMS_SHAPE_CLONES double BoundedDistance(const TShapeOutline& aFirst, const TShapeOutline& aSecond, double aBound) {
    // Squared distances of every pair, reduced to each point's nearest in the other outline.
    std::array<float, kShapeOutlinePoints> nearestToSecond{};
    nearestToSecond.fill(8.0F);  // above any squared distance in the unit square
    double firstSum = 0.0;
    for (size_t i = 0; i < static_cast<size_t>(kShapeOutlinePoints); ++i) {
        const float px = aFirst.X[i];
        const float py = aFirst.Y[i];
        std::array<float, kLanes> nearest{};
        nearest.fill(8.0F);
        for (size_t j = 0; j < static_cast<size_t>(kShapeOutlinePoints); j += kLanes) {
            for (size_t l = 0; l < static_cast<size_t>(kLanes); ++l) {
                const float dx = aSecond.X[j + l] - px;
                const float dy = aSecond.Y[j + l] - py;
                const float squared = dx * dx + dy * dy;
                nearest[l] = std::min(nearest[l], squared);
                nearestToSecond[j + l] = std::min(nearestToSecond[j + l], squared);
            }
        }
        firstSum += std::sqrt(static_cast<double>(*std::min_element(nearest.begin(), nearest.end())));
        if ((i + 1) % kRowsPerCheck == 0 && firstSum / (2.0 * kShapeOutlinePoints) >= aBound) return aBound;
    }
    double secondSum = 0.0;
    for (const float squared : nearestToSecond) secondSum += std::sqrt(static_cast<double>(squared));
    return std::min(aBound, (firstSum + secondSum) / (2.0 * kShapeOutlinePoints));
}

}  // namespace

double ShapeDistance(const TShapeOutline& aFirst, const TShapeOutline& aSecond) {
    return BoundedDistance(aFirst, aSecond, std::numeric_limits<double>::infinity());
}

double NearerShapeDistance(const TShapeOutline& aFirst, const TShapeOutline& aSecond, double aBound) {
    return BoundedDistance(aFirst, aSecond, aBound);
}

double ShapeDistance(const TGene& aFirst, const TGene& aSecond) {
    return ShapeDistance(ShapeOutline(aFirst), ShapeOutline(aSecond));
}
