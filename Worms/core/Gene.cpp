/*
 * Keeps a gene's byte block and its size in step, so that a block exists exactly while the size is
 * above zero. Copying goes through SetSize and then fills the uninitialised block; comparing and
 * indexed access treat a negative size as no bytes.
 */
#include "Worms/core/Gene.h"

#include <cstring>
#include <new>

#include "Rtl/Exceptions.h"

TGene::TGene() = default;

TGene::TGene(const TGene* aSource) {
    if (aSource == nullptr) return;
    SetSize(aSource->Size());
    if (FSize > 0) std::memcpy(FData.get(), aSource->FData.get(), static_cast<size_t>(FSize));
}

bool TGene::SameBytes(const TGene& anOther) const {
    return FSize == anOther.FSize &&
           (FSize <= 0 || std::memcmp(FData.get(), anOther.FData.get(), static_cast<size_t>(FSize)) == 0);
}

void TGene::SetSize(int32_t aValue) {
    if (aValue == FSize) return;
    // The old block goes before the new one is requested, so the two never coexist and a failed
    // allocation cannot bring the old bytes back.
    FData.reset();
    FSize = aValue;
    if (FSize > 0) {
        FData.reset(new (std::nothrow) TWormData[static_cast<size_t>(FSize)]);
        if (!FData) {
            FSize = 0;
            throw EOutOfMemory();
        }
    }
}

// One unsigned comparison covers negative indexes and indexes past the block.
uint8_t TGene::GetData(int32_t anIndex) const {
    // Index -1 becomes 4294967295 and fails; without the clamp, a size of -1 would become that too
    // and let index 0 reach a null block.
    if (static_cast<uint32_t>(anIndex) >= static_cast<uint32_t>(FSize > 0 ? FSize : 0)) throw ERangeError();
    return FData[static_cast<size_t>(anIndex)];
}

void TGene::SetData(int32_t anIndex, uint8_t aValue) {
    if (static_cast<uint32_t>(anIndex) >= static_cast<uint32_t>(FSize > 0 ? FSize : 0)) throw ERangeError();
    FData[static_cast<size_t>(anIndex)] = aValue;
}
