#include "Rtl/Random.h"

#include <chrono>

namespace RandomDetail {

constinit thread_local TRandomState State = SeededState(0);

uint64_t RedrawBelow(uint64_t aProduct, uint32_t aRange) {
    // This is 2^32 mod aRange, computed in 32 bits: for aRange 10 it is 6, so products whose low
    // half is below 6 are drawn again.
    const uint32_t threshold = (0U - aRange) % aRange;
    while (static_cast<uint32_t>(aProduct) < threshold) aProduct = static_cast<uint64_t>(NextU32()) * aRange;
    return aProduct;
}

}  // namespace RandomDetail

namespace {

// Seeds the main thread's generator once before main() runs, so every draw of the program comes
// from a seeded generator.
struct TClockSeeder {
    TClockSeeder() { Randomize(); }
} gClockSeeder;

}  // namespace

void RandSeed(uint64_t aSeed) { RandomDetail::State = RandomDetail::SeededState(aSeed); }

void Randomize() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    RandSeed(static_cast<uint64_t>(now));
}

TRandomState GetRandomState() { return RandomDetail::State; }

void SetRandomState(const TRandomState& aState) { RandomDetail::State = aState; }
