/*
 * Samples a drawn polyline at equal distances along it and codes the chord between neighbouring
 * samples as one direction byte. The order matters: DistinctPoints rejects bad coordinates and
 * drops repeats, then the lengths are summed, then one forward pass places the samples. The
 * segment index never goes back in that pass, because the targets only grow.
 */
#include "Worms/core/GenePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Worms/core/WormExceptions.h"

namespace {

// The nearest of the 256 directions to (aDx, aDy): the walk steps by (sin, cos) of g/256 turns.
TWormData DirectionByte(double aDx, double aDy) {
    const double turns = std::atan2(aDx, aDy) * (128.0 / std::numbers::pi);  // -128..128
    // The mask wraps negative turns: a step to the left is -64, which becomes 192.
    return static_cast<TWormData>(static_cast<int32_t>(std::floor(turns + 0.5)) & 0xFF);
}

// The path without consecutive repeats; EWorm for a coordinate that is not finite.
std::vector<TPointF> DistinctPoints(const std::vector<TPointF>& aPath) {
    std::vector<TPointF> points;
    points.reserve(aPath.size());
    for (const TPointF& p : aPath) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
            throw EWorm("A path's point has a coordinate that is not a finite number");
        }
        if (points.empty() || p.X != points.back().X || p.Y != points.back().Y) points.push_back(p);
    }
    return points;
}

}  // namespace

std::unique_ptr<TGene> GeneFromPath(const std::vector<TPointF>& aPath, int32_t aSize) {
    if (aSize < 1) throw EWorm("A gene drawn from a path needs at least one step, not " + std::to_string(aSize));
    const std::vector<TPointF> points = DistinctPoints(aPath);
    if (points.size() < 2) throw EWorm("A path needs at least two distinct points to give a gene");

    // The arc length at every point.
    std::vector<double> along(points.size(), 0.0);
    for (size_t i = 1; i < points.size(); ++i) {
        along[i] = along[i - 1] + std::hypot(points[i].X - points[i - 1].X, points[i].Y - points[i - 1].Y);
    }
    const double length = along.back();
    if (!std::isfinite(length)) throw EWorm("A path is too long to be measured");

    auto gene = std::make_unique<TGene>();
    gene->SetSize(aSize);
    TWormData* bytes = gene->Bytes();
    size_t segment = 0;  // the segment points[segment]..points[segment + 1] holding the sample
    TPointF previous = points.front();
    for (int32_t k = 1; k <= aSize; ++k) {
        const size_t stepSegment = segment;
        TPointF sample = points.back();
        if (k < aSize) {
            // With length 10 and four steps the targets are 2.5, 5 and 7.5; the last step takes
            // the end point itself, free of rounding.
            const double target = length * k / aSize;
            while (segment + 2 < points.size() && along[segment + 1] < target) ++segment;
            const TPointF& a = points[segment];
            const TPointF& b = points[segment + 1];
            const double span = along[segment + 1] - along[segment];
            // Distinct points can lie so close that their distance is lost in the running sum,
            // which leaves a span of 0.
            const double t = span > 0.0 ? std::clamp((target - along[segment]) / span, 0.0, 1.0) : 0.0;
            sample = {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
        }
        double dx = sample.X - previous.X;
        double dy = sample.Y - previous.Y;
        // For the points (0, 0), (1, 0), (0, 0) and one step the chord is zero, and segment 0
        // gives byte 64.
        if (dx == 0.0 && dy == 0.0) {
            dx = points[stepSegment + 1].X - points[stepSegment].X;
            dy = points[stepSegment + 1].Y - points[stepSegment].Y;
        }
        bytes[k - 1] = DirectionByte(dx, dy);
        // The next chord starts at the exact sample, so the rounding of one direction does not
        // carry into later bytes.
        previous = sample;
    }
    return gene;
}
