#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Worms/core/GenePath.h"

namespace {

// A drawn figure: a spiral stroke of 2000 mouse points, two and a half turns.
std::vector<TPointF> SpiralStroke() {
    std::vector<TPointF> path;
    for (int i = 0; i < 2000; ++i) {
        const double angle = i * 5.0 * std::numbers::pi / 2000.0;
        const double radius = 10.0 + 40.0 * angle;
        path.push_back({500.0 + radius * std::sin(angle), 400.0 + radius * std::cos(angle)});
    }
    return path;
}

void BM_GeneFromPath(benchmark::State& state) {
    const std::vector<TPointF> path = SpiralStroke();
    for (auto _ : state) benchmark::DoNotOptimize(GeneFromPath(path, 2000));
}
BENCHMARK(BM_GeneFromPath)->Unit(benchmark::kMicrosecond);

}  // namespace
