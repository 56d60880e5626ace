/*
 * Makes the genes of an animation one step at a time, changing a single working gene and handing
 * it to the callback after each step. The callback gets a reference to that gene, so it has to
 * copy what it wants to keep.
 */
#include "Breeder/io/GeneAnimation.h"

#include <algorithm>
#include <cstring>

#include "Worms/core/Gene.h"

namespace {

bool SameGene(const TGene& a, const TGene& b) {
    return a.Size() == b.Size() &&
           (a.Size() <= 0 || std::memcmp(a.Bytes(), b.Bytes(), static_cast<size_t>(a.Size())) == 0);
}

}  // namespace

int32_t MorphFrames(const TGene& aFrom, const TGene& aTo, const TBreedingParams& aParams, bool aShortWay,
                    int32_t aMaxFrames, const std::function<void(const TGene&)>& aFrame) {
    // At least two, so that the first gene and aTo both fit.
    const int32_t maxFrames = std::max(aMaxFrames, 2);
    TGene gene(&aFrom);
    aFrame(gene);
    int32_t frames = 1;
    if (SameGene(gene, aTo)) return frames;
    TGene before(&gene);
    // Up to the frame before the last, which is aTo whatever the steps reached.
    while (frames < maxFrames - 1) {
        if (aShortWay)
            MorphShortWay(gene, &aTo, aParams);
        else
            MorphTo(gene, &aTo, aParams);
        // A step that reached aTo is not handed out here, as aTo follows after the loop and would
        // be shown twice.
        if (SameGene(gene, before) || SameGene(gene, aTo)) break;
        aFrame(gene);
        ++frames;
        std::copy_n(gene.Bytes(), gene.Size(), before.Bytes());
    }
    aFrame(aTo);
    return frames + 1;
}

void WriggleFrames(const TGene& aGene, int32_t aTicks, const TBreedingParams& aParams,
                   const std::function<void(const TGene&)>& aFrame) {
    TGene gene(&aGene);
    aFrame(gene);
    for (int32_t tick = 0; tick < aTicks; ++tick) {
        Mutate(gene, aParams);
        aFrame(gene);
    }
}
