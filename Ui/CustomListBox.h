#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Ui/ListItems.h"
#include "Ui/WinControl.h"

class TListBoxView;

// Paints the picture of the item at anIndex onto aCanvas, whose origin lies at the picture's
// top-left corner and whose clip is the picture, aSize pixels large.
using TPaintItemPictureEvent = std::function<void(TObject* Sender, int anIndex, TCanvas& aCanvas, TSize aSize)>;

// A windowed list of text items with one selected item (ItemIndex, -1 for none) and a first
// shown row (TopIndex). Rows are ItemHeight pixels high. The host's view mirrors the shown rows
// through TListBoxView and reports the user's selection with SelectByUser.
//
// A filter shows only the items whose text contains it (ASCII case ignored); the shown items
// are the rows, in item order. Without a filter row and item index are the same.
//
// Item pictures: with an ItemPictureSize of at least 1 x 1, each row shows a picture left of
// its text, painted by OnPaintItemPicture when a row is shown. A view may keep the pictures it
// made (by the items' keys) until ItemPictureChanged, ItemPicturesChanged, a new text or
// object of the item, or a new picture size tells it to paint them again.
//
// For drag and drop within the list, RowGapAt finds the gap between rows under the mouse and
// SetDropGap shows it as a line.
class TCustomListBox : public TWinControl {
public:
    // Pixels left of a row's picture, and between the picture and the text.
    static constexpr int PictureMargin = 2;
    static constexpr int PictureGap = 4;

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
    // -1 clears the selection; throws EListError for another index outside the items. An item
    // the filter hides may be selected; no row then shows the selection.
    void SetItemIndex(int aValue);
    // The user selected anIndex in the view: selects it and fires OnClick.
    void SelectByUser(int anIndex);

    int ItemHeight() const { return FItemHeight; }
    // At least 1.
    void SetItemHeight(int aValue);

    // The first shown row. Kept within 0..max(RowCount() - 1, 0).
    int TopIndex() const { return FTopIndex; }
    void SetTopIndex(int aValue);

    const std::string& Filter() const { return FFilter; }
    // Shows only the items whose text contains aValue; empty shows every item.
    void SetFilter(const std::string& aValue);
    // Whether the filter shows an item with aText (always without a filter).
    bool FilterShows(const std::string& aText) const { return FFilter.empty() || Matches(aText); }
    // The shown rows: Count() without a filter.
    int RowCount() const;
    // The item shown in aRow; EListError for a row outside 0..RowCount() - 1.
    int ItemOfRow(int aRow) const;
    // The row that shows the item at anIndex, -1 when the filter hides it; EListError for an
    // index outside the items.
    int RowOfItem(int anIndex) const;

    // The item under aPoint (client coordinates). Outside the client area: -1. Below the last
    // row: -1 when Existing, else Count() (where an added item would go).
    int ItemAtPos(TPoint aPoint, bool Existing) const;
    // The gap between shown rows nearest to aPoint (client coordinates), where a row dropped
    // there would go: 0 above the first row, RowCount() below the last (also below it in empty
    // space); aRow's upper half gives aRow, its lower half aRow + 1. Outside the client area: -1.
    int RowGapAt(TPoint aPoint) const;
    // A mark of the gap where a dragged row would go, shown across the list: 0..RowCount(), or -1
    // for none (values outside are kept within -1..RowCount()).
    int DropGap() const { return FDropGap; }
    void SetDropGap(int aGap);
    // The rectangle of the item at anIndex in client coordinates (it may lie outside the
    // client area when scrolled away); an empty rectangle for an item the filter hides.
    TRect ItemRect(int anIndex) const;
    // The rectangle of aRow in client coordinates.
    TRect RowRect(int aRow) const;

    TSize ItemPictureSize() const { return FItemPictureSize; }
    // {0, 0} (or any side 0) shows no pictures; ERangeError for a negative side.
    void SetItemPictureSize(TSize aValue);
    bool ShowsItemPictures() const { return FItemPictureSize.Width > 0 && FItemPictureSize.Height > 0; }
    // Where a row's picture lies, relative to the row's top-left corner.
    TRect ItemPictureRect() const;
    // Paints the picture of the item at anIndex on aCanvas at its origin, cut to the picture, by
    // OnPaintItemPicture (nothing without it), with the list box's CanvasOptions when it has any
    // (its own or its parent's). Canvas state is restored afterwards.
    void PaintItemPicture(int anIndex, TCanvas& aCanvas);
    // The picture of the item at anIndex (of every item) must be painted again.
    void ItemPictureChanged(int anIndex);
    void ItemPicturesChanged();
    TPaintItemPictureEvent OnPaintItemPicture;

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
    // Keeps the shown rows and tells the view which rows changed.
    void RowsChanged(const TListItemsChange& aChange);
    bool Matches(const std::string& aText) const;
    // The shown items afresh (with a filter).
    void RebuildRows();
    void MakeVisible(int anIndex);
    int VisibleRows() const;

    TListItems FItems;
    int FItemIndex = -1;
    int FItemHeight = 16;
    int FTopIndex = 0;
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    std::string FFilter;
    // With a filter: the item index of each row, ascending.
    std::vector<int> FRows;
    TSize FItemPictureSize{0, 0};
    int FDropGap = -1;
};
