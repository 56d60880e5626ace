/*
 * Keeps named genes in a vector whose items own them; both lookups go through one bounds check, so
 * a bad index throws before the vector is touched.
 */
#include "Worms/core/GeneCollection.h"

#include "Rtl/Exceptions.h"

int32_t TGeneCollection::Count() const { return static_cast<int32_t>(FItems.size()); }

const TGeneCollection::TItem& TGeneCollection::Item(int32_t anIndex) const {
    if (anIndex < 0 || static_cast<size_t>(anIndex) >= FItems.size()) throw ERangeError();
    return FItems[static_cast<size_t>(anIndex)];
}

std::string TGeneCollection::Name(int32_t anIndex) const { return Item(anIndex).Name; }

const TGene* TGeneCollection::Gene(int32_t anIndex) const { return Item(anIndex).Gene.get(); }

void TGeneCollection::AddObject(const std::string& aName, std::unique_ptr<TGene> aGene) {
    FItems.push_back(TItem{aName, std::move(aGene)});
}

// Popping from the back fixes the order of release, which vector::clear leaves open.
void TGeneCollection::Clear() {
    while (!FItems.empty()) FItems.pop_back();
}
