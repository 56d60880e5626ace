#include "Ui/CustomListBox.h"

#include <algorithm>

#include "Rtl/Exceptions.h"
#include "Ui/ListBoxView.h"

TCustomListBox::TCustomListBox(TComponent* anOwner) : TWinControl(anOwner) {
    FClicksOnMouseUp = false;  // a list box clicks when the user changes the selection
    SetBounds(0, 0, 121, 97);
    FItems.OnChange = [this](const TListItemsChange& aChange) { ItemsChanged(aChange); };
}

TCustomListBox::~TCustomListBox() {
    // The view reads the items: it goes before they do.
    DestroyHandle();
    FItems.OnChange = nullptr;
}

TListBoxView* TCustomListBox::View() const { return dynamic_cast<TListBoxView*>(Handle()); }

void TCustomListBox::SetSorted(bool aValue) { FItems.SetSorted(aValue); }

void TCustomListBox::ItemsChanged(const TListItemsChange& aChange) {
    TListBoxView* view = View();
    bool selectionChanged = false;
    switch (aChange.Kind) {
        case TListItemsChange::TKind::Inserted:
            if (FItemIndex >= aChange.Index) ++FItemIndex;
            if (view != nullptr) view->ItemInserted(aChange.Index);
            break;
        case TListItemsChange::TKind::Deleted:
            if (FItemIndex == aChange.Index) {
                FItemIndex = -1;
                selectionChanged = true;
            } else if (FItemIndex > aChange.Index) {
                --FItemIndex;
            }
            if (view != nullptr) view->ItemDeleted(aChange.Index);
            break;
        case TListItemsChange::TKind::Changed:
            if (view != nullptr) view->ItemChanged(aChange.Index);
            break;
        case TListItemsChange::TKind::Cleared:
        case TListItemsChange::TKind::Reordered:
            selectionChanged = FItemIndex != -1;
            FItemIndex = -1;
            if (view != nullptr) view->ItemsReset();
            break;
    }
    if (selectionChanged && view != nullptr) view->SelectionChanged();
    SetTopIndex(FTopIndex);  // stays within the items
    Invalidate();
}

void TCustomListBox::SetItemIndex(int aValue) {
    if (aValue < -1 || aValue >= Count()) throw EListError::IndexOutOfBounds(aValue);
    if (aValue == FItemIndex) return;
    FItemIndex = aValue;
    if (FItemIndex >= 0) MakeVisible(FItemIndex);
    if (TListBoxView* view = View()) view->SelectionChanged();
    Invalidate();
}

void TCustomListBox::SelectByUser(int anIndex) {
    if (anIndex == FItemIndex) return;
    SetItemIndex(anIndex);
    Click();
}

void TCustomListBox::SetItemHeight(int aValue) {
    if (aValue < 1) throw ERangeError();
    if (aValue == FItemHeight) return;
    FItemHeight = aValue;
    Invalidate();
}

void TCustomListBox::SetTopIndex(int aValue) {
    const int value = std::clamp(aValue, 0, std::max(Count() - 1, 0));
    if (value == FTopIndex) return;
    FTopIndex = value;
    if (TListBoxView* view = View()) view->TopIndexChanged();
    Invalidate();
}

int TCustomListBox::VisibleRows() const { return std::max(1, ClientHeight() / FItemHeight); }

void TCustomListBox::MakeVisible(int anIndex) {
    if (anIndex < FTopIndex)
        SetTopIndex(anIndex);
    else if (anIndex >= FTopIndex + VisibleRows())
        SetTopIndex(anIndex - VisibleRows() + 1);
}

int TCustomListBox::ItemAtPos(TPoint aPoint, bool Existing) const {
    if (!ClientRect().Contains(aPoint)) return -1;
    const int index = FTopIndex + aPoint.Y / FItemHeight;
    if (index < Count()) return index;
    return Existing ? -1 : Count();
}

TRect TCustomListBox::ItemRect(int anIndex) const {
    const int top = (anIndex - FTopIndex) * FItemHeight;
    return {0, top, ClientWidth(), top + FItemHeight};
}

void TCustomListBox::Clear() { FItems.Clear(); }

void TCustomListBox::SetBorderStyle(TBorderStyle aValue) {
    if (aValue == FBorderStyle) return;
    FBorderStyle = aValue;
    NotifyStyleChanged();
    Invalidate();
    Realign();
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == TMouseButton::mbLeft) {
        const int index = ItemAtPos({X, Y}, true);
        if (index >= 0) SelectByUser(index);
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::Paint() {
    TCanvas& canvas = Canvas();
    TRect frame{0, 0, Width(), Height()};
    if (FBorderStyle == TBorderStyle::bsSingle) {
        canvas.Frame3D(frame, clBtnShadow, clBtnHighlight, 1);
        canvas.Frame3D(frame, cl3DDkShadow, cl3DLight, 1);
    }
    canvas.Brush().Color = Color();
    canvas.FillRect(frame);

    const int border = BorderSize();
    const TCanvasState saved(canvas);
    canvas.MoveOrigin(border, border);
    canvas.IntersectClipRect(ClientRect());
    for (int i = FTopIndex; i < Count() && ItemRect(i).Top < ClientHeight(); ++i) {
        const TRect rect = ItemRect(i);
        const bool selected = i == FItemIndex;
        canvas.Brush().Style = TBrushStyle::bsSolid;
        canvas.Brush().Color = selected ? clHighlight : Color();
        canvas.Font().Color = selected ? clHighlightText : Font().Color;
        if (selected) canvas.FillRect(rect);
        canvas.Brush().Style = TBrushStyle::bsClear;
        const std::string& text = FItems.Strings(i);
        canvas.TextOut(rect.Left + 2, rect.Top + (FItemHeight - canvas.TextHeight(text)) / 2, text);
    }
}
