#pragma once

// A host window of a list box that shows its items mirrors them: the list box tells it every
// change. A host's window handle for a TCustomListBox implements this beside TWindowHandle.
class TListBoxView {
public:
    TListBoxView() = default;
    TListBoxView(const TListBoxView&) = delete;
    TListBoxView& operator=(const TListBoxView&) = delete;
    virtual ~TListBoxView() = default;

    virtual void ItemInserted(int anIndex) = 0;
    virtual void ItemDeleted(int anIndex) = 0;
    // The text of the item at anIndex changed.
    virtual void ItemChanged(int anIndex) = 0;
    // Every item may have changed: read the whole list again.
    virtual void ItemsReset() = 0;
    virtual void SelectionChanged() = 0;
    virtual void TopIndexChanged() = 0;
};
