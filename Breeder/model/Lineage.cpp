/*
 * Stores a breeding session as a tree of generations and breeds a grid again from its seed when
 * asked. Start, Breed, Record and From all go through Add, which checks a generation, appends it
 * and extends the parallel lists of children, numbers, depths and branches, so that one index fits
 * them all. Breed draws no random number itself: it stores the seed and the spared worms, and
 * GridOf later runs MateGrid with them. Generations refer to genes by their position in FGenes.
 */
#include "Breeder/model/Lineage.h"

#include <algorithm>
#include <atomic>

#include "Rtl/Exceptions.h"
#include "Rtl/Random.h"
#include "Worms/core/Gene.h"
#include "Worms/core/ShapeSteps.h"

namespace {

bool BreedingKindKnown(TBreedingKind aKind) {
    return aKind == TBreedingKind::Described || aKind == TBreedingKind::Shape || aKind == TBreedingKind::Mixed;
}

// The gene id kept for worm anIndex, or -1.
TLineage::TGeneId KeptGene(const TLineage::TGeneration& aGeneration, int32_t anIndex) {
    // INT32_MIN sorts before every gene id, so the search lands on the worm's own entry when there
    // is one; it relies on Kept being sorted.
    const auto found = std::lower_bound(aGeneration.Kept.begin(), aGeneration.Kept.end(), std::pair{anIndex, INT32_MIN});
    return found != aGeneration.Kept.end() && found->first == anIndex ? found->second : -1;
}

}  // namespace

uint64_t TLineage::TRevision::Next() noexcept {
    // Atomic, so that lineages made on different threads still draw different numbers; the first
    // number drawn is 1.
    static std::atomic<uint64_t> count{0};
    return ++count;
}

const TLineage::TGeneration& TLineage::Generation(int32_t anIndex) const {
    if (anIndex < 0 || anIndex >= static_cast<int32_t>(FGenerations.size())) throw ERangeError();
    return FGenerations[static_cast<size_t>(anIndex)];
}

void TLineage::SetCurrent(int32_t anIndex) {
    if (anIndex == -1 && FGenerations.empty()) return;
    // Called for its range check alone: a bad index throws before FCurrent changes.
    Generation(anIndex);
    FCurrent = anIndex;
}

int32_t TLineage::Number(int32_t anIndex) const {
    Generation(anIndex);
    return FNumbers[static_cast<size_t>(anIndex)];
}

int32_t TLineage::BranchDepth(int32_t anIndex) const {
    Generation(anIndex);
    return FDepths[static_cast<size_t>(anIndex)];
}

int32_t TLineage::Branch(int32_t anIndex) const {
    Generation(anIndex);
    return FBranches[static_cast<size_t>(anIndex)];
}

bool TLineage::StartsBranch(int32_t anIndex) const {
    const int32_t from = Generation(anIndex).From;
    return from >= 0 && FChildren[static_cast<size_t>(from)].front() != anIndex;
}

TLineage::TGeneId TLineage::AddGene(const TGeneBytes& aGene) {
    // The next free id is the current length of FGenes, so an id is also the gene's place there;
    // for known bytes nothing is inserted and the old id comes back.
    const auto [place, added] = FGeneIds.try_emplace(aGene, static_cast<TGeneId>(FGenes.size()));
    if (added) FGenes.push_back(aGene);
    return place->second;
}

void TLineage::Start(const TGridSnapshot& aGrid) {
    if (!FGenerations.empty()) throw ERangeError();
    TGeneration first;
    first.Rows = aGrid.RowCount();
    first.Cols = aGrid.ColCount();
    const auto count = static_cast<int32_t>(aGrid.Genes().size());
    first.Parent = aGrid.Audible() < count ? aGrid.Audible() : -1;
    first.Partner = aGrid.Frozen() < count ? aGrid.Frozen() : -1;
    for (int32_t i = 0; i < count; ++i) first.Kept.emplace_back(i, AddGene(aGrid.Genes()[static_cast<size_t>(i)]));
    Add(std::move(first));
}

int32_t TLineage::Breed(const TGridSnapshot& aGrid, const TLockedWorms& aLocked, const TBreedingParams& aBreeding,
                        uint64_t aSeed, TBreedingKind aKind, int32_t aCandidates) {
    if (aCandidates < kFewestCandidates || aCandidates > kMostCandidates) throw ERangeError();
    const auto count = static_cast<int32_t>(aGrid.Genes().size());
    const int32_t parent = aGrid.Audible();
    if (parent < 0 || parent >= count) return -1;
    const int32_t partner = aGrid.Frozen() < count ? aGrid.Frozen() : -1;
    const TSparedWorms spared{.Parent = parent, .Partner = partner, .Locked = aLocked};
    TGeneration generation;
    generation.Rows = aGrid.RowCount();
    generation.Cols = aGrid.ColCount();
    generation.Parent = parent;
    generation.Partner = partner;
    generation.Breeding = aBreeding;
    generation.Seed = aSeed;
    generation.Kind = aKind;
    generation.Candidates = aCandidates;
    generation.StepsVersion = aKind == TBreedingKind::Described ? 0 : kShapeStepsVersion;
    // Going up by index keeps Kept sorted, as Check demands and KeptGene needs.
    for (int32_t i = 0; i < count; ++i)
        if (spared.Spares(i)) generation.Kept.emplace_back(i, AddGene(aGrid.Genes()[static_cast<size_t>(i)]));
    if (static_cast<int32_t>(generation.Kept.size()) == count) return -1;
    // Start comes before From is read: it makes the given grid generation 0 and current, so the
    // new generation descends from 0 and becomes 1.
    if (FGenerations.empty()) Start(aGrid);
    generation.From = FCurrent;
    Add(std::move(generation));
    return FCurrent;
}

int32_t TLineage::Record(const TGridSnapshot& aGrid) {
    if (FGenerations.empty()) throw ERangeError();
    const auto count = static_cast<int32_t>(aGrid.Genes().size());
    TGeneration generation;
    generation.From = FCurrent;
    generation.Rows = aGrid.RowCount();
    generation.Cols = aGrid.ColCount();
    // Worm 0 stands in for a missing parent because Check refuses a later generation without a
    // kept one.
    generation.Parent = aGrid.Audible() >= 0 && aGrid.Audible() < count ? aGrid.Audible() : 0;
    generation.Partner = aGrid.Frozen() >= 0 && aGrid.Frozen() < count ? aGrid.Frozen() : -1;
    for (int32_t i = 0; i < count; ++i) generation.Kept.emplace_back(i, AddGene(aGrid.Genes()[static_cast<size_t>(i)]));
    Add(std::move(generation));
    return FCurrent;
}

void TLineage::Add(TGeneration aGeneration) {
    const auto index = static_cast<int32_t>(FGenerations.size());
    // Checked before any list grows, so a refused generation leaves the tree as it was.
    Check(aGeneration, index);
    const int32_t from = aGeneration.From;
    FChildren.emplace_back();
    if (from >= 0) FChildren[static_cast<size_t>(from)].push_back(index);
    FGenerations.push_back(std::move(aGeneration));
    FNumbers.push_back(from < 0 ? 0 : FNumbers[static_cast<size_t>(from)] + 1);
    // StartsBranch reads FChildren and FGenerations, so both have to be filled by now. Take
    // generation 1 bred from 0, 2 from 0 and 3 from 2: the depths of 1, 2 and 3 are 0, 1 and 1,
    // and so are their branches; a further branch off 0 would have depth 1 but branch 2.
    FDepths.push_back(from < 0 ? 0 : FDepths[static_cast<size_t>(from)] + (StartsBranch(index) ? 1 : 0));
    FBranches.push_back(from < 0 ? 0 : StartsBranch(index) ? ++FBranchCount : FBranches[static_cast<size_t>(from)]);
    FCurrent = index;
    FRevision.Renew();
}

void TLineage::Check(const TGeneration& aGeneration, int32_t anIndex) const {
    // Widened to 64 bits because the product of two large 32-bit sides can overflow.
    const int64_t count = int64_t{aGeneration.Rows} * aGeneration.Cols;
    const bool first = aGeneration.From < 0;
    bool valid = aGeneration.Rows > 0 && aGeneration.Cols > 0 && aGeneration.From >= -1 && aGeneration.From < anIndex &&
                 aGeneration.Parent >= -1 && aGeneration.Parent < count && aGeneration.Partner >= -1 &&
                 aGeneration.Partner < count && (first ? anIndex == 0 : anIndex > 0) &&
                aGeneration.Candidates >= kFewestCandidates && aGeneration.Candidates <= kMostCandidates &&
                BreedingKindKnown(aGeneration.Kind) &&
                 (aGeneration.Kind == TBreedingKind::Described ? aGeneration.StepsVersion == 0 : aGeneration.StepsVersion >= 1);
    // Each worm must be above the one before, which rules out duplicates; together with the size
    // test below, a first generation is then known to hold worms 0 to count - 1.
    int32_t previous = -1;
    for (const auto& [worm, gene] : aGeneration.Kept) {
        valid = valid && worm > previous && worm < count && gene >= 0 && gene < static_cast<TGeneId>(FGenes.size());
        previous = worm;
    }
    if (first) {
        valid = valid && static_cast<int64_t>(aGeneration.Kept.size()) == count;
    } else {
        // The parent and a partner must be among the kept worms, since GridOf has no other source
        // for their genes.
        valid = valid && aGeneration.Parent >= 0 && KeptGene(aGeneration, aGeneration.Parent) >= 0 &&
                (aGeneration.Partner < 0 || KeptGene(aGeneration, aGeneration.Partner) >= 0);
    }
    if (!valid) throw ERangeError();
}

bool TLineage::CanBreedAgain(int32_t anIndex) const {
    const TGeneration& generation = Generation(anIndex);
    return generation.Kind == TBreedingKind::Described || generation.StepsVersion == kShapeStepsVersion;
}

TGridSnapshot TLineage::GridOf(int32_t anIndex) const {
    if (!CanBreedAgain(anIndex)) throw ERangeError();
    const TGeneration& generation = Generation(anIndex);
    const auto count = static_cast<size_t>(generation.Rows) * static_cast<size_t>(generation.Cols);
    std::vector<TGeneBytes> genes(count);
    // The worms kept are the ones the breeding spared (the parent and the partner among them),
    // whatever the locks are now.
    TSparedWorms spared{.Parent = generation.Parent, .Partner = generation.Partner, .Locked = {}};
    for (const auto& [worm, gene] : generation.Kept) {
        genes[static_cast<size_t>(worm)] = FGenes[static_cast<size_t>(gene)];
        spared.Locked.insert(worm);
    }
    if (generation.From >= 0) {
        // The generator is shared by the process, so its state is put back on both ways out, also
        // when MateGrid throws.
        const TRandomState saved = GetRandomState();
        RandSeed(generation.Seed);
        try {
            genes = MateGrid(genes, spared, generation.Breeding, generation.Kind, generation.Candidates);
        } catch (...) {
            SetRandomState(saved);
            throw;
        }
        SetRandomState(saved);
    }
    return {generation.Rows, generation.Cols, std::move(genes), generation.Parent, generation.Partner};
}

const TLineage::TGeneBytes& TLineage::ParentGene(int32_t anIndex) const {
    const TGeneration& generation = Generation(anIndex);
    // A parent of -1 occurs only in a first generation, which keeps every worm, so worm 0 is there
    // to be found.
    const TGeneId gene = KeptGene(generation, std::max(generation.Parent, 0));
    return FGenes[static_cast<size_t>(gene)];
}

TLineage TLineage::From(std::vector<TGeneBytes> aGenes, std::vector<TGeneration> aGenerations, int32_t aCurrent) {
    TLineage lineage;
    for (TGeneBytes& gene : aGenes) {
        // The map copies the bytes before they are moved into FGenes. Bytes listed twice keep both
        // places, so that ids read with the generations still fit, and AddGene answers with the
        // first.
        lineage.FGeneIds.try_emplace(gene, static_cast<TGeneId>(lineage.FGenes.size()));
        lineage.FGenes.push_back(std::move(gene));
    }
    for (TGeneration& generation : aGenerations) lineage.Add(std::move(generation));
    lineage.SetCurrent(aCurrent);
    return lineage;
}

bool TLineage::operator==(const TLineage& anOther) const {
    if (FCurrent != anOther.FCurrent || FGenerations.size() != anOther.FGenerations.size()) return false;
    for (size_t g = 0; g < FGenerations.size(); ++g) {
        TGeneration mine = FGenerations[g];
        TGeneration theirs = anOther.FGenerations[g];
        if (mine.Kept.size() != theirs.Kept.size()) return false;
        // Ids depend on the order in which genes were met, so two equal lineages may number them
        // differently; the bytes decide.
        for (size_t k = 0; k < mine.Kept.size(); ++k) {
            if (mine.Kept[k].first != theirs.Kept[k].first ||
                FGenes[static_cast<size_t>(mine.Kept[k].second)] != anOther.FGenes[static_cast<size_t>(theirs.Kept[k].second)])
                return false;
        }
        // Emptied in both copies so that the defaulted comparison below covers the other fields
        // without the ids.
        mine.Kept.clear();
        theirs.Kept.clear();
        if (!(mine == theirs)) return false;
    }
    return true;
}
