#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Worms/GeneBox.h"
#include "Worms/core/GeneItemList.h"

// A gene box's items as the gene file sees them, for the gene file's operations with their
// options (ReadGeneFile, SaveGenes with progress). Made from a const box it only reads: adding
// an item then throws EInvalidOperation.
class TGeneBoxItems final : public TGeneItemList {
public:
    explicit TGeneBoxItems(TGeneBox& aBox) : FBox(aBox), FTarget(&aBox) {}
    explicit TGeneBoxItems(const TGeneBox& aBox) : FBox(aBox) {}

    int32_t Count() const override { return FBox.Count(); }
    std::string Name(int32_t anIndex) const override { return FBox.Items().Strings(anIndex); }
    const TGene* Gene(int32_t anIndex) const override { return FBox.GeneAt(anIndex); }
    void AddObject(const std::string& aName, std::unique_ptr<TGene> aGene) override;

private:
    const TGeneBox& FBox;
    TGeneBox* FTarget = nullptr;
};
