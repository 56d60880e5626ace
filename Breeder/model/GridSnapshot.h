#pragma once

#include <cstdint>
#include <vector>

class TGene;

// What a breeding step can change on a worm panel: the grid size, every worm's gene, the
// recorded audible index and the partner (the frozen worm, -1 when the partner was cleared). A
// plain value, taken from a panel and given back to it (SnapshotOf, RestoreSnapshot in
// Breeder/ui/PanelGrid.h).
class TGridSnapshot {
public:
    using TGeneBytes = std::vector<uint8_t>;

    TGridSnapshot() = default;
    TGridSnapshot(int32_t aRowCount, int32_t aColCount, std::vector<TGeneBytes> aGenes, int32_t anAudible, int32_t aFrozen);

    // Same grid size and the same bytes in every worm; the marks play no part.
    bool SameGrid(const TGridSnapshot& anOther) const;
    bool operator==(const TGridSnapshot& anOther) const = default;

    int32_t RowCount() const { return FRowCount; }
    int32_t ColCount() const { return FColCount; }
    const std::vector<TGeneBytes>& Genes() const { return FGenes; }
    int32_t Audible() const { return FAudible; }
    int32_t Frozen() const { return FFrozen; }

private:
    int32_t FRowCount = 0;
    int32_t FColCount = 0;
    std::vector<TGeneBytes> FGenes;
    int32_t FAudible = -1;
    int32_t FFrozen = -1;
};

// A gene's bytes as a snapshot keeps them (none for a size of 0 or below), and a gene set to such
// bytes (its size theirs).
TGridSnapshot::TGeneBytes GeneBytesOf(const TGene& aGene);
void SetGeneBytes(TGene& aGene, const TGridSnapshot::TGeneBytes& aBytes);
