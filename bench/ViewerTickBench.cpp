#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <memory>
#include <vector>

#include "Rtl/Random.h"
#include "Ui/Component.h"
#include "Ui/qt/QtCanvas.h"
#include "Worms/Worm.h"
#include "Worms/WormGeometry.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

// The viewer's worm at full-screen size: 5000 bytes, silver circles on black.
std::unique_ptr<TWorm> ViewerWorm() {
    RandSeed(2024);
    auto worm = CreateUnowned<TWorm>();
    worm->SetBounds(0, 0, Width, Height);
    worm->SetSize(5000);
    worm->SetBackColor(clBlack);
    worm->SetPenColor(clSilver);
    worm->SetDrawLines(false);
    worm->SetMutationProbability(5);
    worm->SetMutationRange(2);
    return worm;
}

// One tick of the viewer: Mutate, then the worm's whole paint through the Qt canvas.
void BM_ViewerTick(benchmark::State& state) {
    const auto worm = ViewerWorm();
    QImage image(Width, Height, QImage::Format_RGB32);
    const QPalette palette;
    for (auto _ : state) {
        worm->Mutate();
        QPainter painter(&image);
        TQtCanvas canvas(painter, palette);
        worm->PaintTo(canvas);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_ViewerTick)->Unit(benchmark::kMillisecond);

// The same tick done plainly: the walk with sine and cosine computed at every step, then one
// QPainter call per shape, an ellipse per point.
void BM_ViewerTickReference(benchmark::State& state) {
    const auto worm = ViewerWorm();
    QImage image(Width, Height, QImage::Format_RGB32);
    std::vector<TWormPoint> points(static_cast<size_t>(worm->Size()) + 1);
    for (auto _ : state) {
        worm->Mutate();
        const TWormBounds bounds = BuildPointsReference(worm->Gene()->Bytes(), worm->Size(), points.data());
        ScalePoints(points.data(), static_cast<int32_t>(points.size()), bounds, Width, Height, worm->Clearance());
        QPainter painter(&image);
        painter.fillRect(0, 0, Width, Height, Qt::black);
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::black);
        painter.drawRect(3, 3, Width - 6, Height - 6);
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            const int x = RoundPixel(points[i].X);
            const int y = RoundPixel(points[i].Y);
            painter.drawEllipse(x - 2, y - 2, 3, 3);
        }
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_ViewerTickReference)->Unit(benchmark::kMillisecond);

}  // namespace
