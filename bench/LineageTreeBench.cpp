// The lineage's tree for a long lineage: 10,000 generations, mostly bred on in a line, a branch
// from an earlier generation every few. Laying it out, and painting the part an 800 x 600
// window shows (on the recording canvas, so that the painter's own work is measured), beside the
// reference of painting the whole tree, which a window that painted everything would pay on
// every repaint. Counter: the generations painted.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Breeder/model/Lineage.h"
#include "Breeder/ui/LineageTreeLayout.h"
#include "Breeder/ui/LineageTreePaint.h"
#include "Rtl/Random.h"
#include "Ui/RecordingCanvas.h"

namespace {

constexpr int32_t Generations = 10000;
constexpr size_t GeneLength = 120;

std::vector<int32_t> Froms() {
    RandSeed(2027);
    std::vector<int32_t> froms(Generations);
    for (int32_t g = 0; g < Generations; ++g)
        froms[static_cast<size_t>(g)] = g == 0 ? -1 : Random(5) != 0 ? g - 1 : Random(g);
    return froms;
}

TLineage LongLineage() {
    const std::vector<int32_t> froms = Froms();
    std::vector<TLineage::TGeneBytes> genes(64, TLineage::TGeneBytes(GeneLength));
    for (auto& gene : genes)
        for (uint8_t& byte : gene) byte = static_cast<uint8_t>(Random(256));
    std::vector<TLineage::TGeneration> generations;
    for (int32_t g = 0; g < Generations; ++g) {
        TLineage::TGeneration generation;
        generation.From = froms[static_cast<size_t>(g)];
        generation.Rows = 1;
        generation.Cols = 1;
        generation.Parent = 0;
        generation.Kept = {{0, g % 64}};
        generations.push_back(generation);
    }
    return TLineage::From(genes, generations, Generations - 1);
}

void BM_LayOut(benchmark::State& state) {
    const std::vector<int32_t> froms = Froms();
    for (auto _ : state) benchmark::DoNotOptimize(TLineageTreeLayout(froms));
}
BENCHMARK(BM_LayOut)->Unit(benchmark::kMillisecond);

void Paint(benchmark::State& state, bool aWhole) {
    const TLineage lineage = LongLineage();
    const TLineageTreeLayout layout = TLineageTreeLayout::Of(lineage);
    const TSize size = layout.Size();
    const TRect area = aWhole ? TRect{0, 0, size.Width, size.Height} : TRect::FromBounds(size.Width / 3, size.Height / 2, 800, 600);
    TRecordingCanvas canvas;
    for (auto _ : state) {
        canvas.ClearCalls();
        PaintLineageTree(canvas, lineage, layout, area, TWormLook{});
        benchmark::DoNotOptimize(canvas.Calls().data());
    }
    state.counters["painted"] = static_cast<double>(layout.Visible(area).Generations.size());
}

void BM_PaintWindow(benchmark::State& state) { Paint(state, false); }
BENCHMARK(BM_PaintWindow)->Unit(benchmark::kMillisecond);

// The reference: every generation painted.
void BM_PaintWholeTree(benchmark::State& state) { Paint(state, true); }
BENCHMARK(BM_PaintWholeTree)->Unit(benchmark::kMillisecond);

}  // namespace
