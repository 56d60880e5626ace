#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Breeder/model/GridBreeding.h"

class TComponent;
class TLockMark;
class TWormPanel;

// The worms of a grid that the user keeps: their indexes, a lock marking over each of them, and
// the mouse gesture that toggles a lock (a middle click, or Ctrl with a left click, on a worm; the
// Ctrl+click marks nothing and drags nothing).
// Locks belong to places: when the grid changes shape they move with their worms (Reshaped), and
// a lock whose cell goes is dropped. Undo and redo leave them alone.
class TGridLocks {
public:
    // The marks are owned by anOwner and drawn in aPanel.
    TGridLocks(TComponent& anOwner, TWormPanel& aPanel);
    TGridLocks(const TGridLocks&) = delete;
    TGridLocks& operator=(const TGridLocks&) = delete;
    ~TGridLocks() = default;

    const TLockedWorms& Locked() const { return FLocked; }
    bool IsLocked(int32_t anIndex) const { return FLocked.count(anIndex) > 0; }
    // Locks or unlocks the worm at anIndex; false for an index that names no worm.
    bool Toggle(int32_t anIndex);
    void Clear();
    // Locks exactly the worms of aLocked (those that name no worm are dropped).
    void SetLocked(TLockedWorms aLocked);

    // The grid went from a grid of aCols columns to aNewRows x aNewCols, worms keeping places.
    void Reshaped(int32_t aCols, int32_t aNewRows, int32_t aNewCols);
    // Puts a marking over each locked worm (dropping locks beyond the worms there are) and binds
    // the gesture to every worm; after anything that adds worms or moves them.
    void Sync();

    // The gesture on the worm at anIndex.
    std::function<void(int32_t anIndex)> OnGesture;

private:
    TComponent& FOwner;
    TWormPanel& FPanel;
    TLockedWorms FLocked;
    std::vector<TLockMark*> FMarks;
};
