#pragma once

#include <cstdint>

// The one process-wide random generator (PCG32, XSH-RR variant), seeded once from a
// clock at start-up. Random(n) draws exactly uniformly from 0..n-1 without modulo bias.
struct TRandomState {
    uint64_t State = 0;
    uint64_t Increment = 0;
    bool operator==(const TRandomState&) const = default;
};

// A uniform integer in 0..aRange-1; 0 when aRange <= 1 (one draw is still consumed
// for aRange == 1, so the sequence of draws does not depend on the ranges' values).
int32_t Random(int32_t aRange);

// Reseeds the generator deterministically (tests and reproducible runs).
void RandSeed(uint64_t aSeed);

// Reseeds the generator from the clock, as start-up does.
void Randomize();

TRandomState GetRandomState();
void SetRandomState(const TRandomState& aState);
