/*
 * Turns a drag position into timed one-row scrolling. Hover stores the point and starts, keeps or
 * stops the timer by the pace PaceAt finds. Each timer tick runs Step, which asks PaceAt again for
 * the stored point, so scrolling goes on while the drag rests.
 */
#include "Ui/ListDragScroll.h"

#include <algorithm>

#include "Rtl/Exceptions.h"
#include "Ui/CustomListBox.h"
#include "Ui/Timer.h"

TListDragScroll::TListDragScroll(TComponent* anOwner, TCustomListBox& aList) : TComponent(anOwner), FList(aList) {
    FTimer = Create<TTimer>(this);
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer([this](TObject*) { Step(); });
}

// Rows 16 high in a client height of 30 give a zone of 10; the minimum of 1 keeps an edge in a
// tiny list.
int TListDragScroll::EdgeZone() const { return std::max(1, std::min(FList.ItemHeight(), FList.ClientHeight() / 3)); }

TListDragScroll::TPace TListDragScroll::PaceAt(TPoint aPoint) const {
    if (!FList.ClientRect().Contains(aPoint)) return {};
    const int zone = EdgeZone();
    const int fromBottom = FList.ClientHeight() - 1 - aPoint.Y;
    // Only whole rows count: height 100 with 16-pixel rows shows 6, so 20 rows scroll down until
    // TopIndex is 14.
    const int shownRows = std::max(1, FList.ClientHeight() / FList.ItemHeight());
    if (aPoint.Y < zone && FList.TopIndex() > 0)
        return {-1, aPoint.Y < zone / 2 ? FastInterval : Interval};
    if (fromBottom < zone && FList.TopIndex() + shownRows < FList.RowCount())
        return {1, fromBottom < zone / 2 ? FastInterval : Interval};
    return {};
}

void TListDragScroll::Hover(TPoint aPoint) {
    FPoint = aPoint;
    const TPace pace = PaceAt(aPoint);
    if (pace.Direction == 0) {
        Stop();
        return;
    }
    // The same pace keeps the timer going: a drag that moves a little still scrolls.
    if (pace.Direction == FPace.Direction && pace.Interval == FPace.Interval && FTimer->Enabled()) return;
    FPace = pace;
    try {
        FTimer->SetInterval(pace.Interval);
        FTimer->SetEnabled(true);
    } catch (const EOutOfResources&) {
        // No timer to be had: the drag goes on without scrolling.
        Stop();
    }
}

void TListDragScroll::Stop() {
    FPace = {};
    FTimer->SetEnabled(false);
}

bool TListDragScroll::Scrolling() const { return FTimer->Enabled() && FTimer->Running(); }

void TListDragScroll::Step() {
    const TPace pace = PaceAt(FPoint);
    if (pace.Direction == 0) {
        Stop();
        return;
    }
    FList.SetTopIndex(FList.TopIndex() + pace.Direction);
    // Called after the scroll, so the handler sees the rows at their new places.
    if (OnScrolled) OnScrolled(FPoint);
    // At the first or last row there is nothing more to scroll.
    if (PaceAt(FPoint).Direction == 0) Stop();
}
