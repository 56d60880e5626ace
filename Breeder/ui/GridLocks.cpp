#include "Breeder/ui/GridLocks.h"

#include <iterator>
#include <utility>

#include "Breeder/model/GridPlaces.h"
#include "Breeder/ui/LockMark.h"
#include "Worms/WormPanel.h"

namespace {

// Inside the worm's border, in its top-right corner.
constexpr int MarkInset = 3;

}  // namespace

TGridLocks::TGridLocks(TComponent& anOwner, TWormPanel& aPanel) : FOwner(anOwner), FPanel(aPanel) {}

bool TGridLocks::Toggle(int32_t anIndex) {
    if (FPanel.Worm(anIndex) == nullptr) return false;
    if (!FLocked.erase(anIndex)) FLocked.insert(anIndex);
    Sync();
    return true;
}

void TGridLocks::Clear() {
    FLocked.clear();
    Sync();
}

void TGridLocks::SetLocked(TLockedWorms aLocked) {
    FLocked = std::move(aLocked);
    Sync();
}

void TGridLocks::Reshaped(int32_t aCols, int32_t aNewRows, int32_t aNewCols) {
    TLockedWorms moved;
    for (const int32_t index : FLocked)
        if (const int32_t kept = IndexAfterReshape(index, aCols, aNewRows, aNewCols); kept >= 0) moved.insert(kept);
    FLocked = std::move(moved);
}

void TGridLocks::Sync() {
    for (auto it = FLocked.begin(); it != FLocked.end();) it = FPanel.Worm(*it) == nullptr ? FLocked.erase(it) : std::next(it);
    // Made anew each time, after the worms, so that they are drawn over them.
    for (TLockMark* mark : FMarks) delete mark;
    FMarks.clear();
    for (const int32_t index : FLocked) {
        const TWorm& worm = *FPanel.Worm(index);
        auto* mark = Create<TLockMark>(&FOwner);
        mark->SetParent(&FPanel);
        mark->SetBounds(worm.Left() + worm.Width() - TLockMark::Size - MarkInset, worm.Top() + MarkInset, TLockMark::Size,
                        TLockMark::Size);
        FMarks.push_back(mark);
    }
    // Bound once per worm (the library leaves OnMouseUp free); the worm's index is its Tag.
    for (int32_t i = 0; i < FPanel.WormCount(); ++i) {
        TWorm* worm = FPanel.Worm(i);
        if (worm->OnMouseUp) continue;
        // Ctrl with a left press only locks: the worm's own press would mark it as the parent and
        // begin a drag.
        worm->OnMouseDown = [press = worm->OnMouseDown](TObject* Sender, TMouseButton aButton, TShiftState aShift, int X, int Y) {
            if (aButton == TMouseButton::mbLeft && aShift.Contains(TShift::ssCtrl)) return;
            if (press) press(Sender, aButton, aShift, X, Y);
        };
        worm->OnMouseUp = [this, worm](TObject*, TMouseButton aButton, TShiftState aShift, int, int) {
            const bool gesture = aButton == TMouseButton::mbMiddle ||
                                 (aButton == TMouseButton::mbLeft && aShift.Contains(TShift::ssCtrl));
            if (gesture && OnGesture) OnGesture(worm->Tag());
        };
    }
}
