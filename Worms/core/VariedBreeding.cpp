#include "Worms/core/VariedBreeding.h"

#include <algorithm>
#include <limits>

#include "Rtl/Exceptions.h"
#include "Worms/core/ShapeSteps.h"

namespace {

void SetBytes(TGene& aGene, const TGeneBytes& aBytes) {
    aGene.SetSize(static_cast<int32_t>(aBytes.size()));
    std::copy(aBytes.begin(), aBytes.end(), aGene.Bytes());
}

TGeneBytes BytesOf(const TGene& aGene) {
    if (aGene.Size() <= 0) return {};
    return {aGene.Bytes(), aGene.Bytes() + aGene.Size()};
}

bool InGrid(int32_t aCell, size_t aCount) { return aCell >= 0 && static_cast<size_t>(aCell) < aCount; }

}  // namespace

void BreedChild(TGene& aChild, const TGene& aParent, const TGene* aPartner, const TBreedingParams& aParams,
                TBreedingKind aKind) {
    if (&aChild != &aParent) {
        aChild.SetSize(aParent.Size());
        if (aParent.Size() > 0) std::copy(aParent.Bytes(), aParent.Bytes() + aParent.Size(), aChild.Bytes());
    }
    switch (aKind) {
        case TBreedingKind::Described:
            Crossover(aChild, aPartner, aParams);
            Mutate(aChild, aParams);
            break;
        case TBreedingKind::Shape:
            ShapeSteps(aChild, aParams);
            break;
        case TBreedingKind::Mixed:
            Crossover(aChild, aPartner, aParams);
            ShapeSteps(aChild, aParams);
            break;
    }
}

std::vector<int32_t> SelectVaried(const std::vector<std::vector<TShapeOutline>>& aCandidates,
                                  const std::vector<TShapeOutline>& aKept) {
    const size_t cells = aCandidates.size();
    std::vector<int32_t> chosen(cells, -1);
    // Each candidate's distance to the nearest figure that stays so far.
    std::vector<std::vector<double>> nearest(cells);
    for (size_t c = 0; c < cells; ++c) {
        nearest[c].assign(aCandidates[c].size(), std::numeric_limits<double>::infinity());
        for (size_t k = 0; k < aCandidates[c].size(); ++k)
            for (const TShapeOutline& kept : aKept)
                nearest[c][k] = std::min(nearest[c][k], ShapeDistance(aCandidates[c][k], kept));
    }
    for (size_t round = 0; round < cells; ++round) {
        size_t bestCell = cells;
        size_t bestCandidate = 0;
        double bestDistance = -1.0;
        for (size_t c = 0; c < cells; ++c) {
            if (chosen[c] >= 0) continue;
            for (size_t k = 0; k < nearest[c].size(); ++k) {
                if (nearest[c][k] > bestDistance) {
                    bestDistance = nearest[c][k];
                    bestCell = c;
                    bestCandidate = k;
                }
            }
        }
        if (bestCell == cells) break;  // a cell without candidates
        chosen[bestCell] = static_cast<int32_t>(bestCandidate);
        const TShapeOutline& picked = aCandidates[bestCell][bestCandidate];
        for (size_t c = 0; c < cells; ++c) {
            if (chosen[c] >= 0) continue;
            for (size_t k = 0; k < nearest[c].size(); ++k)
                nearest[c][k] = std::min(nearest[c][k], ShapeDistance(aCandidates[c][k], picked));
        }
    }
    return chosen;
}

std::vector<TGeneBytes> BreedGrid(const std::vector<TGeneBytes>& aGrid, const TGridBreeding& aHow) {
    const size_t count = aGrid.size();
    if (!InGrid(aHow.Parent, count) || (aHow.Partner != -1 && !InGrid(aHow.Partner, count)) ||
        aHow.Candidates < kFewestCandidates || aHow.Candidates > kMostCandidates)
        throw ERangeError();
    std::vector<bool> filled(count, false);
    for (const int32_t cell : aHow.Cells) {
        if (!InGrid(cell, count) || filled[static_cast<size_t>(cell)]) throw ERangeError();
        filled[static_cast<size_t>(cell)] = true;
    }

    TGene parent;
    SetBytes(parent, aGrid[static_cast<size_t>(aHow.Parent)]);
    TGene partner;
    if (aHow.Partner >= 0) SetBytes(partner, aGrid[static_cast<size_t>(aHow.Partner)]);
    const TGene* partnerGene = aHow.Partner >= 0 ? &partner : nullptr;

    std::vector<TGeneBytes> grid = aGrid;
    const auto candidates = static_cast<size_t>(aHow.Candidates);
    std::vector<std::vector<TGeneBytes>> children;
    TGene child;
    for (size_t cell = 0; cell < count; ++cell) {
        if (!filled[cell]) continue;
        children.emplace_back();
        for (size_t k = 0; k < candidates; ++k) {
            BreedChild(child, parent, partnerGene, aHow.Params, aHow.Kind);
            children.back().push_back(BytesOf(child));
        }
    }

    std::vector<int32_t> chosen(children.size(), 0);
    if (candidates > 1) {
        std::vector<std::vector<TShapeOutline>> outlines(children.size());
        for (size_t c = 0; c < children.size(); ++c)
            for (const TGeneBytes& bytes : children[c])
                outlines[c].push_back(ShapeOutline(bytes.data(), static_cast<int32_t>(bytes.size())));
        std::vector<TShapeOutline> kept;
        for (size_t cell = 0; cell < count; ++cell)
            if (!filled[cell]) kept.push_back(ShapeOutline(aGrid[cell].data(), static_cast<int32_t>(aGrid[cell].size())));
        chosen = SelectVaried(outlines, kept);
    }
    size_t next = 0;
    for (size_t cell = 0; cell < count; ++cell) {
        if (!filled[cell]) continue;
        grid[cell] = std::move(children[next][static_cast<size_t>(chosen[next])]);
        ++next;
    }
    return grid;
}

double MeanNearestDistance(const std::vector<TShapeOutline>& anOutlines) {
    const size_t count = anOutlines.size();
    if (count < 2) return 0.0;
    std::vector<double> nearest(count, std::numeric_limits<double>::infinity());
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            const double distance = ShapeDistance(anOutlines[i], anOutlines[j]);
            nearest[i] = std::min(nearest[i], distance);
            nearest[j] = std::min(nearest[j], distance);
        }
    }
    double sum = 0.0;
    for (const double d : nearest) sum += d;
    return sum / static_cast<double>(count);
}
