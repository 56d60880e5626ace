#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Worms/core/Gene.h"

// The ordered list of named genes that the gene file reads into and writes from. The gene list
// box implements it over its items; each item owns its gene.
class TGeneItemList {
public:
    TGeneItemList() = default;
    TGeneItemList(const TGeneItemList&) = delete;
    TGeneItemList& operator=(const TGeneItemList&) = delete;
    virtual ~TGeneItemList() = default;

    virtual int32_t Count() const = 0;
    // The item's text (UTF-8) and gene; the gene may be nullptr for an item that carries none.
    virtual std::string Name(int32_t anIndex) const = 0;
    virtual const TGene* Gene(int32_t anIndex) const = 0;
    // Adds an item that owns aGene, where the list puts new items (the end, or a sorted place).
    virtual void AddObject(const std::string& aName, std::unique_ptr<TGene> aGene) = 0;
};
