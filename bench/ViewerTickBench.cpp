#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <memory>
#include <vector>

#include "Rtl/Random.h"
#include "Ui/Component.h"
#include "Ui/Form.h"
#include "Ui/qt/QtCanvas.h"
#include "Worms/Worm.h"
#include "Worms/core/WormGeometry.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

// Gives aWorm the viewer's settings: 5000 bytes, silver circles on black.
void MakeViewerWorm(TWorm& aWorm) {
    RandSeed(2024);
    aWorm.SetSize(5000);
    aWorm.SetBackColor(clBlack);
    aWorm.SetPenColor(clSilver);
    aWorm.SetDrawLines(false);
    aWorm.SetMutationProbability(5);
    aWorm.SetMutationRange(2);
}

// The viewer's worm at full-screen size.
std::unique_ptr<TWorm> ViewerWorm() {
    auto worm = CreateUnowned<TWorm>();
    worm->SetBounds(0, 0, Width, Height);
    MakeViewerWorm(*worm);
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
// QPainter call per shape, an ellipse per point; with aFormBackground, the form's silver
// background is filled first, as a window paints it under the worm.
void PlainTick(TWorm& aWorm, QImage& anImage, std::vector<TWormPoint>& aPoints, bool aFormBackground) {
    aWorm.Mutate();
    const TWormBounds bounds = BuildPointsReference(aWorm.Gene()->Bytes(), aWorm.Size(), aPoints.data());
    ScalePoints(aPoints.data(), static_cast<int32_t>(aPoints.size()), bounds, Width, Height, aWorm.Clearance());
    QPainter painter(&anImage);
    if (aFormBackground) painter.fillRect(0, 0, Width, Height, QColor(0xC0, 0xC0, 0xC0));
    painter.fillRect(0, 0, Width, Height, Qt::black);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::black);
    painter.drawRect(3, 3, Width - 6, Height - 6);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    for (size_t i = 1; i + 1 < aPoints.size(); ++i) {
        const int x = RoundPixel(aPoints[i].X);
        const int y = RoundPixel(aPoints[i].Y);
        painter.drawEllipse(x - 2, y - 2, 3, 3);
    }
}

void BM_ViewerTickReference(benchmark::State& state) {
    const auto worm = ViewerWorm();
    QImage image(Width, Height, QImage::Format_RGB32);
    std::vector<TWormPoint> points(static_cast<size_t>(worm->Size()) + 1);
    for (auto _ : state) PlainTick(*worm, image, points, false);
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_ViewerTickReference)->Unit(benchmark::kMillisecond);

// One tick of the viewer's window: Mutate, then the form's paint with the worm filling it,
// on a canvas set up as the window sets it up (fills deferred, so that the form's background
// under the worm is never drawn).
void BM_ViewerWindowTick(benchmark::State& state) {
    const auto form = CreateUnowned<TForm>();
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(0, 0, Width, Height);
    form->SetColor(clSilver);
    auto* worm = Create<TWorm>(form.get());
    worm->SetParent(form.get());
    worm->SetAlign(TAlign::alClient);
    MakeViewerWorm(*worm);
    QImage image(Width, Height, QImage::Format_RGB32);
    const QPalette palette;
    for (auto _ : state) {
        worm->Mutate();
        QPainter painter(&image);
        TQtCanvas canvas(painter, palette);
        canvas.SetDeviceClip(TRect{0, 0, Width, Height});
        canvas.SetFillsDeferred(true);
        form->PaintWindow(canvas);
        canvas.Flush();
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_ViewerWindowTick)->Unit(benchmark::kMillisecond);

// The window's tick done plainly.
void BM_ViewerWindowTickReference(benchmark::State& state) {
    const auto worm = ViewerWorm();
    QImage image(Width, Height, QImage::Format_RGB32);
    std::vector<TWormPoint> points(static_cast<size_t>(worm->Size()) + 1);
    for (auto _ : state) PlainTick(*worm, image, points, true);
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_ViewerWindowTickReference)->Unit(benchmark::kMillisecond);

}  // namespace
