#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Breeder/model/GridBreeding.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Random.h"

namespace {

// A grid of aCount genes, gene i holding the bytes i, i, i, i.
std::vector<TGeneBytes> Grid(int32_t aCount) {
    std::vector<TGeneBytes> genes;
    for (int32_t i = 0; i < aCount; ++i) genes.emplace_back(4, static_cast<TWormData>(i));
    return genes;
}

}  // namespace

TEST(GridBreeding, ChangesEveryWormItDoesNotSpare) {
    struct TCase {
        const char* Name;
        int32_t Parent;
        int32_t Partner;
        std::vector<int32_t> Locked;
        std::vector<int32_t> Changed;
    };
    const TCase cases[] = {
        {"nothing spared", -1, -1, {}, {0, 1, 2, 3, 4, 5}},
        {"the parent", 2, -1, {}, {0, 1, 3, 4, 5}},
        {"parent and partner", 0, 5, {}, {1, 2, 3, 4}},
        {"the partner and locks, the parent bred over", -1, 1, {3, 4}, {0, 2, 5}},
        {"locks on the parent and partner and beyond the grid", 1, 2, {1, 2, 9}, {0, 3, 4, 5}},
        {"everything", 0, -1, {1, 2, 3, 4, 5}, {}},
    };
    for (const TCase& c : cases) {
        const TSparedWorms spared{c.Parent, c.Partner, TLockedWorms(c.Locked.begin(), c.Locked.end())};
        EXPECT_EQ(c.Changed, ChangedWorms(6, spared)) << c.Name;
    }
}

// Without mutation and crossover a described child is its parent's copy: every worm that is not
// spared gets the parent's gene, the spared keep theirs.
TEST(GridBreeding, MatingMakesTheUnsparedWormsChildrenOfTheParent) {
    TBreedingParams still;
    still.MutationProbability = 0;
    still.CrossOverProbability = 0;
    const std::vector<TGeneBytes> grid = Grid(6);
    const std::vector<TGeneBytes> bred =
        MateGrid(grid, {4, 1, {0}}, still, TBreedingKind::Described, 1);
    ASSERT_EQ(6u, bred.size());
    for (const int32_t kept : {0, 1, 4}) EXPECT_EQ(grid[static_cast<size_t>(kept)], bred[static_cast<size_t>(kept)]) << kept;
    for (const int32_t child : {2, 3, 5}) EXPECT_EQ(grid[4], bred[static_cast<size_t>(child)]) << child;
}

TEST(GridBreeding, MatingFromTheSameSeedBreedsTheSameGrid) {
    const std::vector<TGeneBytes> grid = Grid(6);
    const TSparedWorms spared{3, -1, {5}};
    RandSeed(17);
    const std::vector<TGeneBytes> first = MateGrid(grid, spared, {}, TBreedingKind::Shape, 3);
    RandSeed(17);
    EXPECT_EQ(first, MateGrid(grid, spared, {}, TBreedingKind::Shape, 3));
    EXPECT_EQ(grid[5], first[5]);
    EXPECT_NE(grid[0], first[0]);
}

TEST(GridBreeding, MatingRefusesAParentOrPartnerOutsideTheGrid) {
    const std::vector<TGeneBytes> grid = Grid(4);
    EXPECT_THROW((void)MateGrid(grid, {-1, -1, {}}, {}, TBreedingKind::Described, 1), ERangeError);
    EXPECT_THROW((void)MateGrid(grid, {4, -1, {}}, {}, TBreedingKind::Described, 1), ERangeError);
    EXPECT_THROW((void)MateGrid(grid, {0, 7, {}}, {}, TBreedingKind::Described, 1), ERangeError);
    EXPECT_THROW((void)MateGrid(grid, {0, -1, {}}, {}, TBreedingKind::Described, 0), ERangeError);
}
