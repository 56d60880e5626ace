#include "Rtl/Random.h"

#include <chrono>

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kStream = 1442695040888963407ULL;

TRandomState gState;

uint32_t NextU32() {
    const uint64_t old = gState.State;
    gState.State = old * kMultiplier + gState.Increment;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<uint32_t>(old >> 59U);
    return (xorShifted >> rot) | (xorShifted << ((32U - rot) & 31U));
}

// Seeds once before main() runs, so every draw of the program comes from a seeded generator.
struct TClockSeeder {
    TClockSeeder() { Randomize(); }
} gClockSeeder;

}  // namespace

void RandSeed(uint64_t aSeed) {
    gState.State = 0;
    gState.Increment = (kStream << 1U) | 1U;
    NextU32();
    gState.State += aSeed;
    NextU32();
}

void Randomize() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    RandSeed(static_cast<uint64_t>(now));
}

TRandomState GetRandomState() { return gState; }

void SetRandomState(const TRandomState& aState) { gState = aState; }

int32_t Random(int32_t aRange) {
    // Lemire's multiply-and-reject: exact uniformity, usually without a division.
    const uint32_t range = aRange > 0 ? static_cast<uint32_t>(aRange) : 0U;
    uint64_t product = static_cast<uint64_t>(NextU32()) * range;
    auto low = static_cast<uint32_t>(product);
    if (low < range) {
        const uint32_t threshold = (0U - range) % range;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextU32()) * range;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int32_t>(product >> 32U);
}
