#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "Worms/core/Gene.h"

// Genes as plain byte vectors, for tests: what a gene holds, and a gene made of given bytes.
using Bytes = std::vector<uint8_t>;

// aGene's bytes; none for nullptr or a gene of size 0 or below.
inline Bytes GeneBytes(const TGene* aGene) {
    if (aGene == nullptr || aGene->Size() <= 0) return {};
    return Bytes(aGene->Bytes(), aGene->Bytes() + aGene->Size());
}

inline Bytes GeneBytes(const TGene& aGene) { return GeneBytes(&aGene); }

// A new gene of aBytes.size() bytes holding aBytes.
inline std::unique_ptr<TGene> GeneOf(const Bytes& aBytes) {
    auto gene = std::make_unique<TGene>();
    gene->SetSize(static_cast<int32_t>(aBytes.size()));
    std::copy(aBytes.begin(), aBytes.end(), gene->Bytes());
    return gene;
}
