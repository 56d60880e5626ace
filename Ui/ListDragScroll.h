#pragma once

#include <cstdint>
#include <functional>

#include "Ui/Component.h"
#include "Ui/Rect.h"

class TCustomListBox;
class TTimer;

// Scrolls a list box a row at a time while a drag hovers near its top or bottom edge, so that a
// row can be dragged to a place scrolled out of sight in one drag. The list's drag handler
// passes on where the drag is (Hover, client coordinates) on every move, and Stop when the drag
// leaves the list or ends.
//
// The edges are the top and bottom EdgeZone of the list: a row high, or a third of the list
// when that is less. While the drag stays in one, the list scrolls one row every Interval
// milliseconds, every FastInterval in the outer half next to the edge, until the first or last
// row is in full view; the first step comes one interval after the drag got there, so that a
// drag passing by does not scroll. Moves within the zone keep the pace. Each step tells
// OnScrolled where the drag is, so that a mark of where it would drop can follow the rows.
//
// Owned by its list. Without a timer from the host the list does not scroll by itself.
class TListDragScroll : public TComponent {
public:
    static constexpr uint32_t Interval = 120;
    static constexpr uint32_t FastInterval = 50;

    TListDragScroll(TComponent* anOwner, TCustomListBox& aList);
    TListDragScroll(const TListDragScroll&) = delete;
    TListDragScroll& operator=(const TListDragScroll&) = delete;
    ~TListDragScroll() override = default;

    // The drag is at aPoint: scrolls on while it is in an edge zone, else stops.
    void Hover(TPoint aPoint);
    void Stop();
    // Whether a step is due: the drag is in an edge zone the list can still scroll towards.
    bool Scrolling() const;
    // The height of each edge zone in pixels.
    int EdgeZone() const;

    std::function<void(TPoint aPoint)> OnScrolled;

private:
    // Towards which edge the list scrolls with the drag at aPoint (-1 up, 1 down, 0 not at all),
    // and how often.
    struct TPace {
        int Direction = 0;
        uint32_t Interval = 0;
    };
    TPace PaceAt(TPoint aPoint) const;
    void Step();

    TCustomListBox& FList;
    TTimer* FTimer = nullptr;
    TPoint FPoint;
    TPace FPace;
};
