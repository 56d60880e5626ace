#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Breeder/model/GridBreeding.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Random.h"
#include "Worms/core/ShapeSteps.h"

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
    EXPECT_EQ(grid[3], first[3]);
    // A child is the parent changed, not a copy of it.
    EXPECT_NE(grid[3], first[0]);
}

// A lineage breeds a generation's grid again from its seed: what a seeded step keeps of its
// candidates is pinned here, so that a change of the selection fails until the version is raised.
TEST(GridBreeding, SeededVariedGridsArePinnedToTheStepsVersion) {
    ASSERT_EQ(2, kShapeStepsVersion) << "pin the grids the new version breeds below";
    std::vector<TGeneBytes> grid;
    for (int32_t i = 0; i < 6; ++i) {
        TGeneBytes gene(24);
        for (size_t b = 0; b < gene.size(); ++b) gene[b] = static_cast<TWormData>((b * 16 + static_cast<size_t>(i) * 40) % 256);
        grid.push_back(gene);
    }
    const TSparedWorms spared{3, 1, {5}};
    for (const TBreedingKind kind : {TBreedingKind::Described, TBreedingKind::Shape}) {
        RandSeed(20270103);
        const std::vector<TGeneBytes> bred = MateGrid(grid, spared, {}, kind, 3);
        std::string bytes;
        for (const int32_t cell : {0, 2, 4})
            for (const TWormData b : bred[static_cast<size_t>(cell)]) bytes += std::to_string(b) + " ";
        // Cells 0, 2 and 4, byte by byte.
        const char* const pinnedDescribed =
            "120 131 148 88 108 204 139 154 165 10 200 214 232 248 7 27 125 56 152 92 104 121 216 232 "
            "125 54 77 88 104 116 140 152 168 186 200 218 56 72 91 104 117 136 152 163 109 205 218 230 "
            "120 133 152 170 182 120 136 232 168 184 202 219 61 72 88 104 40 135 75 87 101 203 136 152 ";
        const char* const pinnedShape =
            "128 128 128 192 192 192 192 0 0 0 0 64 111 111 111 159 159 159 206 206 206 253 253 253 "
            "120 136 152 168 184 200 216 232 248 253 248 232 216 200 184 168 152 136 120 104 88 72 56 40 "
            "120 127 143 159 175 159 143 59 3 236 218 204 190 179 168 157 148 139 130 122 106 90 106 122 ";
        EXPECT_EQ(kind == TBreedingKind::Described ? pinnedDescribed : pinnedShape, bytes)
            << "the seeded grid changed; raise kShapeStepsVersion";
    }
}

TEST(GridBreeding, MatingRefusesAParentOrPartnerOutsideTheGrid) {
    const std::vector<TGeneBytes> grid = Grid(4);
    EXPECT_THROW((void)MateGrid(grid, {-1, -1, {}}, {}, TBreedingKind::Described, 1), ERangeError);
    EXPECT_THROW((void)MateGrid(grid, {4, -1, {}}, {}, TBreedingKind::Described, 1), ERangeError);
    EXPECT_THROW((void)MateGrid(grid, {0, 7, {}}, {}, TBreedingKind::Described, 1), ERangeError);
    EXPECT_THROW((void)MateGrid(grid, {0, -1, {}}, {}, TBreedingKind::Described, 0), ERangeError);
}
