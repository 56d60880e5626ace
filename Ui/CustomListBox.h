#pragma once

#include "Ui/ListItems.h"
#include "Ui/WinControl.h"

class TListBoxView;

// A windowed list of text items with one selected item (ItemIndex, -1 for none) and a first
// shown item (TopIndex). Items are ItemHeight pixels high. The host's view mirrors the items
// through TListBoxView and reports the user's selection with SelectByUser.
class TCustomListBox : public TWinControl {
public:
    explicit TCustomListBox(TComponent* anOwner);
    TCustomListBox(const TCustomListBox&) = delete;
    TCustomListBox& operator=(const TCustomListBox&) = delete;
    ~TCustomListBox() override;

    TListItems& Items() { return FItems; }
    const TListItems& Items() const { return FItems; }
    int Count() const { return FItems.Count(); }

    bool Sorted() const { return FItems.Sorted(); }
    void SetSorted(bool aValue);

    int ItemIndex() const { return FItemIndex; }
    // -1 clears the selection; throws EListError for another index outside the items.
    void SetItemIndex(int aValue);
    // The user selected anIndex in the view: selects it and fires OnClick.
    void SelectByUser(int anIndex);

    int ItemHeight() const { return FItemHeight; }
    // At least 1.
    void SetItemHeight(int aValue);

    int TopIndex() const { return FTopIndex; }
    // Kept within 0..max(Count() - 1, 0).
    void SetTopIndex(int aValue);

    // The item under aPoint (client coordinates). Outside the client area: -1. Below the last
    // item: -1 when Existing, else Count() (where an added item would go).
    int ItemAtPos(TPoint aPoint, bool Existing) const;
    // The rectangle of the item at anIndex in client coordinates (it may lie outside the
    // client area when scrolled away).
    TRect ItemRect(int anIndex) const;

    // Removes every item.
    virtual void Clear();

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle aValue);
    int BorderSize() const override { return FBorderStyle == TBorderStyle::bsSingle ? 2 : 0; }

    // A left press on an item selects it (and fires OnClick when the selection changed)
    // before OnMouseDown fires.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

protected:
    void Paint() override;

private:
    TListBoxView* View() const;
    void ItemsChanged(const TListItemsChange& aChange);
    void MakeVisible(int anIndex);
    int VisibleRows() const;

    TListItems FItems;
    int FItemIndex = -1;
    int FItemHeight = 16;
    int FTopIndex = 0;
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
};
