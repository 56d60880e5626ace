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

// A gene's bytes as ints, so that a failing comparison prints numbers; and setting a gene to them.
using TBytes = std::vector<int>;

inline void SetBytes(TGene& aGene, const TBytes& aBytes) {
    aGene.SetSize(static_cast<int32_t>(aBytes.size()));
    for (size_t i = 0; i < aBytes.size(); ++i) aGene.SetData(static_cast<int32_t>(i), static_cast<uint8_t>(aBytes[i]));
}

inline TBytes BytesOf(const TGene& aGene) {
    TBytes bytes;
    for (int32_t i = 0; i < aGene.Size(); ++i) bytes.push_back(aGene[i]);
    return bytes;
}
