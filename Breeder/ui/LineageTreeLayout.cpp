/*
 * Lays out a tree of generations in rows, by depth, and lanes, one for each unbroken line of
 * descent, and answers what lies at a point or within an area. The constructor does all the
 * placing and sorts each row by lane; the other methods only read the result. A point is turned
 * into a row and a lane, looked up with At, and then checked against the picture's bounds. Visible
 * uses the same sorted rows to collect just the pictures and lines that an area needs.
 */
#include "Breeder/ui/LineageTreeLayout.h"

#include <algorithm>

#include "Breeder/model/Lineage.h"
#include "Rtl/Exceptions.h"

namespace {

// a / b rounded down (b > 0).
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

// One pass is enough, since a parent comes before its children. Froms of -1, 0, 0, 1 give lanes 0,
// 0, 1, 0 and rows 0, 1, 1, 2.
TLineageTreeLayout::TLineageTreeLayout(const std::vector<int32_t>& aFroms) : FFroms(aFroms) {
    const size_t count = aFroms.size();
    FLanes.resize(count);
    FRowOf.resize(count);
    FHasChildren.assign(count, false);
    for (size_t index = 0; index < count; ++index) {
        const int32_t from = aFroms[index];
        // Only generation 0 may have no parent, and it must have none; any other must come from an
        // earlier one. This keeps the parent lookups below within what is already filled in.
        if (from < -1 || from >= static_cast<int32_t>(index) || (from == -1) != (index == 0))
            throw ERangeError();
        if (from < 0) {
            FLanes[index] = 0;
            FRowOf[index] = 0;
            FLaneCount = 1;
        } else {
            const auto parent = static_cast<size_t>(from);
            // The first generation bred from one goes on in its lane; every later one starts a lane.
            FLanes[index] = FHasChildren[parent] ? FLaneCount++ : FLanes[parent];
            FHasChildren[parent] = true;
            FRowOf[index] = FRowOf[parent] + 1;
        }
        // A row is at most one deeper than those there are, so this adds a single row, and FStarts
        // keeps the same length as FRows.
        if (static_cast<size_t>(FRowOf[index]) >= FRows.size()) {
            FRows.resize(static_cast<size_t>(FRowOf[index]) + 1);
            FStarts.resize(FRows.size());
        }
        FRows[static_cast<size_t>(FRowOf[index])].push_back(static_cast<int32_t>(index));
        // A generation that goes on in its parent's lane needs no line across, so only those that
        // start a lane are listed.
        if (from >= 0 && FLanes[index] != FLanes[static_cast<size_t>(from)])
            FStarts[static_cast<size_t>(FRowOf[index])].push_back(static_cast<int32_t>(index));
    }
    const auto byLane = [this](int32_t a, int32_t b) { return Lane(a) < Lane(b); };
    FStartsLeastFrom.resize(FStarts.size());
    for (size_t row = 0; row < FRows.size(); ++row) {
        // The binary searches in At and Visible rely on this order. A lane passes only from parent
        // to first child, so it occurs at most once in a row.
        std::sort(FRows[row].begin(), FRows[row].end(), byLane);
        std::vector<int32_t>& starts = FStarts[row];
        std::sort(starts.begin(), starts.end(), byLane);
        std::vector<int32_t>& least = FStartsLeastFrom[row];
        least.resize(starts.size());
        // Runs from the end, so that least[k] is the smallest parent lane among starts k and
        // later: parent lanes 2, 0, 1 give 0, 0, 1.
        for (size_t k = starts.size(); k-- > 0;) {
            const int32_t lane = Lane(FFroms[static_cast<size_t>(starts[k])]);
            least[k] = k + 1 < starts.size() ? std::min(lane, least[k + 1]) : lane;
        }
    }
}

TLineageTreeLayout TLineageTreeLayout::Of(const TLineage& aLineage) {
    std::vector<int32_t> froms;
    froms.reserve(aLineage.Generations().size());
    for (const TLineage::TGeneration& generation : aLineage.Generations()) froms.push_back(generation.From);
    return TLineageTreeLayout(froms);
}

TSize TLineageTreeLayout::Size() const {
    if (Count() == 0) return {2 * Margin, 2 * Margin};
    // The last lane counts at full width, while the last row counts only its picture's height.
    return {2 * Margin + (FLaneCount - 1) * LaneWidth + LaneWidth, 2 * Margin + (Rows() - 1) * RowHeight + Picture};
}

TRect TLineageTreeLayout::PictureRect(int32_t aGeneration) const {
    return TRect::FromBounds(Margin + Lane(aGeneration) * LaneWidth, RowTop(Row(aGeneration)), Picture, Picture);
}

int32_t TLineageTreeLayout::At(int32_t aRow, int32_t aLane) const {
    if (aRow < 0 || aRow >= Rows()) return -1;
    const std::vector<int32_t>& row = FRows[static_cast<size_t>(aRow)];
    const auto place = std::lower_bound(row.begin(), row.end(), aLane, [this](int32_t g, int32_t lane) { return Lane(g) < lane; });
    // The search stops at the first lane not below aLane, which may be a later one when this row
    // has a gap there.
    return place != row.end() && Lane(*place) == aLane ? *place : -1;
}

int32_t TLineageTreeLayout::GenerationAt(TPoint aPoint) const {
    // Rounding down matters in the margin: one pixel before it gives -1, which At finds nowhere,
    // where plain division would give 0 and hit the first row or lane.
    const int32_t generation = At(FloorDiv(aPoint.Y - Margin, RowHeight), FloorDiv(aPoint.X - Margin, LaneWidth));
    if (generation < 0) return -1;
    // The picture and its number beside it.
    const TRect picture = PictureRect(generation);
    // The target stops a Margin short of the next lane, so a point in that gap picks nothing.
    const TRect target{picture.Left, picture.Top, picture.Left + LaneWidth - Margin, picture.Bottom};
    return target.Contains(aPoint) ? generation : -1;
}

TLineageTreeLayout::TPart TLineageTreeLayout::Visible(const TRect& anArea) const {
    TPart part;
    if (anArea.IsEmpty() || Count() == 0) return part;
    const int32_t firstRow = std::max(0, FloorDiv(anArea.Top - Margin, RowHeight));
    // One row more: its crossing lines lie above its pictures.
    const int32_t lastRow = std::min(Rows() - 1, FloorDiv(anArea.Bottom - 1 - Margin, RowHeight) + 1);
    const int32_t firstLane = std::max(0, FloorDiv(anArea.Left - Margin, LaneWidth));
    // Right and Bottom lie just outside the area, hence the 1 taken off.
    const int32_t lastLane = std::min(FLaneCount - 1, FloorDiv(anArea.Right - 1 - Margin, LaneWidth));
    if (firstRow > lastRow || firstLane > lastLane) return part;
    const auto fromLane = [this](std::vector<int32_t>::const_iterator aBegin, std::vector<int32_t>::const_iterator anEnd,
                                 int32_t aLane) {
        return std::lower_bound(aBegin, anEnd, aLane, [this](int32_t g, int32_t lane) { return Lane(g) < lane; });
    };
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        const std::vector<int32_t>& generations = FRows[static_cast<size_t>(row)];
        for (auto g = fromLane(generations.begin(), generations.end(), firstLane); g != generations.end() && Lane(*g) <= lastLane; ++g) {
            const TRect picture = PictureRect(*g);
            const int x = LaneCentre(Lane(*g));
            // The picture is tested by itself, because a generation of the extra row can add lines
            // while its picture lies below the area.
            if (!picture.Intersect(anArea).IsEmpty()) part.Generations.push_back(*g);
            // Each upright line is drawn in two parts that meet at the crossing height between
            // rows: up from a child here, down from a parent below.
            if (FFroms[static_cast<size_t>(*g)] >= 0) part.Lines.push_back({{x, CrossingY(row)}, {x, picture.Top}});
            if (FHasChildren[static_cast<size_t>(*g)]) part.Lines.push_back({{x, picture.Bottom}, {x, CrossingY(row + 1)}});
        }
        // Across from the lane bred from to the lane of each branch started in this row.
        const std::vector<int32_t>& starts = FStarts[static_cast<size_t>(row)];
        const int y = CrossingY(row);
        // A new lane is numbered above its parent's, so lines across run rightwards. Branches that
        // start before firstLane therefore end before it too and can be passed over.
        auto start = fromLane(starts.begin(), starts.end(), firstLane);
        for (; start != starts.end() && Lane(*start) <= lastLane; ++start)
            part.Lines.push_back({{LaneCentre(Lane(FFroms[static_cast<size_t>(*start)])), y}, {LaneCentre(Lane(*start)), y}});
        // Those that end right of the area cross it as one line, from the least lane they start at.
        if (start != starts.end()) {
            // With lastLane 3 and later branches from lanes 5 and 2, one line from lane 2 to the
            // centre of lane 4 covers all that shows. This keeps the number of lines down however
            // many lanes lie to the right.
            const int32_t least = FStartsLeastFrom[static_cast<size_t>(row)][static_cast<size_t>(start - starts.begin())];
            // A least lane beyond lastLane means that all the remaining lines begin right of the
            // area.
            if (least <= lastLane) part.Lines.push_back({{LaneCentre(least), y}, {LaneCentre(lastLane + 1), y}});
        }
    }
    return part;
}
