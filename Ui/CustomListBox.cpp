/*
 * Shows a single-selection list whose rows may be a filtered part of its items, and keeps a view,
 * when there is one, in step with it. Edits of the items arrive through FItems.OnChange in
 * ItemsChanged, which corrects the selection, lets RowsChanged update FRows and the view, and then
 * clamps the scroll position. FItemIndex counts items, while FTopIndex and FDropGap count rows;
 * ItemOfRow and RowOfItem convert between the two, which differ only while FFilter is set. User
 * selection comes in through MouseDown or the view, meets in SelectByUser, and ends in
 * SetItemIndex plus a click.
 */
#include "Ui/CustomListBox.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "Rtl/Exceptions.h"
#include "Ui/ListBoxView.h"
#include "Ui/UiErrors.h"

TCustomListBox::TCustomListBox(TComponent* anOwner) : TWinControl(anOwner) {
    FClicksOnMouseUp = false;  // a list box clicks when the user changes the selection
    SetBounds(0, 0, 121, 97);
    // The handler holds a bare pointer to this list box, so a copy of it in another list box would
    // still report here.
    FItems.OnChange = [this](const TListItemsChange& aChange) { ItemsChanged(aChange); };
}

TCustomListBox::~TCustomListBox() {
    // The view reads the items: it goes before they do.
    DestroyHandle();
    // FItems is declared before FFilter and FRows and so is destroyed after them. Without a
    // handler, a change it reports while going down can't reach ItemsChanged and those dead
    // members.
    FItems.OnChange = nullptr;
}

// Null without a handle or when the handle is no TListBoxView, so callers test the result before
// use.
TListBoxView* TCustomListBox::View() const { return dynamic_cast<TListBoxView*>(Handle()); }

void TCustomListBox::SetSorted(bool aValue) { FItems.SetSorted(aValue); }

namespace {

// Where the item at anIndex lies after the item at aFrom moved to aTo.
int IndexAfterMove(int anIndex, int aFrom, int aTo) {
    if (anIndex == aFrom) return aTo;
    // Moving 1 to 3 closes the hole at 1: items 2 and 3 become 1 and 2, and item 4 stays.
    if (aFrom < aTo && anIndex > aFrom && anIndex <= aTo) return anIndex - 1;
    // Moving 3 to 1 pushes items 1 and 2 to 2 and 3. An index of -1 meets none of these
    // conditions, so an absent selection stays absent.
    if (aFrom > aTo && anIndex >= aTo && anIndex < aFrom) return anIndex + 1;
    return anIndex;
}

bool ContainsIgnoringCase(const std::string& aText, const std::string& aPart) {
    // The cast matters: std::tolower is undefined for a negative char, which bytes above 127 are
    // where char is signed.
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    // An empty aPart is found at begin(), which in an empty text is also end() and would count as
    // no match. Callers therefore handle an empty filter before they get here.
    return std::search(aText.begin(), aText.end(), aPart.begin(), aPart.end(),
                       [&lower](char a, char b) { return lower(a) == lower(b); }) != aText.end();
}

}  // namespace

void TCustomListBox::ItemsChanged(const TListItemsChange& aChange) {
    bool selectionChanged = false;
    switch (aChange.Kind) {
        case TListItemsChange::TKind::Inserted:
            // The same item stays selected under its new number, so the view gets no
            // SelectionChanged: with 3 selected, an insertion at 3 makes it 4.
            if (FItemIndex >= aChange.Index) ++FItemIndex;
            break;
        case TListItemsChange::TKind::Deleted:
            // Deleting the selected item leaves nothing selected; no neighbour takes over, and no
            // click fires.
            if (FItemIndex == aChange.Index) {
                FItemIndex = -1;
                selectionChanged = true;
            } else if (FItemIndex > aChange.Index) {
                --FItemIndex;
            }
            break;
        case TListItemsChange::TKind::Changed: break;
        case TListItemsChange::TKind::Moved:
            // The selection stays on its item; the view shows it at its new row.
            selectionChanged = FItemIndex >= 0;
            FItemIndex = IndexAfterMove(FItemIndex, aChange.Index, aChange.NewIndex);
            break;
        case TListItemsChange::TKind::Cleared:
        case TListItemsChange::TKind::Reordered:
            // After a reorder the old index may name another item, so the selection is dropped.
            selectionChanged = FItemIndex != -1;
            FItemIndex = -1;
            break;
    }
    // The rows must be current before SetTopIndex clamps: with a filter, RowCount reads FRows and
    // would still give the old number.
    RowsChanged(aChange);
    TListBoxView* view = View();
    if (selectionChanged && view != nullptr) view->SelectionChanged();
    SetTopIndex(FTopIndex);  // stays within the rows
    Invalidate();
}

// Runs when FItems already holds the change but FRows still describes the items before it. Without
// a filter FRows is unused, and item indexes go to the view as row numbers.
void TCustomListBox::RowsChanged(const TListItemsChange& aChange) {
    TListBoxView* view = View();
    using TKind = TListItemsChange::TKind;
    if (FFilter.empty()) {
        if (view == nullptr) return;
        switch (aChange.Kind) {
            case TKind::Inserted: view->RowInserted(aChange.Index); break;
            case TKind::Deleted: view->RowDeleted(aChange.Index); break;
            case TKind::Changed: view->RowChanged(aChange.Index); break;
            case TKind::Moved: view->RowMoved(aChange.Index, aChange.NewIndex); break;
            case TKind::Cleared:
            case TKind::Reordered: view->RowsReset(); break;
        }
        return;
    }
    // The first row that shows the item at aChange.Index or one after it.
    const auto at = std::lower_bound(FRows.begin(), FRows.end(), aChange.Index);
    // With FRows = [1, 4, 6], index 4 gives row 1 and was shown; index 5 gives row 2, the place
    // where it would go, and was not.
    const int row = static_cast<int>(at - FRows.begin());
    const bool wasShown = at != FRows.end() && *at == aChange.Index;
    switch (aChange.Kind) {
        case TKind::Inserted: {
            // Later items move up before the new one enters: inserting item 4 into [1, 4, 6] gives
            // [1, 5, 7], then [1, 4, 5, 7] if it matches. The shift is needed even when the new
            // item stays hidden.
            for (auto it = at; it != FRows.end(); ++it) ++*it;
            if (!Matches(FItems.Strings(aChange.Index))) break;
            FRows.insert(at, aChange.Index);
            if (view != nullptr) view->RowInserted(row);
            break;
        }
        case TKind::Deleted: {
            // Erasing invalidates at, so the loop goes on from the iterator that erase returns.
            // Deleting item 4 from [1, 4, 6] leaves [1, 6], then [1, 5].
            const auto rest = wasShown ? FRows.erase(at) : at;
            for (auto it = rest; it != FRows.end(); ++it) --*it;
            if (wasShown && view != nullptr) view->RowDeleted(row);
            break;
        }
        case TKind::Changed: {
            // A new text can bring an item into the filter or take it out. The other items keep
            // their indexes, so one row is all that changes.
            const bool isShown = Matches(FItems.Strings(aChange.Index));
            if (wasShown && !isShown) FRows.erase(at);
            if (!wasShown && isShown) FRows.insert(at, aChange.Index);
            if (view == nullptr) break;
            if (wasShown && isShown) view->RowChanged(row);
            if (wasShown && !isShown) view->RowDeleted(row);
            if (!wasShown && isShown) view->RowInserted(row);
            break;
        }
        case TKind::Moved: {
            // A move renumbers the items between both places, so FRows is built anew; row and
            // wasShown still tell where the item was before.
            RebuildRows();
            if (!wasShown || view == nullptr) break;
            const int newRow = RowOfItem(aChange.NewIndex);
            // Passing only hidden items changes no row: with rows [1, 4], moving item 1 to 3 gives
            // [3, 4], and it stays in row 0.
            if (newRow != row) view->RowMoved(row, newRow);
            break;
        }
        case TKind::Cleared:
        case TKind::Reordered:
            RebuildRows();
            if (view != nullptr) view->RowsReset();
            break;
    }
}

bool TCustomListBox::Matches(const std::string& aText) const { return ContainsIgnoringCase(aText, FFilter); }

void TCustomListBox::RebuildRows() {
    FRows.clear();
    if (FFilter.empty()) return;
    // Going upwards keeps FRows ascending, which the binary searches in RowsChanged and RowOfItem
    // depend on.
    for (int i = 0; i < Count(); ++i)
        if (Matches(FItems.Strings(i))) FRows.push_back(i);
}

void TCustomListBox::SetFilter(const std::string& aValue) {
    if (aValue == FFilter) return;
    FFilter = aValue;
    RebuildRows();
    if (TListBoxView* view = View()) {
        view->RowsReset();
        // FItemIndex is unchanged, but the row that shows it may be another one now, or none.
        view->SelectionChanged();
    }
    SetTopIndex(FTopIndex);
    if (FItemIndex >= 0) MakeVisible(FItemIndex);
    Invalidate();
}

int TCustomListBox::RowCount() const { return FFilter.empty() ? Count() : static_cast<int>(FRows.size()); }

int TCustomListBox::ItemOfRow(int aRow) const {
    if (aRow < 0 || aRow >= RowCount()) throw EListError::IndexOutOfBounds(aRow);
    return FFilter.empty() ? aRow : FRows[static_cast<size_t>(aRow)];
}

int TCustomListBox::RowOfItem(int anIndex) const {
    if (anIndex < 0 || anIndex >= Count()) throw EListError::IndexOutOfBounds(anIndex);
    if (FFilter.empty()) return anIndex;
    const auto at = std::lower_bound(FRows.begin(), FRows.end(), anIndex);
    // The search stops at the first row not before anIndex, so a hidden item lands on a later one:
    // in [1, 4], index 2 finds 4 and gives -1.
    return at != FRows.end() && *at == anIndex ? static_cast<int>(at - FRows.begin()) : -1;
}

void TCustomListBox::SetItemIndex(int aValue) {
    if (aValue < -1 || aValue >= Count()) throw EListError::IndexOutOfBounds(aValue);
    if (aValue == FItemIndex) return;
    FItemIndex = aValue;
    // Scrolling comes first, so the view hears TopIndexChanged, if any, before SelectionChanged.
    if (FItemIndex >= 0) MakeVisible(FItemIndex);
    if (TListBoxView* view = View()) view->SelectionChanged();
    Invalidate();
}

void TCustomListBox::SelectByUser(int anIndex) {
    // Choosing the selected item again is no click. SetItemIndex alone never clicks, so selections
    // made by code stay silent.
    if (anIndex == FItemIndex) return;
    SetItemIndex(anIndex);
    Click();
}

void TCustomListBox::SetItemHeight(int aValue) {
    // The height is a divisor in VisibleRows, ItemAtPos and RowGapAt, so zero must not get in.
    if (aValue < 1) throw ERangeError();
    if (aValue == FItemHeight) return;
    FItemHeight = aValue;
    Invalidate();
}

void TCustomListBox::SetTopIndex(int aValue) {
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp is undefined when the
    // upper bound is below the lower.
    const int value = std::clamp(aValue, 0, std::max(RowCount() - 1, 0));
    if (value == FTopIndex) return;
    FTopIndex = value;
    if (TListBoxView* view = View()) view->TopIndexChanged();
    Invalidate();
}

// Counts whole rows: a client height of 93 with rows of 16 gives 5. The minimum of 1 lets
// MakeVisible put a row at the top even when the area is lower than one row.
int TCustomListBox::VisibleRows() const { return std::max(1, ClientHeight() / FItemHeight); }

// Scrolls no further than needed: with TopIndex 2 and 5 visible rows, row 9 sets TopIndex to 5, so
// rows 5 to 9 show. A hidden item scrolls nothing.
void TCustomListBox::MakeVisible(int anIndex) {
    const int row = RowOfItem(anIndex);
    if (row < 0) return;
    if (row < FTopIndex)
        SetTopIndex(row);
    else if (row >= FTopIndex + VisibleRows())
        SetTopIndex(row - VisibleRows() + 1);
}

int TCustomListBox::ItemAtPos(TPoint aPoint, bool Existing) const {
    if (!ClientRect().Contains(aPoint)) return -1;
    const int row = FTopIndex + aPoint.Y / FItemHeight;
    if (row < RowCount()) return ItemOfRow(row);
    return Existing ? -1 : Count();
}

int TCustomListBox::RowGapAt(TPoint aPoint) const {
    if (!ClientRect().Contains(aPoint)) return -1;
    const int row = FTopIndex + aPoint.Y / FItemHeight;
    if (row >= RowCount()) return RowCount();
    // With TopIndex 3 and rows of 16, Y = 39 is 7 pixels into row 5 and gives gap 5; Y = 40 is 8
    // pixels in and gives gap 6.
    return aPoint.Y % FItemHeight < FItemHeight / 2 ? row : row + 1;
}

void TCustomListBox::SetDropGap(int aGap) {
    const int gap = std::clamp(aGap, -1, RowCount());
    if (gap == FDropGap) return;
    FDropGap = gap;
    if (TListBoxView* view = View()) view->DropGapChanged();
    Invalidate();
}

TRect TCustomListBox::ItemRect(int anIndex) const {
    const int row = RowOfItem(anIndex);
    return row < 0 ? TRect{} : RowRect(row);
}

TRect TCustomListBox::RowRect(int aRow) const {
    // Negative for rows above the top one: row 1 with TopIndex 3 gives -32. The row isn't checked,
    // because Paint also asks for the one past the last to place the drop mark.
    const int top = (aRow - FTopIndex) * FItemHeight;
    return {0, top, ClientWidth(), top + FItemHeight};
}

void TCustomListBox::SetItemPictureSize(TSize aValue) {
    if (aValue.Width < 0 || aValue.Height < 0) throw ERangeError();
    if (aValue == FItemPictureSize) return;
    FItemPictureSize = aValue;
    if (TListBoxView* view = View()) view->PictureChanged(-1);
    Invalidate();
}

TRect TCustomListBox::ItemPictureRect() const {
    if (!ShowsItemPictures()) return {};
    // Centred in the row's height: 12 pixels in a row of 16 start at 2, while 20 pixels start at
    // -2.
    return TRect::FromBounds(PictureMargin, (FItemHeight - FItemPictureSize.Height) / 2, FItemPictureSize.Width,
                             FItemPictureSize.Height);
}

void TCustomListBox::PaintItemPicture(int anIndex, TCanvas& aCanvas) {
    FItems.Strings(anIndex);  // EListError for an index outside the items
    if (!ShowsItemPictures() || !OnPaintItemPicture) return;
    const TCanvasState saved(aCanvas);
    // The clip is relative to the current origin, so the caller moves the origin to the picture's
    // corner first, as Paint does.
    aCanvas.IntersectClipRect({0, 0, FItemPictureSize.Width, FItemPictureSize.Height});
    // A view paints the pictures on canvases of their own, which have the list's options too.
    if (const std::optional<TCanvasOptions> options = CanvasOptions()) aCanvas.SetOptions(*options);
    OnPaintItemPicture(this, anIndex, aCanvas, FItemPictureSize);
}

void TCustomListBox::ItemPictureChanged(int anIndex) {
    const int row = RowOfItem(anIndex);
    if (row < 0) return;
    if (TListBoxView* view = View()) view->PictureChanged(row);
    Invalidate();
}

void TCustomListBox::ItemPicturesChanged() {
    if (TListBoxView* view = View()) view->PictureChanged(-1);
    Invalidate();
}

void TCustomListBox::Clear() { FItems.Clear(); }

void TCustomListBox::SetBorderStyle(TBorderStyle aValue) {
    if (aValue == FBorderStyle) return;
    FBorderStyle = aValue;
    // BorderSize has just changed between 2 and 0, and with it the client area, hence the Realign
    // below.
    NotifyStyleChanged();
    Invalidate();
    Realign();
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == TMouseButton::mbLeft) {
        // A press below the last row gives -1 here and keeps the selection.
        const int index = ItemAtPos({X, Y}, true);
        if (index >= 0) SelectByUser(index);
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::Paint() {
    TCanvas& canvas = Canvas();
    TRect frame{0, 0, Width(), Height()};
    if (FBorderStyle == TBorderStyle::bsSingle) {
        // The two one-pixel frames make up the 2 pixels that BorderSize reports; the numbers must
        // change together.
        canvas.Frame3D(frame, clBtnShadow, clBtnHighlight, 1);
        canvas.Frame3D(frame, cl3DDkShadow, cl3DLight, 1);
    }
    canvas.Brush().Color = Color();
    canvas.FillRect(frame);

    const int border = BorderSize();
    const TCanvasState saved(canvas);
    // From here on coordinates are those of the client area, as RowRect returns them, and the clip
    // keeps a partly visible last row off the frame.
    canvas.MoveOrigin(border, border);
    canvas.IntersectClipRect(ClientRect());
    for (int row = FTopIndex; row < RowCount() && RowRect(row).Top < ClientHeight(); ++row) {
        const int index = ItemOfRow(row);
        const TRect rect = RowRect(row);
        const bool selected = index == FItemIndex;
        // Set again for each row, because drawing the previous row's text left the brush clear.
        canvas.Brush().Style = TBrushStyle::bsSolid;
        canvas.Brush().Color = selected ? clHighlight : Color();
        canvas.Font().Color = selected ? clHighlightText : Font().Color;
        if (selected) canvas.FillRect(rect);
        int textLeft = rect.Left + 2;
        if (ShowsItemPictures()) {
            const TRect picture = ItemPictureRect().Offset(rect.Left, rect.Top);
            {
                // The inner scope puts the origin back before the text, whose position is relative
                // to the client area.
                const TCanvasState beforePicture(canvas);
                canvas.MoveOrigin(picture.Left, picture.Top);
                PaintItemPicture(index, canvas);
            }
            textLeft = picture.Right + PictureGap;
        }
        canvas.Brush().Style = TBrushStyle::bsClear;
        const std::string& text = FItems.Strings(index);
        canvas.TextOut(textLeft, rect.Top + (FItemHeight - canvas.TextHeight(text)) / 2, text);
    }
    if (FDropGap >= 0) {
        // The drop mark: a line two pixels high across the gap.
        const int y = RowRect(FDropGap).Top;
        canvas.Brush().Style = TBrushStyle::bsSolid;
        canvas.Brush().Color = clWindowText;
        // With TopIndex 0 and rows of 16, gap 3 lies at 48 and covers pixels 47 and 48, one in
        // each row. Gap 0 covers 0 and 1, since half the line would otherwise be clipped.
        canvas.FillRect({0, std::max(0, y - 1), ClientWidth(), std::max(0, y - 1) + 2});
    }
}
