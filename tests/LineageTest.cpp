#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Breeder/model/Lineage.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Random.h"

namespace {

using TGeneBytes = TLineage::TGeneBytes;

// A grid of aRows x aCols whose worm i has the gene of aLength bytes i, i+1, ...
TGridSnapshot Grid(int32_t aRows, int32_t aCols, int32_t aParent, int32_t aPartner, size_t aLength = 8) {
    std::vector<TGeneBytes> genes;
    for (int32_t i = 0; i < aRows * aCols; ++i) {
        TGeneBytes gene(aLength);
        for (size_t b = 0; b < aLength; ++b) gene[b] = static_cast<uint8_t>(i * 16 + static_cast<int>(b));
        genes.push_back(gene);
    }
    return {aRows, aCols, std::move(genes), aParent, aPartner};
}

TBreedingParams Params(int32_t aMutation, int32_t aCrossOver) {
    TBreedingParams params;
    params.MutationProbability = aMutation;
    params.CrossOverProbability = aCrossOver;
    return params;
}

// Worms of aGrid that differ from aBefore: "x" changed, "-" kept.
std::string Changed(const TGridSnapshot& aBefore, const TGridSnapshot& aGrid) {
    std::string pattern;
    for (size_t i = 0; i < aGrid.Genes().size(); ++i) pattern += aGrid.Genes()[i] == aBefore.Genes()[i] ? '-' : 'x';
    return pattern;
}

}  // namespace

// The bred worms are copies of the parent, crossed with the partner and mutated as the breeding
// values say; the parent, the partner and the locked worms keep their genes.
TEST(Lineage, BreedsCopiesOfTheParentCrossedAndMutated) {
    const TGeneBytes parent = Grid(1, 4, -1, -1).Genes()[1];
    const TGeneBytes partner = Grid(1, 4, -1, -1).Genes()[2];
    // Crossover 100: copying starts at once and flips after every position.
    TGeneBytes alternating = parent;
    for (size_t b = 0; b < alternating.size(); b += 2) alternating[b] = partner[b];
    struct Case {
        const char* what;
        int32_t partner;
        TLockedWorms locked;
        TBreedingParams params;
        std::string changed;
        const TGeneBytes* child;  // the gene of every bred worm; nullptr: not one fixed gene
    };
    const Case cases[] = {
        {"alone, no mutation: plain copies", -1, {}, Params(0, 33), "x-xx", &parent},
        {"with a partner, no crossover, no mutation", 2, {}, Params(0, 0), "x--x", &parent},
        {"with a partner, crossover every byte", 2, {}, Params(0, 100), "x--x", &alternating},
        {"a locked worm is kept", 2, {3}, Params(0, 100), "x---", &alternating},
        {"mutated copies", -1, {}, Params(100, 0), "x-xx", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TGridSnapshot before = Grid(1, 4, 1, c.partner);
        TLineage lineage;
        const int32_t bred = lineage.Breed(before, c.locked, c.params, 42);
        ASSERT_EQ(1, bred);
        const TGridSnapshot grid = lineage.GridOf(bred);
        EXPECT_EQ(c.changed, Changed(before, grid));
        EXPECT_EQ(1, grid.Audible());
        EXPECT_EQ(c.partner, grid.Frozen());
        for (size_t i = 0; i < c.changed.size(); ++i) {
            if (c.changed[i] != 'x') continue;
            if (c.child != nullptr) {
                EXPECT_EQ(*c.child, grid.Genes()[i]) << "worm " << i;
            } else {
                EXPECT_NE(parent, grid.Genes()[i]) << "worm " << i;
                EXPECT_EQ(parent.size(), grid.Genes()[i].size()) << "worm " << i;
            }
        }
        // The first generation is the grid bred from.
        EXPECT_EQ(before, lineage.GridOf(0));
    }
}

// A generation's grid comes back the same whenever it is asked for, whatever the process-wide
// generator did meanwhile, and asking leaves the generator as it was.
TEST(Lineage, GridIsBredAgainDrawForDraw) {
    TLineage lineage;
    const TGridSnapshot before = Grid(2, 3, 0, 4, 120);
    const int32_t bred = lineage.Breed(before, {}, Params(50, 33), 7);
    RandSeed(1);
    const TGridSnapshot first = lineage.GridOf(bred);
    const TRandomState state = GetRandomState();
    RandSeed(2);
    Random(1000);
    const TGridSnapshot second = lineage.GridOf(bred);
    EXPECT_EQ(first, second);
    RandSeed(1);
    lineage.GridOf(bred);
    EXPECT_EQ(state, GetRandomState());
    // Another seed breeds another grid.
    TLineage other;
    EXPECT_NE(first, other.GridOf(other.Breed(before, {}, Params(50, 33), 8)));
}

TEST(Lineage, NothingToBreedRecordsNoGeneration) {
    struct Case {
        const char* what;
        TGridSnapshot grid;
        TLockedWorms locked;
    };
    const Case cases[] = {
        {"no parent", Grid(1, 3, -1, 1), {}},
        {"a parent beyond the grid", Grid(1, 3, 3, -1), {}},
        {"every other worm kept", Grid(1, 3, 0, 1), {2}},
        {"a grid of one worm", Grid(1, 1, 0, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLineage lineage;
        EXPECT_EQ(-1, lineage.Breed(c.grid, c.locked, {}, 1));
        EXPECT_TRUE(lineage.Empty());
        EXPECT_EQ(-1, lineage.Current());
    }
}

// Breeding from an earlier generation starts a branch; every generation stays.
TEST(Lineage, BranchesKeepEveryGeneration) {
    TLineage lineage;
    const TGridSnapshot start = Grid(1, 3, 0, -1);
    // Generation anIndex's grid with the worm after its parent, a bred one, as the parent.
    const auto bredParent = [&lineage](int32_t anIndex) {
        const TGridSnapshot grid = lineage.GridOf(anIndex);
        return TGridSnapshot(grid.RowCount(), grid.ColCount(), grid.Genes(), (grid.Audible() + 1) % 3, -1);
    };
    lineage.Breed(start, {}, {}, 1);                              // 1 from 0
    lineage.Breed(bredParent(1), {}, {}, 2);                      // 2 from 1
    lineage.SetCurrent(1);
    lineage.Breed(bredParent(1), {}, {}, 3);                      // 3 from 1: a branch
    lineage.Breed(bredParent(3), {}, {}, 4);                      // 4 from 3
    lineage.SetCurrent(0);
    lineage.Breed(start, {}, {}, 5);                              // 5 from 0: a branch
    lineage.SetCurrent(3);
    lineage.Breed(bredParent(3), {}, {}, 6);                      // 6 from 3: a branch of a branch
    struct Expected {
        int32_t from;
        int32_t number;
        bool startsBranch;
        int32_t depth;
    };
    const Expected expected[] = {{-1, 0, false, 0}, {0, 1, false, 0}, {1, 2, false, 0}, {1, 2, true, 1},
                                 {3, 3, false, 1},  {0, 1, true, 1},  {3, 3, true, 2}};
    ASSERT_EQ(std::size(expected), lineage.Generations().size());
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(expected)); ++i) {
        SCOPED_TRACE("generation index " + std::to_string(i));
        EXPECT_EQ(expected[i].from, lineage.Generation(i).From);
        EXPECT_EQ(expected[i].number, lineage.Number(i));
        EXPECT_EQ(expected[i].startsBranch, lineage.StartsBranch(i));
        EXPECT_EQ(expected[i].depth, lineage.BranchDepth(i));
    }
    EXPECT_EQ(6, lineage.Current());
    EXPECT_THROW(lineage.SetCurrent(7), ERangeError);
    EXPECT_THROW(lineage.Start(start), ERangeError);
    // The parents' genes are kept once each: the start's three, and a bred worm of generations
    // 1 and 3, each the parent of two generations.
    EXPECT_EQ(3U + 2U, lineage.Genes().size());
    EXPECT_EQ(lineage.GridOf(1).Genes()[1], lineage.ParentGene(3));
    EXPECT_EQ(lineage.GridOf(3).Genes()[2], lineage.ParentGene(6));
}

TEST(Lineage, FromRefusesWhatDoesNotHoldTogether) {
    const std::vector<TGeneBytes> genes = {{1, 2}, {3, 4}};
    TLineage::TGeneration first;
    first.Rows = 1;
    first.Cols = 2;
    first.Parent = 0;
    first.Kept = {{0, 0}, {1, 1}};
    TLineage::TGeneration bred = first;
    bred.From = 0;
    bred.Kept = {{0, 1}};
    struct Case {
        const char* what;
        std::vector<TLineage::TGeneration> generations;
        int32_t current;
    };
    auto with = [](TLineage::TGeneration aGeneration, auto aChange) {
        aChange(aGeneration);
        return aGeneration;
    };
    const Case cases[] = {
        {"a first generation without every worm", {with(first, [](auto& g) { g.Kept.pop_back(); })}, 0},
        {"a bred generation first", {bred}, 0},
        {"a second first generation", {first, first}, 0},
        {"bred from itself", {first, with(bred, [](auto& g) { g.From = 1; })}, 0},
        {"a parent without its gene", {first, with(bred, [](auto& g) { g.Parent = 1; })}, 0},
        {"a partner without its gene", {first, with(bred, [](auto& g) { g.Partner = 1; })}, 0},
        {"a gene that is not there", {first, with(bred, [](auto& g) { g.Kept = {{0, 2}}; })}, 0},
        {"a worm kept twice", {first, with(bred, [](auto& g) { g.Kept = {{0, 1}, {0, 0}}; })}, 0},
        {"a worm beyond the grid", {first, with(bred, [](auto& g) { g.Kept = {{0, 1}, {2, 0}}; })}, 0},
        {"a current generation that is not there", {first, bred}, 2},
    };
    EXPECT_NO_THROW(TLineage::From(genes, {first, bred}, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(TLineage::From(genes, c.generations, c.current), ERangeError);
    }
}

// The revision tells a change of the generations: each one added, and a lineage assigned,
// copied or moved in (a session read), even one of the same length; not a new current one.
TEST(Lineage, TheRevisionChangesWithTheGenerationsAndWithEveryLineagePutInPlace) {
    TLineage lineage;
    const TGridSnapshot start = Grid(1, 3, 0, -1);
    std::vector<uint64_t> seen{lineage.Revision()};
    const auto changed = [&seen, &lineage] {
        const bool isNew = std::find(seen.begin(), seen.end(), lineage.Revision()) == seen.end();
        seen.push_back(lineage.Revision());
        return isNew;
    };
    lineage.Breed(start, {}, {}, 1);
    EXPECT_TRUE(changed()) << "started and bred";
    lineage.Breed(lineage.GridOf(1), {}, {}, 2);
    EXPECT_TRUE(changed()) << "bred";
    lineage.Record(lineage.GridOf(2));
    EXPECT_TRUE(changed()) << "recorded";
    const uint64_t before = lineage.Revision();
    lineage.SetCurrent(0);
    EXPECT_EQ(before, lineage.Revision()) << "another current generation";

    // Another lineage of as many generations, put in its place in each way.
    TLineage other;
    other.Breed(start, {}, {}, 7);
    other.SetCurrent(0);
    other.Breed(start, {}, {}, 8);
    other.SetCurrent(0);
    other.Breed(start, {}, {}, 9);
    ASSERT_EQ(lineage.Generations().size(), other.Generations().size());
    lineage = other;
    EXPECT_TRUE(changed()) << "assigned";
    EXPECT_NE(other.Revision(), lineage.Revision()) << "a copy is a lineage of its own";
    lineage = TLineage(other);
    EXPECT_TRUE(changed()) << "moved in";
    const TLineage copy(lineage);
    EXPECT_NE(copy.Revision(), lineage.Revision());
}
