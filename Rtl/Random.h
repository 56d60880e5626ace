#pragma once

#include <cstdint>

// The one process-wide random generator (PCG32, XSH-RR variant), seeded once from a
// clock at start-up. Random(n) draws exactly uniformly from 0..n-1 without modulo bias.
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

// The generator's state. Defined inline here, with Random, because breeding draws once or
// twice per gene byte: a call into another unit for each draw cost a third of the time.
extern TRandomState State;

inline uint32_t NextU32() {
    const uint64_t old = State.State;
    State.State = old * 6364136223846793005ULL + State.Increment;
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
