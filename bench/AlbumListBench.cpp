#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "Rtl/Random.h"
#include "Ui/Application.h"
#include "Ui/Edit.h"
#include "Ui/Form.h"
#include "Ui/Keys.h"
#include "Ui/qt/QtCanvas.h"
#include "Ui/qt/QtHost.h"
#include "Ui/qt/QtItemPictures.h"
#include "Ui/qt/QtListBoxWindow.h"
#include "Worms/GeneBox.h"
#include "Worms/GeneFigure.h"

// An album of 10,000 genes of 5,000 bytes in a gene box with pictures, shown through the Qt host
// (offscreen): the time from filling the box to its first painted list, beside the plain way of
// making every picture when the list opens; a page scrolled, and a filter set and typed into a
// filter box key by key. The memory the
// pictures take is reported as a counter (pictures_MB), with the number of pictures made.

namespace {

constexpr int GeneCount = 10000;
constexpr int GeneSize = 5000;
constexpr TSize PictureSize{40, 40};
constexpr int RowHeight = 44;

std::vector<std::unique_ptr<TGene>> MakeGenes() {
    RandSeed(15);
    std::vector<std::unique_ptr<TGene>> genes;
    genes.reserve(GeneCount);
    for (int i = 0; i < GeneCount; ++i) {
        auto gene = std::make_unique<TGene>();
        gene->SetSize(GeneSize);
        for (int32_t b = 0; b < GeneSize; ++b) gene->SetData(b, static_cast<uint8_t>(Random(256)));
        genes.push_back(std::move(gene));
    }
    return genes;
}

const std::vector<std::unique_ptr<TGene>>& Genes() {
    static const std::vector<std::unique_ptr<TGene>> genes = MakeGenes();
    return genes;
}

double PictureMegabytes(qint64 aCount) {
    return static_cast<double>(aCount) * PictureSize.Width * PictureSize.Height * 4 / (1024.0 * 1024.0);
}

// A form with a gene box of the album's pictures on the screen, empty until Fill.
class TAlbumWindow {
public:
    TAlbumWindow() : FPrevious(SetHost(&FHost)) {
        FApp->CreateForm(FForm);
        FForm->SetBounds(0, 0, 300, 600);
        FBox = Create<TGeneBox>(FForm);
        FBox->SetParent(FForm);
        FBox->SetAlign(TAlign::alClient);
        FBox->SetItemHeight(RowHeight);
        FBox->SetItemPictureSize(PictureSize);
        TGeneBox* box = FBox;
        FBox->OnPaintItemPicture = [box](TObject*, int anIndex, TCanvas& aCanvas, TSize aSize) {
            PaintGeneFigure(aCanvas, *box->GeneAt(anIndex), TWormLook{}, aSize);
        };
        // The filter box above the list, as the breeding program has it: each change filters.
        FFilter = Create<TEdit>(FForm);
        FFilter->SetParent(FForm);
        FFilter->SetAlign(TAlign::alTop);
        FFilter->OnChange = [box, this](TObject*) { box->SetFilter(FFilter->Text()); };
        FForm->Show();
    }
    TAlbumWindow(const TAlbumWindow&) = delete;
    TAlbumWindow& operator=(const TAlbumWindow&) = delete;
    ~TAlbumWindow() {
        FApp.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetHost(FPrevious);
    }

    void Fill() {
        for (int i = 0; i < GeneCount; ++i) FBox->AddGeneItem("gene" + std::to_string(i), std::make_unique<TGene>(Genes()[static_cast<size_t>(i)].get()));
    }
    // Lets Qt lay the rows out and paints the list as the screen would; returns a pixel so that
    // nothing is left out.
    QRgb Paint() const {
        QCoreApplication::processEvents();
        const QImage shot = View().viewport()->grab().toImage();
        return shot.pixel(shot.width() / 2, shot.height() / 2);
    }
    TGeneBox& Box() const { return *FBox; }
    TEdit& Filter() const { return *FFilter; }
    const TQtItemPictures& Pictures() const { return dynamic_cast<const TQtListBoxWindow&>(*FBox->Handle()).Pictures(); }

private:
    QListView& View() const { return *static_cast<QListView*>(TQtHost::WidgetOf(*FBox)); }

    TQtHost FHost;
    THost* FPrevious;
    std::unique_ptr<TApplication> FApp = std::make_unique<TApplication>();
    TForm* FForm = nullptr;
    TGeneBox* FBox = nullptr;
    TEdit* FFilter = nullptr;
};

// Every picture made when the list opens, as a list without lazy pictures would: kept as pixmaps.
std::vector<QPixmap> MakeEveryPicture(TGeneBox& aBox) {
    std::vector<QPixmap> pictures;
    pictures.reserve(static_cast<size_t>(aBox.Count()));
    const QPalette palette;
    for (int i = 0; i < aBox.Count(); ++i) {
        QImage image(PictureSize.Width, PictureSize.Height, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            TQtCanvas canvas(painter, palette);
            PaintGeneFigure(canvas, *aBox.GeneAt(i), TWormLook{}, PictureSize);
        }
        pictures.push_back(QPixmap::fromImage(std::move(image)));
    }
    return pictures;
}

void BM_AlbumFirstPaint(benchmark::State& state) {
    Genes();
    qint64 made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TAlbumWindow>();
        state.ResumeTiming();
        window->Fill();
        benchmark::DoNotOptimize(window->Paint());
        state.PauseTiming();
        made = window->Pictures().MadeCount();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(made);
    state.counters["pictures_MB"] = PictureMegabytes(made);
}
BENCHMARK(BM_AlbumFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AlbumFirstPaintReference(benchmark::State& state) {
    Genes();
    size_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TAlbumWindow>();
        state.ResumeTiming();
        window->Fill();
        const std::vector<QPixmap> pictures = MakeEveryPicture(window->Box());
        benchmark::DoNotOptimize(window->Paint());
        state.PauseTiming();
        made = pictures.size();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(made);
    state.counters["pictures_MB"] = PictureMegabytes(static_cast<qint64>(made));
}
BENCHMARK(BM_AlbumFirstPaintReference)->Unit(benchmark::kMillisecond)->Iterations(1);

// One page further down a full album, with its new pictures; with many pages behind it the
// kept pictures stay within the cache's bound.
void BM_AlbumScrollPage(benchmark::State& state) {
    TAlbumWindow window;
    window.Fill();
    window.Paint();
    int top = 0;
    for (auto _ : state) {
        top = (top + 13) % GeneCount;
        window.Box().SetTopIndex(top);
        benchmark::DoNotOptimize(window.Paint());
    }
    state.counters["kept_pictures"] = window.Pictures().KeptCount();
    state.counters["pictures_MB"] = PictureMegabytes(window.Pictures().KeptCount());
}
BENCHMARK(BM_AlbumScrollPage)->Unit(benchmark::kMillisecond);

// A filter typed letter by letter over the full album ("gene1", then "gene12", back to none),
// each step painted.
void BM_AlbumFilter(benchmark::State& state) {
    TAlbumWindow window;
    window.Fill();
    window.Paint();
    const char* filters[] = {"g", "gene1", "gene12", "gene123", ""};
    for (auto _ : state) {
        for (const char* filter : filters) {
            window.Box().SetFilter(filter);
            benchmark::DoNotOptimize(window.Paint());
        }
    }
}
BENCHMARK(BM_AlbumFilter)->Unit(benchmark::kMillisecond);

// A filter typed into the filter box key by key over the full album ("gene123"), then taken
// back with Backspace, each key painted: the time a key takes, from the key to the list shown.
void BM_AlbumFilterTyped(benchmark::State& state) {
    TAlbumWindow window;
    window.Fill();
    window.Paint();
    const std::string typed = "gene123";
    for (auto _ : state) {
        for (char key : typed) {
            window.Filter().KeyPress(key);
            benchmark::DoNotOptimize(window.Paint());
        }
        for (size_t i = 0; i < typed.size(); ++i) {
            uint16_t key = vkBack;
            window.Filter().KeyDown(key, {});
            benchmark::DoNotOptimize(window.Paint());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * typed.size()));
}
BENCHMARK(BM_AlbumFilterTyped)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // No screen is needed: the list is painted into pictures.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
