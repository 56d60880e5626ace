/*
 * Times the geometry behind one paint of a worm: the walk from gene bytes to points, the fit into
 * the screen, and the rounding to pixels. Two benchmarks run the whole chain, one with the fast
 * forms and one with the plain ones; the others time single steps, with the earlier steps done
 * before the timed loop. The order is fixed, since ScalePoints needs the bounds that the walk
 * returns and rounding takes the fitted points. All start from the same seeded bytes, so their
 * times can be compared.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Rtl/Random.h"
#include "Rtl/Rounding.h"
#include "Worms/core/Gene.h"
#include "Worms/core/WormGeometry.h"
#include "Worms/core/WormPointList.h"

namespace {

// The viewer's worm: 5000 random bytes fitted into a full-HD screen with the default clearance.
constexpr int32_t kGeneSize = 5000;
constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
constexpr uint8_t kClearance = 10;

std::vector<TWormData> RandomBytes() {
    // Seeding on every call gives each benchmark the same bytes, whatever ran before it.
    RandSeed(2024);
    std::vector<TWormData> bytes(kGeneSize);
    for (TWormData& b : bytes) b = static_cast<TWormData>(Random(256));
    return bytes;
}

// What one paint computes: allocate the list, walk, fit, and round every point to its pixel.
void BM_WalkFitRound(benchmark::State& state) {
    const std::vector<TWormData> bytes = RandomBytes();
    for (auto _ : state) {
        // Made inside the loop on purpose, so that the allocation counts as part of the paint.
        TWormPointList points(kGeneSize);
        const TWormBounds bounds = BuildPoints(bytes.data(), kGeneSize, points.Data());
        ScalePoints(points.Data(), points.Count(), bounds, kWidth, kHeight, kClearance);
        // Summing the pixels gives the rounding a result that is used, so the compiler cannot drop
        // it.
        int64_t checksum = 0;
        for (int32_t i = 0; i < points.Count(); ++i) checksum += RoundPixel(points[i].X) + RoundPixel(points[i].Y);
        benchmark::DoNotOptimize(checksum);
    }
}
BENCHMARK(BM_WalkFitRound)->Unit(benchmark::kMicrosecond);

// The plain form: sine and cosine at every step, the library's general rounding per coordinate.
void BM_WalkFitRoundReference(benchmark::State& state) {
    const std::vector<TWormData> bytes = RandomBytes();
    for (auto _ : state) {
        TWormPointList points(kGeneSize);
        const TWormBounds bounds = BuildPointsReference(bytes.data(), kGeneSize, points.Data());
        // The fit is the same call as in BM_WalkFitRound, so a difference in time comes from the
        // walk and the rounding.
        ScalePoints(points.Data(), points.Count(), bounds, kWidth, kHeight, kClearance);
        int64_t checksum = 0;
        for (int32_t i = 0; i < points.Count(); ++i) checksum += RoundToInt(points[i].X) + RoundToInt(points[i].Y);
        benchmark::DoNotOptimize(checksum);
    }
}
BENCHMARK(BM_WalkFitRoundReference)->Unit(benchmark::kMicrosecond);

// The parts on their own, to see where the time of a paint goes.
void BM_Walk(benchmark::State& state) {
    const std::vector<TWormData> bytes = RandomBytes();
    // Allocated once, outside the loop, so only the walk is timed; each pass writes over the same
    // points.
    TWormPointList points(kGeneSize);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildPoints(bytes.data(), kGeneSize, points.Data()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Walk)->Unit(benchmark::kMicrosecond);

void BM_Fit(benchmark::State& state) {
    const std::vector<TWormData> bytes = RandomBytes();
    TWormPointList walked(kGeneSize);
    const TWormBounds bounds = BuildPoints(bytes.data(), kGeneSize, walked.Data());
    TWormPointList points(kGeneSize);
    for (auto _ : state) {
        // ScalePoints changes the points in place, while bounds describes the unscaled walk.
        // Without a fresh copy the second pass would fit points that were already fitted. The time
        // of the copy is included in the result.
        std::copy(walked.Data(), walked.Data() + walked.Count(), points.Data());
        ScalePoints(points.Data(), points.Count(), bounds, kWidth, kHeight, kClearance);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Fit)->Unit(benchmark::kMicrosecond);

void BM_RoundPixels(benchmark::State& state) {
    const std::vector<TWormData> bytes = RandomBytes();
    TWormPointList points(kGeneSize);
    const TWormBounds bounds = BuildPoints(bytes.data(), kGeneSize, points.Data());
    // Fitting first gives the rounding the screen coordinates that a paint would hand it; the loop
    // only reads them, so no reset is needed between passes.
    ScalePoints(points.Data(), points.Count(), bounds, kWidth, kHeight, kClearance);
    for (auto _ : state) {
        int64_t checksum = 0;
        for (int32_t i = 0; i < points.Count(); ++i) checksum += RoundPixel(points[i].X) + RoundPixel(points[i].Y);
        benchmark::DoNotOptimize(checksum);
    }
}
BENCHMARK(BM_RoundPixels)->Unit(benchmark::kMicrosecond);

// Prepared exactly as in BM_RoundPixels, so the two differ only in RoundToInt against RoundPixel.
void BM_RoundPixelsReference(benchmark::State& state) {
    const std::vector<TWormData> bytes = RandomBytes();
    TWormPointList points(kGeneSize);
    const TWormBounds bounds = BuildPoints(bytes.data(), kGeneSize, points.Data());
    ScalePoints(points.Data(), points.Count(), bounds, kWidth, kHeight, kClearance);
    for (auto _ : state) {
        int64_t checksum = 0;
        for (int32_t i = 0; i < points.Count(); ++i) checksum += RoundToInt(points[i].X) + RoundToInt(points[i].Y);
        benchmark::DoNotOptimize(checksum);
    }
}
BENCHMARK(BM_RoundPixelsReference)->Unit(benchmark::kMicrosecond);

}  // namespace
