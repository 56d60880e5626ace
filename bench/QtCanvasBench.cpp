#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <vector>

#include "Ui/qt/QtCanvas.h"

namespace {

// Centres spread over the image the way a worm's figure fills the control, from a fixed
// sequence so that every run draws the same frame.
std::vector<TPoint> Centres(int aCount, int aWidth, int aHeight) {
    std::vector<TPoint> centres;
    uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int i = 0; i < aCount; ++i)
        centres.push_back({12 + static_cast<int>(next() % static_cast<uint32_t>(aWidth - 24)),
                           12 + static_cast<int>(next() % static_cast<uint32_t>(aHeight - 24))});
    return centres;
}

// One frame of the viewer at a screen's size: the worm's background and 4-pixel frame, then
// state.range(0) circles in 4 x 4 boxes, silver on black.
void BM_QtCanvasViewerFrame(benchmark::State& state) {
    constexpr int Width = 1280;
    constexpr int Height = 1024;
    QImage image(Width, Height, QImage::Format_RGB32);
    const std::vector<TPoint> centres = Centres(static_cast<int>(state.range(0)), Width, Height);
    const QPalette palette;
    for (auto _ : state) {
        QPainter painter(&image);
        TQtCanvas canvas(painter, palette);
        canvas.Brush().Color = clBlack;
        canvas.Pen().Color = clGray;
        canvas.Pen().Width = 4;
        canvas.Rectangle(1, 1, Width, Height);
        canvas.Pen().Color = clSilver;
        canvas.Pen().Width = 1;
        for (const TPoint& c : centres) canvas.Ellipse(c.X - 2, c.Y - 2, c.X + 2, c.Y + 2);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QtCanvasViewerFrame)->Arg(0)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
