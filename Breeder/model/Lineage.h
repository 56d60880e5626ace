#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Breeder/model/GridBreeding.h"
#include "Breeder/model/GridSnapshot.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/VariedBreeding.h"

// The generations of a breeding session and how they descend from one another: a tree whose
// first generation (number 0) is the grid the first breeding started from, and where every
// breeding makes a generation one number higher than the generation it was bred from. Breeding
// from an earlier generation starts a branch; no generation is ever dropped.
//
// A generation keeps what it was bred from, not its whole grid: the grid's shape, the parent
// and the partner (worm indexes and genes), the worms that were kept (the partner, the locked
// worms: their genes), the breeding values, how children were made and how many candidates each
// bred cell had, and the seed of the random generator. Its grid is
// bred again from these whenever it is needed (GridOf), draw for draw as when it was made, so
// that a long lineage takes little room. Genes are kept once each, however many generations
// share them. Only the first generation keeps every worm's gene. A generation bred with shape
// steps also keeps the version of the steps it was bred with (kShapeStepsVersion): bred again
// by steps of another version it would come out otherwise, so it is not bred again at all.
class TLineage {
public:
    using TGeneBytes = TGridSnapshot::TGeneBytes;
    using TGeneId = int32_t;

    struct TGeneration {
        // The generation this one was bred from (an index into Generations()); -1 for the first.
        int32_t From = -1;
        int32_t Rows = 0;
        int32_t Cols = 0;
        // The parent and the partner (worm indexes; -1: bred from the parent alone).
        int32_t Parent = -1;
        int32_t Partner = -1;
        // Worms that kept their gene: the parent, the partner and the locked worms; every worm
        // for the first generation. Sorted by worm index.
        std::vector<std::pair<int32_t, TGeneId>> Kept;
        TBreedingParams Breeding;
        // How the children were made and how many candidates each bred cell had (BreedGrid);
        // a generation recorded before these existed was bred as described, once a cell.
        TBreedingKind Kind = TBreedingKind::Described;
        int32_t Candidates = 1;
        // The shape steps' version (kShapeStepsVersion) a Shape or Mixed generation was bred
        // with, 1 or above; 0 for any other generation, which needs none.
        int32_t StepsVersion = 0;
        uint64_t Seed = 0;

        bool operator==(const TGeneration&) const = default;
    };

    bool Empty() const { return FGenerations.empty(); }
    const std::vector<TGeneration>& Generations() const { return FGenerations; }
    const TGeneration& Generation(int32_t anIndex) const;
    // The generation the grid belongs to; -1 while there is none.
    int32_t Current() const { return FCurrent; }
    // ERangeError for an index that names no generation (-1 only while empty).
    void SetCurrent(int32_t anIndex);
    // Generation anIndex's number: 0 for the first, one more than its From's otherwise.
    int32_t Number(int32_t anIndex) const;
    // How many times the line from the first generation to anIndex leaves the first line that
    // was bred from a generation: 0 on the first line, one more on each branch off it.
    int32_t BranchDepth(int32_t anIndex) const;
    // Whether anIndex starts a branch: it is not the first generation bred from its From.
    bool StartsBranch(int32_t anIndex) const;
    // The branch anIndex belongs to: 0 for the first line, then numbered as branches start.
    int32_t Branch(int32_t anIndex) const;

    // Makes aGrid the first generation (its marks the parent and partner) and the current one.
    // Only while the lineage is empty; ERangeError otherwise.
    void Start(const TGridSnapshot& aGrid);
    // Breeds a generation from the current one: every worm of aGrid but its parent (the audible
    // index), its partner (the frozen index, may be -1) and aLocked becomes a child of the parent
    // (and the partner, when there is one) made as aKind makes it with aBreeding, the most varied
    // of aCandidates for each cell (BreedGrid), the random generator seeded with aSeed. The new generation becomes current; its index. -1, and
    // nothing recorded, when aGrid has no parent or no worm would be bred. Starts the lineage
    // with aGrid when it is empty.
    // ERangeError for aCandidates outside kFewestCandidates..kMostCandidates.
    int32_t Breed(const TGridSnapshot& aGrid, const TLockedWorms& aLocked, const TBreedingParams& aBreeding, uint64_t aSeed,
                  TBreedingKind aKind = TBreedingKind::Described, int32_t aCandidates = 1);
    // Records aGrid, made from the current generation by other means than BreedGrid (a search),
    // as a new generation that keeps every worm's gene, so that no seed has to breed it again:
    // its parent and partner are aGrid's marks (the first worm as the parent when it has none).
    // The new generation becomes current; its index. Only once the lineage has begun;
    // ERangeError otherwise.
    int32_t Record(const TGridSnapshot& aGrid);
    // Whether GridOf can breed generation anIndex again as it was bred: every generation but one
    // bred with shape steps of another version than kShapeStepsVersion.
    bool CanBreedAgain(int32_t anIndex) const;
    // The grid generation anIndex was bred as, its parent and partner marked. The process-wide
    // random generator is left as it was. ERangeError for a generation that cannot be bred
    // again (CanBreedAgain), rather than a grid it never was.
    TGridSnapshot GridOf(int32_t anIndex) const;
    // The gene of the generation's parent (every generation has one but a first one without
    // marks, for which this is the first worm's gene).
    const TGeneBytes& ParentGene(int32_t anIndex) const;

    // The genes, each once, by id.
    const std::vector<TGeneBytes>& Genes() const { return FGenes; }
    TGeneId AddGene(const TGeneBytes& aGene);

    // Puts together a lineage read from a file: the genes in id order, then the generations
    // (each From before itself). ERangeError for a generation that refers to anything missing
    // or out of its grid, and for a Shape or Mixed generation without its steps' version
    // (StepsVersion below 1) or another one with one.
    static TLineage From(std::vector<TGeneBytes> aGenes, std::vector<TGeneration> aGenerations, int32_t aCurrent);

    // The same generations (their kept genes compared by their bytes) and the same current one.
    bool operator==(const TLineage& anOther) const;

    // A number that changes with every change of the generations (one added, the lineage
    // assigned or copied anew), unlike any this or another lineage had before: what a view made
    // of the generations (a layout) is made again when it differs. The current generation is not
    // part of it.
    uint64_t Revision() const { return FRevision.Value(); }

private:
    // A number from a count the whole process shares, drawn anew when made, copied or assigned.
    class TRevision {
    public:
        TRevision() : FValue(Next()) {}
        TRevision(const TRevision&) : FValue(Next()) {}
        TRevision(TRevision&&) noexcept : FValue(Next()) {}
        TRevision& operator=(const TRevision&) {
            FValue = Next();
            return *this;
        }
        TRevision& operator=(TRevision&&) noexcept {
            FValue = Next();
            return *this;
        }
        ~TRevision() = default;
        void Renew() { FValue = Next(); }
        uint64_t Value() const { return FValue; }

    private:
        static uint64_t Next() noexcept;
        uint64_t FValue;
    };

    // Checks aGeneration as the one at anIndex and appends it as the current generation.
    void Add(TGeneration aGeneration);
    void Check(const TGeneration& aGeneration, int32_t anIndex) const;

    std::vector<TGeneBytes> FGenes;
    std::map<TGeneBytes, TGeneId> FGeneIds;
    std::vector<TGeneration> FGenerations;
    // For each generation, the generations bred from it, in order.
    std::vector<std::vector<int32_t>> FChildren;
    std::vector<int32_t> FNumbers;
    std::vector<int32_t> FDepths;
    std::vector<int32_t> FBranches;
    int32_t FBranchCount = 0;
    int32_t FCurrent = -1;
    TRevision FRevision;
};

