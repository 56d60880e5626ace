#pragma once

#include <cstdint>
#include <vector>

#include "Ui/Rect.h"

class TLineage;

// Where the lineage's tree puts its generations: one row for each generation number (the first
// generation on top), one lane (column) for each branch, side by side in the order the branches
// were started; a generation bred on in the line it came from stays in its lane. Every
// generation is a square picture, joined to the one it was bred from by a line down from that
// one, across to its lane, and down into it. Coordinates are pixels of the whole tree, its
// top-left corner at 0, 0.
//
// Built once per lineage in O(n log n); what lies in a part of the tree (Visible) costs the size
// of that part, not of the lineage, so that a lineage of thousands of generations is laid out
// and painted only where it is seen.
class TLineageTreeLayout {
public:
    static constexpr int Picture = 40;
    static constexpr int LaneWidth = 112;  // the picture and its number beside it
    static constexpr int RowHeight = 58;  // the picture and the room for the joins under it
    static constexpr int Margin = 10;

    // Each generation's From (-1 for the first; each From before itself).
    explicit TLineageTreeLayout(const std::vector<int32_t>& aFroms = {});
    static TLineageTreeLayout Of(const TLineage& aLineage);

    int32_t Count() const { return static_cast<int32_t>(FLanes.size()); }
    int32_t Lanes() const { return FLaneCount; }
    int32_t Rows() const { return static_cast<int32_t>(FRows.size()); }
    // The whole tree, its margins included.
    TSize Size() const;
    int32_t Lane(int32_t aGeneration) const { return FLanes[static_cast<size_t>(aGeneration)]; }
    int32_t Row(int32_t aGeneration) const { return FRowOf[static_cast<size_t>(aGeneration)]; }
    TRect PictureRect(int32_t aGeneration) const;
    // The generation whose picture holds aPoint; -1 for none.
    int32_t GenerationAt(TPoint aPoint) const;

    // A straight line of a join.
    struct TLine {
        TPoint From;
        TPoint To;
        bool operator==(const TLine&) const = default;
    };
    // What may show in anArea: the generations whose pictures meet it (by row, then lane) and the
    // lines of the joins that may cross it (lines that run on past it are cut at its lanes, one
    // line standing for the many that run the same way there).
    struct TPart {
        std::vector<int32_t> Generations;
        std::vector<TLine> Lines;
    };
    TPart Visible(const TRect& anArea) const;

private:
    int LaneCentre(int32_t aLane) const { return Margin + aLane * LaneWidth + Picture / 2; }
    int RowTop(int32_t aRow) const { return Margin + aRow * RowHeight; }
    // The height of row aRow's crossing lines, between its pictures and the row above.
    int CrossingY(int32_t aRow) const { return RowTop(aRow) - (RowHeight - Picture) / 2; }
    // The generation at aLane of aRow; -1 for none.
    int32_t At(int32_t aRow, int32_t aLane) const;

    std::vector<int32_t> FFroms;
    std::vector<int32_t> FLanes;
    std::vector<int32_t> FRowOf;
    std::vector<bool> FHasChildren;
    int32_t FLaneCount = 0;
    // Each row's generations by lane.
    std::vector<std::vector<int32_t>> FRows;
    // Each row's generations that start a branch, by lane, and from each of them on the least
    // lane they were bred from.
    std::vector<std::vector<int32_t>> FStarts;
    std::vector<std::vector<int32_t>> FStartsLeastFrom;
};
