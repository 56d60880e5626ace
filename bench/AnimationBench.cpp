// A 100-frame morph of a 600 x 600 worm of 2000 bytes, written as an animated GIF and an
// animated WebP by worms-render's own pieces: the whole time (painting every frame, encoding,
// writing the file), the file's bytes, and the time until the first frame is encoded.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <filesystem>

#include "Animation/AnimationFile.h"
#include "Breeder/io/GeneAnimation.h"
#include "Render/GenePictures.h"
#include "Render/RenderCommandLine.h"
#include "Rtl/Random.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"

namespace {

constexpr int32_t Frames = 100;
constexpr int32_t GeneBytes = 2000;

void MorphAnimation(benchmark::State& aState, TAnimationFile::TFormat aFormat, TWormColouring aLook) {
    RandSeed(2027);
    TGene from, to;
    from.SetSize(GeneBytes);
    to.SetSize(GeneBytes);
    FillRandom(from);
    FillRandom(to);
    // The viewer's slow morph (2 % a step) takes about a hundred steps between random genes.
    TBreedingParams params;
    params.MorphPercentage = 2;
    TRenderRequest request;
    request.Size = 600;
    request.Look = aLook;
    const std::string path = (std::filesystem::temp_directory_path() / "worms-animation-bench").string();
    double bytes = 0, firstFrame = 0, frames = 0;
    for (auto _ : aState) {
        const auto start = std::chrono::steady_clock::now();
        TAnimationFile file(aFormat, request.Size, request.Size, 25);
        MorphFrames(from, to, params, true, Frames, [&](const TGene& aGene) {
            file.Add(FrameOf(GeneImage(aGene, request)));
            if (file.Frames() == 1)
                firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        frames = static_cast<double>(file.Frames());
        file.Save(path);
        bytes = static_cast<double>(std::filesystem::file_size(path));
    }
    std::filesystem::remove(path);
    aState.counters["bytes"] = bytes;
    aState.counters["frames"] = frames;
    aState.counters["first_frame_ms"] = firstFrame * 1000;
}

}  // namespace

BENCHMARK_CAPTURE(MorphAnimation, gif_line, TAnimationFile::TFormat::Gif, TWormColouring::Line)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(MorphAnimation, webp_line, TAnimationFile::TFormat::Webp, TWormColouring::Line)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(MorphAnimation, gif_walk, TAnimationFile::TFormat::Gif, TWormColouring::Walk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(MorphAnimation, webp_walk, TAnimationFile::TFormat::Webp, TWormColouring::Walk)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // No screen is needed: the frames are painted into pictures.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
