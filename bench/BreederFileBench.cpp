/*
 * Times reading and writing one large generated gene file, first with the bare library calls and
 * then through the breeding form. The benchmarks share a single sample file, and saves are aimed
 * at a scratch file beside it, so the sample keeps its contents for whichever benchmark runs next.
 * Those that use the form pick a host first and create the form second. Scope then destroys them
 * in reverse, so the form is gone before its host is replaced.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <unistd.h>

#include "Breeder/ui/FormBreeder.h"
#include "Ui/Application.h"
#include "Ui/HeadlessHost.h"
#include "Ui/Host.h"
#include "Ui/qt/QtHost.h"
#include "Worms/core/GeneCollection.h"
#include "Worms/core/GeneFile.h"

// The breeding program's gene file at a million genes: opening and saving it through the
// program's form, without a window (the headless host) and with one (the Qt host, the form
// shown), beside the plain reference of the library reading and writing the same file into a
// collection in memory.
namespace {

constexpr int kGenes = 1'000'000;
constexpr int32_t kGeneSize = 120;   // a worm's gene in the program

class SampleFile {
public:
    // The process id in the folder name keeps two runs at the same time from sharing files, or
    // from deleting each other's.
    SampleFile() : FFolder(std::filesystem::temp_directory_path() / ("breeder-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(FFolder);
        // The fixed seed gives the same gene bytes in every run, so timings can be compared.
        std::mt19937 random(4711);
        TGeneCollection list;
        for (int i = 0; i < kGenes; ++i) {
            auto gene = std::make_unique<TGene>();
            gene->SetSize(kGeneSize);
            for (int32_t b = 0; b < kGeneSize; ++b) gene->Bytes()[b] = static_cast<uint8_t>(random() & 0xFF);
            list.AddObject("gene" + std::to_string(i), std::move(gene));
        }
        SaveGenes(list, FileName());
    }
    ~SampleFile() {
        // With an error code, a failed removal is reported there instead of being thrown out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(FFolder, ignored);
    }
    // A copy would remove the folder while the other object still names it.
    SampleFile(const SampleFile&) = delete;
    SampleFile& operator=(const SampleFile&) = delete;

    std::string FileName() const { return (FFolder / "genes.txt").string(); }
    std::string ScratchName() const { return (FFolder / "scratch.txt").string(); }
    int64_t FileBytes() const { return static_cast<int64_t>(std::filesystem::file_size(FileName())); }

    // The file is built on the first call and removed at process exit. Each benchmark calls this
    // before its loop, which keeps the generation out of the measured time.
    static const SampleFile& Get() {
        static const SampleFile sample;
        return sample;
    }

private:
    std::filesystem::path FFolder;
};

// The program's form on the host in use, shown; destroyed with its application.
class BreederForm {
public:
    BreederForm() {
        FApplication = std::make_unique<TApplication>();
        FApplication->CreateForm(FForm);
        FForm->Show();
    }
    TFormBreeder& Form() const { return *FForm; }

private:
    std::unique_ptr<TApplication> FApplication;
    TFormBreeder* FForm = nullptr;
};

void SetBytes(benchmark::State& state) { state.SetBytesProcessed(state.iterations() * SampleFile::Get().FileBytes()); }

void BM_LoadGenesIntoCollection(benchmark::State& state) {
    const SampleFile& sample = SampleFile::Get();
    for (auto _ : state) {
        // Declared inside the loop, so freeing the million genes is part of the measured time.
        TGeneCollection list;
        LoadGenes(list, sample.FileName());
        benchmark::DoNotOptimize(list.Count());
    }
    SetBytes(state);
}
BENCHMARK(BM_LoadGenesIntoCollection)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SaveGenesFromCollection(benchmark::State& state) {
    const SampleFile& sample = SampleFile::Get();
    TGeneCollection list;
    LoadGenes(list, sample.FileName());
    for (auto _ : state) SaveGenes(list, sample.ScratchName());
    SetBytes(state);
}
BENCHMARK(BM_SaveGenesFromCollection)->Unit(benchmark::kMillisecond)->Iterations(1);

// Argument: 0 without a window (headless host), 1 with the form shown on the Qt host.
class HostChoice {
public:
    explicit HostChoice(bool aWindow) {
        if (aWindow) {
            FQtHost = std::make_unique<TQtHost>();
            FPrevious = SetHost(FQtHost.get());
        } else {
            FPrevious = SetHost(&FHeadless);
        }
    }
    // Deferred deletions are delivered here, while FQtHost still exists: members are destroyed
    // only after this body, and processEvents alone does not deliver them.
    ~HostChoice() {
        SetHost(FPrevious);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    HostChoice(const HostChoice&) = delete;
    HostChoice& operator=(const HostChoice&) = delete;

private:
    THeadlessHost FHeadless;
    std::unique_ptr<TQtHost> FQtHost;
    THost* FPrevious = nullptr;
};

void BM_BreederOpen(benchmark::State& state) {
    const SampleFile& sample = SampleFile::Get();
    const HostChoice host(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        {
            const BreederForm form;
            // Events left over from showing the form are handled before the clock starts; those
            // caused by opening the file are handled after it and counted.
            QCoreApplication::processEvents();
            state.ResumeTiming();
            form.Form().OpenGeneFile(sample.FileName());
            QCoreApplication::processEvents();
            state.PauseTiming();
            if (form.Form().GeneBox->Count() != kGenes) state.SkipWithError("the genes were not all read");
        }
        // The clock resumes only after the block has destroyed the form, so neither its creation
        // nor its destruction is timed.
        state.ResumeTiming();
    }
    SetBytes(state);
}
BENCHMARK(BM_BreederOpen)->ArgName("window")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BreederSave(benchmark::State& state) {
    const SampleFile& sample = SampleFile::Get();
    const HostChoice host(state.range(0) != 0);
    const BreederForm form;
    form.Form().OpenGeneFile(sample.FileName());
    // Overwriting is needed because an earlier benchmark, or the run with the other window
    // argument, may have left a scratch file, and copy_file would otherwise throw.
    std::filesystem::copy_file(sample.FileName(), sample.ScratchName(), std::filesystem::copy_options::overwrite_existing);
    form.Form().OpenGeneFile(sample.ScratchName());
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (!form.Form().Save()) state.SkipWithError("the save failed");
        QCoreApplication::processEvents();
    }
    SetBytes(state);
}
BENCHMARK(BM_BreederSave)->ArgName("window")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
