#pragma once

// A host window of a list box that shows its rows mirrors them: the list box tells it every
// change, in rows (the items its filter shows; without a filter rows are items). A host's
// window handle for a TCustomListBox implements this beside TWindowHandle.
class TListBoxView {
public:
    TListBoxView() = default;
    TListBoxView(const TListBoxView&) = delete;
    TListBoxView& operator=(const TListBoxView&) = delete;
    virtual ~TListBoxView() = default;

    virtual void RowInserted(int aRow) = 0;
    virtual void RowDeleted(int aRow) = 0;
    // The text or object of the item in aRow changed; its picture is painted again.
    virtual void RowChanged(int aRow) = 0;
    // The item in aFrom now lies in aTo; the rows between close up.
    virtual void RowMoved(int aFrom, int aTo) = 0;
    // Every row may have changed: read them all again. Pictures kept by item key stay valid.
    virtual void RowsReset() = 0;
    // The picture of the item in aRow (-1: of every item) must be painted again.
    virtual void PictureChanged(int aRow) = 0;
    virtual void SelectionChanged() = 0;
    virtual void TopIndexChanged() = 0;
    // The drop mark moved (TCustomListBox::DropGap).
    virtual void DropGapChanged() = 0;
};
