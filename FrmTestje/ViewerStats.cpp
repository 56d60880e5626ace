/*
 * Counts ticks and frames and turns them into rates per second. The first TickHandled starts the
 * clock, frames count only from then on, and Report reads the clock without stopping it.
 */
#include "FrmTestje/ViewerStats.h"

#include <cstdlib>
#include <cstring>

TViewerStats* ViewerStats = nullptr;

namespace {

bool EnvironmentSaysOne(const char* aName) {
    const char* value = std::getenv(aName);
    // Another value, such as "true" or "01", counts as no.
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

bool TViewerStats::WantedByEnvironment() { return EnvironmentSaysOne("WORMS_VIEWER_STATS"); }

bool TViewerStats::EveryTickWanted() { return EnvironmentSaysOne("WORMS_VIEWER_EVERY_TICK"); }

void TViewerStats::Start() {
    if (FStarted) return;
    FStarted = true;
    FStart = std::chrono::steady_clock::now();
}

void TViewerStats::TickHandled() {
    Start();
    ++FTicks;
}

void TViewerStats::FramePainted() {
    // Frames before the first tick (the first showing of the window) are not counted.
    if (FStarted) ++FFrames;
}

void TViewerStats::Report(std::FILE* aStream) const {
    const double seconds = FStarted ? std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count() : 0.0;
    // With no time elapsed the rates are 0 instead of a division by zero; 120 ticks in 2 seconds
    // give 120 * 0.5 = 60.0.
    const double perSecond = seconds > 0 ? 1.0 / seconds : 0.0;
    std::fprintf(aStream, "ticks %llu frames %llu seconds %.3f ticks/s %.1f frames/s %.1f\n",
                 static_cast<unsigned long long>(FTicks), static_cast<unsigned long long>(FFrames), seconds,
                 static_cast<double>(FTicks) * perSecond, static_cast<double>(FFrames) * perSecond);
}
