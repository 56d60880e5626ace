#pragma once

#include <cstdint>
#include <vector>

#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"
#include "Worms/core/ShapeDistance.h"

// Breeding a grid of worms from a parent (and a partner), with a choice of how each child is
// made and with varied children: every cell to fill gets several candidate children, and the
// set kept is the one whose figures differ most from each other and from the worms kept, so
// that no two cells look alike.

// How a child is made from a copy of its parent.
enum class TBreedingKind : uint8_t {
    Described,  // Crossover with the partner (when there is one), then Mutate
    Shape,      // ShapeSteps only
    Mixed,      // Crossover with the partner (when there is one), then ShapeSteps
};

// The kind a program offers first: the one that brought the simulated breeder closest to its
// targets in 20 generations.
inline constexpr TBreedingKind kDefaultBreedingKind = TBreedingKind::Shape;

// The fewest and the most candidates per cell; 1 breeds each cell once, as a plain grid does.
inline constexpr int32_t kFewestCandidates = 1;
inline constexpr int32_t kMostCandidates = 8;
// The count of candidates a program offers first. Measured with the simulated breeder (the mean
// over its targets of the median over 400 seeds), no count both doubles the variety of the bred
// cells (their mean nearest-neighbour ShapeDistance) against one candidate and keeps the breeder
// within a tenth of its distance to the targets after 20 generations: only eight doubles it
// (x2.04, distance +72 %, over 200 seeds); two keeps within the tenth (x1.38, +8 %); three costs
// +17 % for x1.60. Three is kept, so that a bred grid is plainly varied at a moderate cost (it
// still reaches the letter U within 20 generations).
inline constexpr int32_t kDefaultCandidates = 3;

// aChild := a copy of aParent (size and bytes), then the draws and changes of aKind with
// aParams. aPartner may be nullptr (no partner) or the parent itself.
void BreedChild(TGene& aChild, const TGene& aParent, const TGene* aPartner, const TBreedingParams& aParams,
                TBreedingKind aKind);

// Greedy farthest-point selection: aCandidates[c] holds the outlines of cell c's candidates (at
// least one each), aKept those of the worms that stay. One cell after another, the candidate
// whose nearest figure among the kept and the already chosen is farthest is chosen for its
// cell (ties: the lowest cell, then the lowest candidate; with nothing kept the first pick is
// cell 0's first candidate). Returns the chosen candidate's index for every cell. No draw.
std::vector<int32_t> SelectVaried(const std::vector<std::vector<TShapeOutline>>& aCandidates,
                                  const std::vector<TShapeOutline>& aKept);

using TGeneBytes = std::vector<TWormData>;

// One breeding step of a whole grid.
struct TGridBreeding {
    int32_t Parent = 0;             // the cell bred from
    int32_t Partner = -1;           // the cell mated with, or -1 for none
    std::vector<int32_t> Cells;     // the cells to fill, each once (any order)
    TBreedingParams Params;
    TBreedingKind Kind = TBreedingKind::Described;
    int32_t Candidates = 1;         // per cell to fill, kFewestCandidates..kMostCandidates
};

// The grid after the step: every cell of aHow.Cells gets a child of the parent (and partner)
// of aGrid, every other cell keeps its gene. For each cell to fill in increasing order, its
// Candidates children are bred one after another (BreedChild, so their draws follow each other
// in that order and nothing else draws); with more than one candidate, SelectVaried against
// the cells not filled chooses which child each cell gets. Seeding the generator the same way
// before the step therefore gives the same grid. With 64 candidates or more, their outlines and
// the selection's comparisons are shared over up to 4 threads (TWorkerThreads), which gives the
// same grid to the bit as one thread does; the draws stay on the calling thread. ERangeError for a parent, partner or cell
// outside the grid, a cell named twice, or a count of candidates outside its range.
std::vector<TGeneBytes> BreedGrid(const std::vector<TGeneBytes>& aGrid, const TGridBreeding& aHow);

// The mean, over the given figures, of the distance from each to the nearest other one (0 for
// fewer than two): how varied a set of figures looks.
double MeanNearestDistance(const std::vector<TShapeOutline>& anOutlines);
