#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Breeder/ui/FormBreeder.h"
#include "Rtl/Random.h"
#include "Ui/Application.h"
#include "Ui/Host.h"
#include "Ui/qt/QtHost.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"
#include "Worms/core/VariedBreeding.h"
#include "Worms/core/WormGeometry.h"

// A breeding step of the breeding program on its largest grid (6 x 8) at the largest gene
// length it offers: from the key press, delivered to the window as Qt delivers a user's, to the
// grid repainted and on the screen. Beside it the plain reference: the same operators on bare
// genes and each figure drawn with one QPainter call per point into an image of the grid's size.
namespace {

constexpr int kClientWidth = 1260;
constexpr int kClientHeight = 960;

// The program's form on the Qt host, shown, with the largest grid and gene length, a parent and
// a partner marked.
class BreederWindow {
public:
    // aCandidates: the candidates per bred cell of the settings; aKind: how children are made.
    explicit BreederWindow(int32_t aCandidates = 1, TBreedingKind aKind = TBreedingKind::Described)
        : FPrevious(SetHost(&FHost)) {
        // Every invalidation goes to Qt at once, as the first one after a quiet display refresh
        // does (a person's key press): no frame of the toolkit's is left waiting after a step.
        FHost.SetFrameInterval(std::chrono::nanoseconds(0));
        RandSeed(99);
        FApplication = std::make_unique<TApplication>();
        FApplication->CreateForm(FForm);
        FForm->Show();
        FForm->SetClientWidth(kClientWidth);
        FForm->SetClientHeight(kClientHeight);
        TBreederSettings settings = FForm->Settings();
        settings.GeneLength = TBreederSettings::MaxGeneLength;
        settings.Candidates = aCandidates;
        settings.Kind = aKind;
        FForm->ChangeSettings(settings);
        while (FForm->WormPanel->ColCount() < TFormBreeder::MaxColumns) Key(Qt::Key_Plus);
        while (FForm->WormPanel->RowCount() < TFormBreeder::MaxRows) Key(Qt::Key_Plus, Qt::ControlModifier);
        FForm->WormPanel->SetAudible(9);
        FForm->WormPanel->SetFrozen(20);
        QCoreApplication::processEvents();
    }
    ~BreederWindow() {
        FApplication.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetHost(FPrevious);
    }
    BreederWindow(const BreederWindow&) = delete;
    BreederWindow& operator=(const BreederWindow&) = delete;

    // A key press on the window; then, with aRepaintNow, the repaint that Qt would do on a
    // later turn of the loop (processing the events the key queued does not wait for it), done
    // at once: QWidget::repaint paints the grid with every other part of the window waiting for
    // a paint and puts them on the screen; then the events the key queued.
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier, bool aRepaintNow = false) {
        QWidget* window = TQtHost::WidgetOf(*FForm);
        QKeyEvent press(QEvent::KeyPress, aKey, aModifiers);
        QKeyEvent release(QEvent::KeyRelease, aKey, aModifiers);
        QApplication::sendEvent(window, &press);
        QApplication::sendEvent(window, &release);
        if (aRepaintNow) TQtHost::WidgetOf(*FForm->WormPanel)->repaint();
        QCoreApplication::processEvents();
    }
    // A breeding step as a person sees it: the key press to the grid on the screen.
    void Step(Qt::Key aKey) { Key(aKey, Qt::NoModifier, true); }
    TFormBreeder& Form() const { return *FForm; }

private:
    TQtHost FHost;
    THost* FPrevious;
    std::unique_ptr<TApplication> FApplication;
    TFormBreeder* FForm = nullptr;
};

bool FullGrid(benchmark::State& state, const TFormBreeder& aForm) {
    const TWormPanel& panel = *aForm.WormPanel;
    if (panel.WormCount() == TFormBreeder::MaxRows * TFormBreeder::MaxColumns &&
        panel.Worm(0)->Size() == TBreederSettings::MaxGeneLength)
        return true;
    state.SkipWithError("the grid is not 6 x 8 worms of the largest gene length");
    return false;
}

// Counts the paints of a widget.
class TPaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* anEvent) override {
        if (anEvent->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

// Argument: the key, M (mutate) or Enter (mate). The counter "grid paints" is the paints of the
// grid per step: 1 when each step's repaint falls inside its time, as it must.
void BM_BreederStep(benchmark::State& state) {
    BreederWindow window;
    if (!FullGrid(state, window.Form())) return;
    const auto key = static_cast<Qt::Key>(state.range(0));
    TPaintCounter grid;
    TQtHost::WidgetOf(*window.Form().WormPanel)->installEventFilter(&grid);
    for (auto _ : state) window.Step(key);
    // A paint still waiting after the last step (Qt's repaint comes a few milliseconds after the
    // request) would have been missed by its time: it is counted too.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 50) QCoreApplication::processEvents();
    state.counters["grid paints"] = benchmark::Counter(grid.Paints, benchmark::Counter::kAvgIterations);
    state.counters["cell"] = window.Form().CellSize();
}
BENCHMARK(BM_BreederStep)
    ->ArgName("key")
    ->Arg(Qt::Key_M)
    ->Arg(Qt::Key_Return)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The grid repainted and on the screen, nothing else changed: argument the look, the presses of C
// from the line (0 the line, 1 a colour along the walk, 2 a colour of the gene). The line look
// paints as the library's worms do; the colour looks through the colouring canvas.
void BM_GridRepaint(benchmark::State& state) {
    BreederWindow window;
    if (!FullGrid(state, window.Form())) return;
    for (int64_t i = 0; i < state.range(0); ++i) window.Key(Qt::Key_C);
    QWidget* grid = TQtHost::WidgetOf(*window.Form().WormPanel);
    for (auto _ : state) grid->repaint();
}
BENCHMARK(BM_GridRepaint)
    ->ArgName("look")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Enter with varied children: argument the candidates per bred cell (1: each cell bred once), the
// children made by the default kind (shape steps). Goal: one 60 Hz frame (16.7 ms) at 8.
void BM_BreederStepVaried(benchmark::State& state) {
    BreederWindow window(static_cast<int32_t>(state.range(0)), kDefaultBreedingKind);
    if (!FullGrid(state, window.Form())) return;
    TPaintCounter grid;
    TQtHost::WidgetOf(*window.Form().WormPanel)->installEventFilter(&grid);
    for (auto _ : state) window.Step(Qt::Key_Return);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 50) QCoreApplication::processEvents();
    state.counters["grid paints"] = benchmark::Counter(grid.Paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BreederStepVaried)
    ->ArgName("candidates")
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The plain reference: 48 bare genes; mutate, or copy the parent, cross with the partner and
// mutate; then
// each figure drawn, a rectangle and one ellipse per point, into an image of the grid's size.
void BM_BreederStepReference(benchmark::State& state) {
    constexpr int kCell = 94;  // about the cells of the window above
    constexpr int kWorms = TFormBreeder::MaxRows * TFormBreeder::MaxColumns;
    RandSeed(99);
    std::vector<std::unique_ptr<TGene>> genes;
    for (int i = 0; i < kWorms; ++i) {
        genes.push_back(std::make_unique<TGene>());
        genes.back()->SetSize(TBreederSettings::MaxGeneLength);
        FillRandom(*genes.back());
    }
    const TBreedingParams params;
    QImage image((kCell + 3) * TFormBreeder::MaxColumns + 2, (kCell + 3) * TFormBreeder::MaxRows + 2, QImage::Format_RGB32);
    std::vector<TWormPoint> points(static_cast<size_t>(TBreederSettings::MaxGeneLength) + 1);
    const bool mate = state.range(0) == Qt::Key_Return;
    for (auto _ : state) {
        for (int i = 0; i < kWorms; ++i) {
            if (i == 9 || i == 20) continue;
            TGene& gene = *genes[static_cast<size_t>(i)];
            if (mate) {
                gene.SetSize(genes[9]->Size());
                std::copy(genes[9]->Bytes(), genes[9]->Bytes() + genes[9]->Size(), gene.Bytes());
                Crossover(gene, genes[20].get(), params);
            }
            Mutate(gene, params);
        }
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::lightGray);
        for (int i = 0; i < kWorms; ++i) {
            const int left = 2 + (kCell + 3) * (i % TFormBreeder::MaxColumns);
            const int top = 2 + (kCell + 3) * (i / TFormBreeder::MaxColumns);
            const TGene& gene = *genes[static_cast<size_t>(i)];
            const TWormBounds bounds = BuildPointsReference(gene.Bytes(), gene.Size(), points.data());
            ScalePoints(points.data(), static_cast<int32_t>(points.size()), bounds, kCell, kCell, 4);
            painter.setPen(Qt::gray);
            painter.setBrush(Qt::white);
            painter.drawRect(left, top, kCell - 1, kCell - 1);
            painter.setPen(Qt::black);
            for (size_t p = 1; p + 1 < points.size(); ++p)
                painter.drawEllipse(left + RoundPixel(points[p].X) - 2, top + RoundPixel(points[p].Y) - 2, 3, 3);
        }
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_BreederStepReference)
    ->ArgName("key")
    ->Arg(Qt::Key_M)
    ->Arg(Qt::Key_Return)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
