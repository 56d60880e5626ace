// Breeds two genes and round-trips them through a gene file: the headless library alone.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"
#include "Worms/core/GeneFile.h"
#include "Worms/core/GeneItemList.h"
#include "Worms/core/Version.h"

namespace {

// Owns its genes and keeps them in the order added; it serves as the source for SaveGenes and the
// target for LoadGenes.
class TGeneList : public TGeneItemList {
public:
    int32_t Count() const override { return static_cast<int32_t>(FItems.size()); }
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and
    // throws as well.
    std::string Name(int32_t anIndex) const override { return FItems.at(static_cast<size_t>(anIndex)).first; }
    // The list keeps ownership. Growth of the vector moves the unique_ptr, not the gene, so the
    // pointer stays good while the list lives.
    const TGene* Gene(int32_t anIndex) const override { return FItems.at(static_cast<size_t>(anIndex)).second.get(); }
    void AddObject(const std::string& aName, std::unique_ptr<TGene> aGene) override {
        FItems.emplace_back(aName, std::move(aGene));
    }

private:
    std::vector<std::pair<std::string, std::unique_ptr<TGene>>> FItems;
};

bool SameBytes(const TGene& a, const TGene& b) {
    // Equal sizes are settled first, so the loop's index is in range for both genes.
    if (a.Size() != b.Size()) return false;
    for (int32_t i = 0; i < a.Size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: core_consumer <gene file to write>\n");
        // Wrong usage exits with 2, a failed check with 1.
        return 2;
    }
    auto parent = std::make_unique<TGene>();
    parent->SetSize(200);
    FillRandom(*parent);
    auto child = std::make_unique<TGene>(parent.get());
    Mutate(*child, TBreedingParams{.MutationProbability{100}, .MutationRange{5}});
    // Must run before the moves below, which leave parent and child null.
    if (SameBytes(*parent, *child)) {
        std::fprintf(stderr, "core_consumer: a full mutation left the gene as it was\n");
        return 1;
    }
    TGeneList saved;
    saved.AddObject("parent", std::move(parent));
    saved.AddObject("child", std::move(child));
    SaveGenes(saved, argv[1]);
    TGeneList loaded;
    LoadGenes(loaded, argv[1]);
    // The count is tested first, so index 1, the child added second, exists when Name and Gene are
    // called.
    if (loaded.Count() != 2 || loaded.Name(1) != "child" || !SameBytes(*loaded.Gene(1), *saved.Gene(1))) {
        std::fprintf(stderr, "core_consumer: the gene file did not give back what was saved\n");
        return 1;
    }
    std::printf("core_consumer %s: ok\n", WormsVersion);
    return 0;
}
