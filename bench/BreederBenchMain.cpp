#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "Breeder/ui/FormBreeder.h"
#include "Worms/WormsUnit.h"

// The main of the breeding program's benchmarks: a QApplication (off screen without a display)
// and the program's form registered around the run.
int main(int argc, char** argv) {
    // Without a display the window is drawn off screen.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const QApplication application(argc, argv);
    InitializeWormsUnit();
    RegisterFormBreeder();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UnregisterFormBreeder();
    FinalizeWormsUnit();
    return 0;
}
