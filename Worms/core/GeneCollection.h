#pragma once

#include <vector>

#include "Worms/core/GeneItemList.h"

// A gene item list held in memory, in the order of adding: for programs and tools that keep
// named genes without a list box.
class TGeneCollection : public TGeneItemList {
public:
    int32_t Count() const override;
    // ERangeError for an index outside 0..Count()-1.
    std::string Name(int32_t anIndex) const override;
    const TGene* Gene(int32_t anIndex) const override;
    void AddObject(const std::string& aName, std::unique_ptr<TGene> aGene) override;

    // Releases every gene, the last item's first.
    void Clear();

private:
    struct TItem {
        std::string Name;
        std::unique_ptr<TGene> Gene;
    };

    const TItem& Item(int32_t anIndex) const;

    std::vector<TItem> FItems;
};
