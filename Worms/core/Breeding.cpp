/*
 * Fills, mutates, crosses and morphs genes in place, working on the raw bytes without index
 * checks. The loop bounds keep each access inside the block: the gene's own size, or the smaller
 * of the two sizes when there is a partner.
 */
#include "Worms/core/Breeding.h"

#include <algorithm>
#include <cstdlib>

#include "Rtl/Random.h"

void FillRandom(TGene& aGene) {
    TWormData* bytes = aGene.Bytes();
    const int32_t size = aGene.Size();
    for (int32_t i = 0; i < size; ++i) bytes[i] = static_cast<TWormData>(Random(256));
}

void Mutate(TGene& aGene, const TBreedingParams& aParams) {
    TWormData* bytes = aGene.Bytes();
    const int32_t size = aGene.Size();
    const int32_t probability = aParams.MutationProbability;
    const int32_t range = aParams.MutationRange;
    // Range 5 gives 11 choices, draws 0..10 and steps from +5 down to -5; a step of 0 is possible,
    // so a chosen byte may stay as it is.
    const int32_t choices = 2 * range + 1;
    for (int32_t i = 0; i < size; ++i) {
        // The second draw is made only for a byte that passes here, so the number of draws varies
        // from run to run.
        if (Random(100) >= probability) continue;
        // old + 256 + R - e lies in 1..766, so its low eight bits are the wrapped sum.
        const int32_t stepped = bytes[i] + 256 + range - Random(choices);
        // Byte 2 with range 5 and draw 10 gives 2 + 256 + 5 - 10 = 253, three below zero wrapped
        // round.
        bytes[i] = static_cast<TWormData>(stepped & 0xFF);
    }
}

bool Crossover(TGene& aGene, const TGene* aPartner, const TBreedingParams& aParams) {
    if (aPartner == nullptr) return false;
    const int32_t probability = aParams.CrossOverProbability;
    bool copying = Random(100) < probability;
    const int32_t common = std::min(aGene.Size(), aPartner->Size());
    TWormData* bytes = aGene.Bytes();
    const TWormData* partnerBytes = aPartner->Bytes();
    for (int32_t i = 0; i < common; ++i) {
        if (copying) bytes[i] = partnerBytes[i];
        if (Random(100) < probability) copying = !copying;
    }
    return true;
}

// Blends the bytes as plain numbers, so 250 towards 6 at 20 percent passes down through the middle
// to 201. The division drops the fraction: 10 towards 14 stays at 10.
bool MorphTo(TGene& aGene, const TGene* aPartner, const TBreedingParams& aParams) {
    if (aPartner == nullptr) return false;
    const int32_t weight = aParams.MorphPercentage;
    const int32_t common = std::min(aGene.Size(), aPartner->Size());
    TWormData* bytes = aGene.Bytes();
    const TWormData* partnerBytes = aPartner->Bytes();
    for (int32_t i = 0; i < common; ++i) {
        // At most 255 * 100 = 25500, so the quotient is a byte again.
        bytes[i] = static_cast<TWormData>((bytes[i] * (100 - weight) + partnerBytes[i] * weight) / 100);
    }
    return true;
}

bool MorphShortWay(TGene& aGene, const TGene* aPartner, const TBreedingParams& aParams) {
    if (aPartner == nullptr) return false;
    const int32_t weight = aParams.MorphPercentage;
    // Needed because the minimum step of one below would move bytes even at 0 percent.
    if (weight == 0) return true;
    const int32_t common = std::min(aGene.Size(), aPartner->Size());
    TWormData* bytes = aGene.Bytes();
    const TWormData* partnerBytes = aPartner->Bytes();
    for (int32_t i = 0; i < common; ++i) {
        // The turn from this byte to the partner's, in -127..128.
        int32_t turn = (partnerBytes[i] - bytes[i]) & 0xFF;
        // From 250 to 6 the masked difference is 12, a forward turn; from 6 to 250 it is 244,
        // which becomes -12.
        if (turn > 128) turn -= 256;
        if (turn == 0) continue;
        const int32_t magnitude = std::abs(turn);
        const int32_t step = std::max((magnitude * weight + 50) / 100, 1);
        bytes[i] = static_cast<TWormData>((bytes[i] + (turn > 0 ? step : -step)) & 0xFF);
    }
    return true;
}
