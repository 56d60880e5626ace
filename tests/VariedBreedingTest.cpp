/*
 * Checks the breeding of single children and whole grids, and the choice of candidates that look
 * least alike. The random generator is state shared by all of it, so many tests work by replay:
 * seed, call the code under test, seed again with the same number, carry out the expected steps by
 * hand and compare the bytes, in some tests the generator's state too. Grids hold genes as
 * TGeneBytes while the breeding steps work on TGene, and SetBytes and BytesOf convert between
 * them. SelectVariedPlainly is a slow reference that the selection, and a large grid bred with it,
 * must match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "Rtl/Exceptions.h"
#include "Rtl/Random.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"
#include "Worms/core/ShapeDistance.h"
#include "Worms/core/ShapeSteps.h"
#include "Worms/core/VariedBreeding.h"

namespace {

// The size is set first because the loop then writes each index below it.
void SetBytes(TGene& aGene, const TGeneBytes& aBytes) {
    aGene.SetSize(static_cast<int32_t>(aBytes.size()));
    for (size_t i = 0; i < aBytes.size(); ++i) aGene.SetData(static_cast<int32_t>(i), aBytes[i]);
}

TGeneBytes BytesOf(const TGene& aGene) {
    TGeneBytes bytes;
    for (int32_t i = 0; i < aGene.Size(); ++i) bytes.push_back(aGene[i]);
    return bytes;
}

// Reseeds the shared generator, so a test that compares draws must seed again after calling this.
// The cells are filled one after another from a single sequence.
std::vector<TGeneBytes> RandomGrid(size_t aCells, int32_t aSize, uint64_t aSeed) {
    RandSeed(aSeed);
    std::vector<TGeneBytes> grid;
    TGene gene;
    gene.SetSize(aSize);
    for (size_t i = 0; i < aCells; ++i) {
        FillRandom(gene);
        grid.push_back(BytesOf(gene));
    }
    return grid;
}

TShapeOutline OutlineOf(const TGeneBytes& aBytes) { return ShapeOutline(aBytes.data(), static_cast<int32_t>(aBytes.size())); }

TGeneBytes Repeat(uint8_t aByte, size_t aCount) { return TGeneBytes(aCount, aByte); }

// Spreads the bytes evenly over one full round of 256 values: for 60 bytes they run 0, 4, 8, 12,
// 17 and so on up to 251. Multiplying before dividing matters, since a rounded step of 256 / 60 =
// 4 would end at 236 and leave a gap.
TGeneBytes Ring(size_t aCount) {
    TGeneBytes ring;
    for (size_t i = 0; i < aCount; ++i) ring.push_back(static_cast<uint8_t>((i * 256) / aCount));
    return ring;
}

// Four runs of equal bytes, a quarter of 256 apart: 0, 64, 128 and 192. A side of 15 gives 60
// bytes, as many as Ring(60), so those two differ in shape and not in length.
TGeneBytes Square(size_t aSide) {
    TGeneBytes square;
    for (uint8_t side = 0; side < 4; ++side)
        for (size_t i = 0; i < aSide; ++i) square.push_back(static_cast<uint8_t>(64 * side));
    return square;
}

// Measures the listed cells only among themselves; cells that were kept do not count as
// neighbours.
double MeanNearestOf(const std::vector<TGeneBytes>& aGrid, const std::vector<int32_t>& aCells) {
    std::vector<TShapeOutline> outlines;
    for (const int32_t cell : aCells) outlines.push_back(OutlineOf(aGrid[static_cast<size_t>(cell)]));
    return MeanNearestDistance(outlines);
}

TEST(BreedChild, EachKindMakesItsDraws) {
    const std::vector<TGeneBytes> genes = RandomGrid(2, 80, 1);
    TGene parent;
    TGene partner;
    SetBytes(parent, genes[0]);
    SetBytes(partner, genes[1]);
    const TBreedingParams params;
    for (const TBreedingKind kind : {TBreedingKind::Described, TBreedingKind::Shape, TBreedingKind::Mixed}) {
        for (const TGene* mate : {static_cast<const TGene*>(nullptr), static_cast<const TGene*>(&partner)}) {
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << (mate ? " with" : " without") << " partner");
            RandSeed(9);
            TGene child;
            // A wrong size to begin with shows that BreedChild replaces whatever the child held
            // before.
            child.SetSize(3);
            BreedChild(child, parent, mate, params, kind);
            // The state must be saved before the next RandSeed overwrites it. Comparing it at the
            // end catches a draw too many or too few even where the bytes agree.
            const TRandomState after = GetRandomState();

            RandSeed(9);
            TGene expected(&parent);
            // Described is a crossover and then a mutation, Mixed a crossover and then shape
            // steps, and Shape the shape steps alone, so a partner makes no difference to it.
            // Crossover also has to accept a null mate.
            if (kind != TBreedingKind::Shape) Crossover(expected, mate, params);
            if (kind == TBreedingKind::Described) Mutate(expected, params);
            if (kind != TBreedingKind::Described) ShapeSteps(expected, params);
            EXPECT_EQ(BytesOf(expected), BytesOf(child));
            EXPECT_EQ(GetRandomState(), after);
        }
    }
}

// One candidate per cell and the described kind breed exactly as a plain grid always did: each
// cell in increasing order a copy of the parent, crossed with the partner, then mutated.
TEST(BreedGrid, OneDescribedCandidateIsThePlainGrid) {
    const std::vector<TGeneBytes> grid = RandomGrid(12, 120, 2);
    TGridBreeding how;
    how.Parent = 5;
    how.Partner = 2;
    // Listed out of order on purpose. The replay below breeds 0, 3, 7, 11, and since the children
    // draw from one sequence, breeding in the listed order would give them other genes.
    how.Cells = {11, 0, 3, 7};
    RandSeed(77);
    const std::vector<TGeneBytes> bred = BreedGrid(grid, how);
    const TRandomState after = GetRandomState();

    RandSeed(77);
    std::vector<TGeneBytes> expected = grid;
    TGene partner;
    SetBytes(partner, grid[2]);
    for (const size_t cell : {0U, 3U, 7U, 11U}) {
        TGene child;
        SetBytes(child, grid[5]);
        Crossover(child, &partner, how.Params);
        Mutate(child, how.Params);
        expected[cell] = BytesOf(child);
    }
    EXPECT_EQ(expected, bred);
    EXPECT_EQ(GetRandomState(), after);
}

// Compares the spread of the bred cells with one candidate each and with four, over ten seeds.
// Parent 0, partner 1 and cells 4 and 9 are left out of Cells, which leaves eight cells to breed.
TEST(BreedGrid, MoreCandidatesVaryTheCellsAndKeepTheRest) {
    const std::vector<TGeneBytes> grid = RandomGrid(12, 120, 3);
    TGridBreeding how;
    how.Parent = 0;
    how.Partner = 1;
    how.Kind = TBreedingKind::Shape;
    const std::vector<int32_t> locked = {4, 9};
    for (int32_t cell = 2; cell < 12; ++cell)
        if (cell != 4 && cell != 9) how.Cells.push_back(cell);
    double plain = 0.0;
    double varied = 0.0;
    for (uint64_t seed = 0; seed < 10; ++seed) {
        how.Candidates = 1;
        RandSeed(seed);
        const std::vector<TGeneBytes> one = BreedGrid(grid, how);
        how.Candidates = 4;
        RandSeed(seed);
        const std::vector<TGeneBytes> four = BreedGrid(grid, how);
        // Cells that are not listed must come back byte for byte, however many candidates are
        // made.
        for (const int32_t kept : {0, 1, 4, 9}) {
            EXPECT_EQ(grid[static_cast<size_t>(kept)], one[static_cast<size_t>(kept)]) << kept;
            EXPECT_EQ(grid[static_cast<size_t>(kept)], four[static_cast<size_t>(kept)]) << kept;
        }
        plain += MeanNearestOf(one, how.Cells);
        varied += MeanNearestOf(four, how.Cells);
    }
    // The sums over ten seeds are compared because a single seed may go either way by luck. The
    // margin asks for a clear gain: if plain came to 10, varied would have to exceed 12.
    EXPECT_GT(varied, 1.2 * plain);
}

TEST(BreedGrid, OneCallBreedsAStepWithTheDefaults) {
    const std::vector<TGeneBytes> grid = RandomGrid(8, 120, 6);
    const TBreedingParams params;
    // Designated initializers must follow the order in which TGridBreeding declares its members,
    // so reordering them there breaks this call.
    std::vector<TGeneBytes> next = BreedGrid(grid, {.Parent = 0, .Partner = 5, .Cells = {1, 2, 3, 4, 6, 7},
                                                    .Params = params, .Kind = kDefaultBreedingKind,
                                                    .Candidates = kDefaultCandidates});
    ASSERT_EQ(grid.size(), next.size());
    for (const size_t kept : {0U, 5U}) EXPECT_EQ(grid[kept], next[kept]) << kept;
    for (const size_t bred : {1U, 2U, 3U, 4U, 6U, 7U}) {
        EXPECT_EQ(grid[0].size(), next[bred].size()) << bred;
        // Compared with what the same cell held before, not with the parent.
        EXPECT_NE(grid[bred], next[bred]) << bred;
    }
}

TEST(BreedGrid, TheSameSeedBreedsTheSameGrid) {
    const std::vector<TGeneBytes> grid = RandomGrid(6, 50, 4);
    TGridBreeding how;
    how.Parent = 3;
    how.Cells = {0, 1, 2, 4, 5};
    how.Kind = TBreedingKind::Mixed;
    how.Partner = 4;
    how.Candidates = kMostCandidates;
    RandSeed(123);
    const std::vector<TGeneBytes> first = BreedGrid(grid, how);
    // A run from another seed in between shows that nothing but the generator's state carries over
    // from one call to the next.
    RandSeed(500);
    (void)BreedGrid(grid, how);
    RandSeed(123);
    EXPECT_EQ(first, BreedGrid(grid, how));
    // Without this, a BreedGrid that returned its input unchanged would pass the comparison above.
    EXPECT_NE(grid, first);
}

TEST(BreedGrid, RefusesWhatIsNotInTheGrid) {
    const std::vector<TGeneBytes> grid = RandomGrid(4, 10, 5);
    struct TCase {
        const char* Name;
        int32_t Parent;
        int32_t Partner;
        std::vector<int32_t> Cells;
        int32_t Candidates;
    };
    // The grid has cells 0 to 3, so 4 is the first index past its end. Rows about other fields use
    // partner -1 as the neutral value, whereas -2 is refused. The last two rows lie just outside
    // the range of 1 to kMostCandidates.
    const TCase cases[] = {
        {"parent", 4, -1, {1}, 1},      {"negative parent", -1, -1, {1}, 1}, {"partner", 0, 4, {1}, 1},
        {"partner -2", 0, -2, {1}, 1},  {"cell", 0, -1, {4}, 1},              {"cell twice", 0, -1, {1, 1}, 1},
        {"no candidate", 0, -1, {1}, 0}, {"too many", 0, -1, {1}, kMostCandidates + 1},
    };
    for (const TCase& c : cases) {
        TGridBreeding how;
        how.Parent = c.Parent;
        how.Partner = c.Partner;
        how.Cells = c.Cells;
        how.Candidates = c.Candidates;
        RandSeed(1);
        const TRandomState before = GetRandomState();
        EXPECT_THROW((void)BreedGrid(grid, how), ERangeError) << c.Name;
        EXPECT_EQ(before, GetRandomState()) << c.Name << ": refused before any draw";
    }
}

// The result holds, for each cell, the index of its chosen candidate; the order in which cells
// were chosen does not show in it.
TEST(SelectVaried, ChoosesTheFarthestFirst) {
    const TShapeOutline ring = OutlineOf(Ring(60));
    const TShapeOutline square = OutlineOf(Square(15));
    const TShapeOutline line = OutlineOf(Repeat(0, 10));
    // Kept: a ring. The line lies farthest from it, so its cell is chosen first; then the other
    // cell takes the square rather than a second ring.
    EXPECT_EQ((std::vector<int32_t>{1, 1}), SelectVaried({{ring, line}, {ring, square}}, {ring}));
    // Nothing kept: the first pick is cell 0's first candidate, then the farthest from it.
    EXPECT_EQ((std::vector<int32_t>{0, 1}), SelectVaried({{ring, line}, {ring, square}}, {}));
    // Near-copies of the kept worm lose to any figure of their own.
    EXPECT_EQ((std::vector<int32_t>{2}), SelectVaried({{ring, ring, square}}, {ring}));
    EXPECT_TRUE(SelectVaried({}, {ring}).empty());
}

TEST(MeanNearestDistance, IsTheMeanDistanceToTheNearestOther) {
    const TShapeOutline ring = OutlineOf(Ring(60));
    const TShapeOutline square = OutlineOf(Square(15));
    const TShapeOutline line = OutlineOf(Repeat(0, 10));
    // With no other figure to measure against, the mean is defined as 0. Two equal figures also
    // give 0, but there it is a measured distance.
    EXPECT_EQ(0.0, MeanNearestDistance({}));
    EXPECT_EQ(0.0, MeanNearestDistance({ring}));
    EXPECT_EQ(0.0, MeanNearestDistance({ring, ring}));
    EXPECT_DOUBLE_EQ(ShapeDistance(ring, square), MeanNearestDistance({ring, square}));
    const double ringSquare = ShapeDistance(ring, square);
    const double toLine = std::min(ShapeDistance(line, ring), ShapeDistance(line, square));
    // Ring and square are each other's nearest, so their distance counts twice, and the line adds
    // the smaller of its two distances. This holds only while ring and square lie closer to each
    // other than either does to the line.
    EXPECT_DOUBLE_EQ((2 * ringSquare + toLine) / 3, MeanNearestDistance({ring, square, line}));
}

}  // namespace

namespace {

// The plain form of the selection: every candidate compared with every figure that stays.
std::vector<int32_t> SelectVariedPlainly(const std::vector<std::vector<TShapeOutline>>& aCandidates,
                                         const std::vector<TShapeOutline>& aKept) {
    // Points into aKept and aCandidates, which are not changed here, so the pointers stay valid
    // throughout.
    std::vector<const TShapeOutline*> staying;
    for (const TShapeOutline& kept : aKept) staying.push_back(&kept);
    // -1 marks a cell that has no choice yet. Each round settles one cell, so there are as many
    // rounds as cells; each cell must offer at least one candidate.
    std::vector<int32_t> chosen(aCandidates.size(), -1);
    for (size_t round = 0; round < aCandidates.size(); ++round) {
        // Starting below zero lets a candidate at distance 0 win. With a start of 0, a round of
        // exact copies would find nothing and write to cell 0 again.
        double best = -1.0;
        size_t bestCell = 0;
        size_t bestCandidate = 0;
        for (size_t c = 0; c < aCandidates.size(); ++c) {
            if (chosen[c] >= 0) continue;
            for (size_t k = 0; k < aCandidates[c].size(); ++k) {
                // While nothing stays, this remains infinite for each candidate, so the first one
                // looked at, candidate 0 of cell 0, is taken.
                double nearest = std::numeric_limits<double>::infinity();
                for (const TShapeOutline* other : staying) nearest = std::min(nearest, ShapeDistance(aCandidates[c][k], *other));
                // The strict comparison leaves a tie with the earlier find, that is the lowest
                // cell and then the lowest candidate. SelectVaried must break ties the same way.
                if (nearest > best) {
                    best = nearest;
                    bestCell = c;
                    bestCandidate = k;
                }
            }
        }
        chosen[bestCell] = static_cast<int32_t>(bestCandidate);
        // The pick now counts as a figure that stays, so later rounds also keep away from it.
        staying.push_back(&aCandidates[bestCell][bestCandidate]);
    }
    return chosen;
}

TEST(SelectVaried, ChoosesAsComparingEveryCandidateWithEveryFigure) {
    for (uint64_t seed = 0; seed < 6; ++seed) {
        // The genes grow with the seed, from 30 bytes for seed 0 to 130 for seed 5.
        const std::vector<TGeneBytes> genes = RandomGrid(40, 30 + static_cast<int32_t>(seed) * 20, seed);
        std::vector<std::vector<TShapeOutline>> candidates(9);
        // Deals 36 outlines to 9 cells, four each: cell 4 gets genes 4, 13, 22 and 31, of which
        // the next line keeps only gene 4.
        for (size_t i = 0; i < 36; ++i) candidates[i % 9].push_back(OutlineOf(genes[i]));
        candidates[4].resize(1);  // cells may have different counts of candidates
        const std::vector<TShapeOutline> kept = {OutlineOf(genes[36]), OutlineOf(genes[37])};
        EXPECT_EQ(SelectVariedPlainly(candidates, kept), SelectVaried(candidates, kept)) << seed;
        EXPECT_EQ(SelectVariedPlainly(candidates, {}), SelectVaried(candidates, {})) << seed;
        // Equal figures tie: the lowest cell and candidate win.
        std::vector<std::vector<TShapeOutline>> copies(3, std::vector<TShapeOutline>(3, OutlineOf(genes[0])));
        // In the first round the nine copies are equally far from the kept figures, and after that
        // the remaining ones lie at distance 0 from the pick, so the plain form returns 0, 0, 0.
        EXPECT_EQ(SelectVariedPlainly(copies, kept), SelectVaried(copies, kept)) << seed;
    }
}

// A large grid shares its outlines and comparisons out among threads: it must still get the
// children of one candidate after another and the choice of the plain selection.
TEST(BreedGrid, ManyCandidatesGiveThePlainChoice) {
    const std::vector<TGeneBytes> grid = RandomGrid(48, 200, 31);
    TGridBreeding how;
    how.Parent = 5;
    how.Kind = TBreedingKind::Shape;
    how.Candidates = kMostCandidates;
    for (int32_t cell = 0; cell < 48; ++cell)
        if (cell != 5 && cell != 17) how.Cells.push_back(cell);  // cell 17 kept, as if locked
    RandSeed(77);
    const std::vector<TGeneBytes> bred = BreedGrid(grid, how);

    RandSeed(77);
    TGene parent;
    SetBytes(parent, grid[5]);
    TGene child;
    std::vector<std::vector<TGeneBytes>> children;
    std::vector<std::vector<TShapeOutline>> outlines;
    for (size_t c = 0; c < how.Cells.size(); ++c) {
        children.emplace_back();
        outlines.emplace_back();
        // A cell's candidates are all bred before the next cell's, and BreedGrid must draw in this
        // order for the children to match.
        for (int32_t k = 0; k < how.Candidates; ++k) {
            BreedChild(child, parent, nullptr, how.Params, how.Kind);
            children.back().push_back(BytesOf(child));
            outlines.back().push_back(OutlineOf(children.back().back()));
        }
    }
    // The kept figures are the two cells missing from Cells: the parent 5 and cell 17.
    const std::vector<int32_t> chosen = SelectVariedPlainly(outlines, {OutlineOf(grid[5]), OutlineOf(grid[17])});
    std::vector<TGeneBytes> expected = grid;
    // Children and choices are numbered by position in Cells, not by grid cell: with 5 and 17 left
    // out, position 5 is cell 6 and position 16 is cell 18.
    for (size_t c = 0; c < how.Cells.size(); ++c)
        expected[static_cast<size_t>(how.Cells[c])] = children[c][static_cast<size_t>(chosen[c])];
    EXPECT_EQ(expected, bred);
}

}  // namespace
