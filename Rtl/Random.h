#pragma once

#include <cstdint>

// The random generator (PCG32, XSH-RR variant). Random(n) draws exactly uniformly from 0..n-1
// without modulo bias. Each thread has a generator of its own, so that work spread over threads
// draws without locking and without disturbing another thread's sequence: the program's main
// thread's is seeded once from a clock at start-up; any other thread's starts as RandSeed(0)
// leaves it, and a thread that needs its own sequence seeds it (RandSeed, SetRandomState).
// Everything below acts on the calling thread's generator.
struct TRandomState {
    uint64_t State = 0;
    uint64_t Increment = 0;
    bool operator==(const TRandomState&) const = default;
};

// Reseeds the generator deterministically (tests and reproducible runs).
void RandSeed(uint64_t aSeed);

// Reseeds the generator from the clock, as start-up does.
void Randomize();

TRandomState GetRandomState();
void SetRandomState(const TRandomState& aState);

namespace RandomDetail {

inline constexpr uint64_t kMultiplier = 6364136223846793005ULL;
inline constexpr uint64_t kStream = 1442695040888963407ULL;

// The state RandSeed(aSeed) gives: the stream's increment, one step, the seed added, one step.
constexpr TRandomState SeededState(uint64_t aSeed) {
    TRandomState seeded{0, (kStream << 1U) | 1U};
    seeded.State = seeded.State * kMultiplier + seeded.Increment;
    seeded.State += aSeed;
    seeded.State = seeded.State * kMultiplier + seeded.Increment;
    return seeded;
}

// The calling thread's generator. Defined inline here, with Random, because breeding draws once
// or twice per gene byte: a call into another unit for each draw cost a third of the time. Its
// start is a constant, so reaching it takes no check whether it was set up yet.
extern constinit thread_local TRandomState State;

inline uint32_t NextU32() {
    TRandomState& state = State;
    const uint64_t old = state.State;
    state.State = old * kMultiplier + state.Increment;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<uint32_t>(old >> 59U);
    return (xorShifted >> rot) | (xorShifted << ((32U - rot) & 31U));
}

// The rare redraws of Random, apart so that its common path stays small.
uint64_t RedrawBelow(uint64_t aProduct, uint32_t aRange);

}  // namespace RandomDetail

// A uniform integer in 0..aRange-1; 0 when aRange <= 1 (one draw is still consumed
// for aRange == 1, so the sequence of draws does not depend on the ranges' values).
inline int32_t Random(int32_t aRange) {
    // Lemire's multiply-and-reject: exact uniformity, usually without a division.
    const uint32_t range = aRange > 0 ? static_cast<uint32_t>(aRange) : 0U;
    uint64_t product = static_cast<uint64_t>(RandomDetail::NextU32()) * range;
    if (static_cast<uint32_t>(product) < range) product = RandomDetail::RedrawBelow(product, range);
    return static_cast<int32_t>(product >> 32U);
}
