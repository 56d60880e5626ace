#pragma once

#include <cstdint>
#include <memory>

#include "Rtl/Object.h"

class TTextFile;

using TWormData = uint8_t;        // one byte of a gene: a direction in 1/256 turns
using PWormData = TWormData*;

// The gene: an owned block of exactly Size() bytes. A size change discards every byte;
// a size of zero or below holds no block (and a negative size reads back unchanged).
class TGene : public TObject {
public:
    // An empty gene: Size() == 0, no block.
    TGene();
    // A copy of aSource's size and bytes in a block of its own; an empty gene for nullptr.
    explicit TGene(const TGene* aSource);
    ~TGene() override = default;

    int32_t Size() const { return FSize; }
    // Frees the block and allocates a new, uninitialised one when aValue differs from
    // Size(); EOutOfMemory if it cannot be had (the gene is then left empty, Size() 0).
    void SetSize(int32_t aValue);

    // Byte access with an index check: ERangeError for any index outside 0..Size()-1.
    uint8_t GetData(int32_t anIndex) const;
    void SetData(int32_t anIndex, uint8_t aValue);
    uint8_t operator[](int32_t anIndex) const { return GetData(anIndex); }

    // Unchecked access to the block for whole-gene passes; nullptr when Size() <= 0.
    PWormData Bytes() { return FData.get(); }
    const TWormData* Bytes() const { return FData.get(); }

    // The same size as anOther and, within it, the same bytes.
    bool SameBytes(const TGene& anOther) const;

    // Writes "size, byte, ...;" and a line end: the gene's part of a gene file line.
    void Save(TTextFile& aFile) const;

private:
    std::unique_ptr<TWormData[]> FData;
    int32_t FSize = 0;
};
