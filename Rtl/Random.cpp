/*
 * Keeps the state of the process-wide generator, seeds it from the clock during static
 * initialisation, and lets callers save and restore it to repeat a sequence of draws.
 */
#include "Rtl/Random.h"

#include <chrono>

namespace RandomDetail {

TRandomState State;

uint64_t RedrawBelow(uint64_t aProduct, uint32_t aRange) {
    // This is 2^32 mod aRange, computed in 32 bits: for aRange 10 it is 6, so products whose low
    // half is below 6 are drawn again.
    const uint32_t threshold = (0U - aRange) % aRange;
    while (static_cast<uint32_t>(aProduct) < threshold) aProduct = static_cast<uint64_t>(NextU32()) * aRange;
    return aProduct;
}

}  // namespace RandomDetail

namespace {

constexpr uint64_t kStream = 1442695040888963407ULL;

// Seeds once before main() runs, so every draw of the program comes from a seeded generator.
struct TClockSeeder {
    TClockSeeder() { Randomize(); }
} gClockSeeder;

}  // namespace

void RandSeed(uint64_t aSeed) {
    RandomDetail::State.State = 0;
    // The lowest bit is set because the generator needs an odd increment to reach its full period.
    RandomDetail::State.Increment = (kStream << 1U) | 1U;
    // Stepping from state 0 leaves the increment as the state; the seed is added to that, and the
    // second step mixes it in before any caller draws.
    RandomDetail::NextU32();
    RandomDetail::State.State += aSeed;
    RandomDetail::NextU32();
}

void Randomize() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    RandSeed(static_cast<uint64_t>(now));
}

TRandomState GetRandomState() { return RandomDetail::State; }

void SetRandomState(const TRandomState& aState) { RandomDetail::State = aState; }
