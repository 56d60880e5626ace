/*
 * Keeps text items in a vector, in insertion order or sorted by Compare, and reports edits through
 * OnChange once the vector is already updated. Adding, deleting and sorting all work on that one
 * vector, and the sorted insert relies on it being in Compare order, which is why InsertObject and
 * Move refuse a sorted list. Keys come from a counter that only goes up, and Clear does not reset
 * it.
 */
#include "Ui/ListItems.h"

#include <algorithm>
#include <cctype>

#include "Ui/UiErrors.h"

int TListItems::Compare(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast matters because tolower is undefined for negative char values, which bytes
        // above 127 can be.
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // When one text is the start of the other, the shorter goes first: "ab" before "ABC".
    return a.size() < b.size() ? -1 : 1;
}

void TListItems::CheckIndex(int anIndex) const {
    if (anIndex < 0 || anIndex >= Count()) throw EListError::IndexOutOfBounds(anIndex);
}

const std::string& TListItems::Strings(int anIndex) const {
    CheckIndex(anIndex);
    return FItems[static_cast<size_t>(anIndex)].Text;
}

TObject* TListItems::Objects(int anIndex) const {
    CheckIndex(anIndex);
    return FItems[static_cast<size_t>(anIndex)].Object;
}

void TListItems::SetObject(int anIndex, TObject* anObject) {
    CheckIndex(anIndex);
    FItems[static_cast<size_t>(anIndex)].Object = anObject;
}

uint64_t TListItems::Key(int anIndex) const {
    CheckIndex(anIndex);
    return FItems[static_cast<size_t>(anIndex)].Key;
}

void TListItems::SetString(int anIndex, const std::string& aText) {
    CheckIndex(anIndex);
    if (!FSorted) {
        FItems[static_cast<size_t>(anIndex)].Text = aText;
        Notify(TListItemsChange::TKind::Changed, anIndex);
        return;
    }
    // The item leaves and comes back at its sorted place: to a view it is a new item.
    TObject* object = FItems[static_cast<size_t>(anIndex)].Object;
    Delete(anIndex);
    // The new item gets a fresh key, and listeners hear Deleted, then Inserted.
    AddObject(aText, object);
}

int TListItems::SortedInsertIndex(const std::string& aText) const {
    // upper_bound finds the first item greater than the text, so adding "B" to "a", "b", "c" gives
    // index 2, behind its equal.
    const auto it = std::upper_bound(FItems.begin(), FItems.end(), aText,
                                     [](const std::string& text, const TItem& item) { return Compare(text, item.Text) < 0; });
    return static_cast<int>(it - FItems.begin());
}

int TListItems::AddObject(const std::string& aText, TObject* anObject) {
    const int index = FSorted ? SortedInsertIndex(aText) : Count();
    FItems.insert(FItems.begin() + index, TItem{aText, anObject, FNextKey++});
    Notify(TListItemsChange::TKind::Inserted, index);
    return index;
}

void TListItems::InsertObject(int anIndex, const std::string& aText, TObject* anObject) {
    if (FSorted) throw EListError("Operation not allowed on sorted list");
    // Count() itself is allowed here and appends, which is why CheckIndex does not serve.
    if (anIndex < 0 || anIndex > Count()) throw EListError::IndexOutOfBounds(anIndex);
    FItems.insert(FItems.begin() + anIndex, TItem{aText, anObject, FNextKey++});
    Notify(TListItemsChange::TKind::Inserted, anIndex);
}

void TListItems::Delete(int anIndex) {
    CheckIndex(anIndex);
    FItems.erase(FItems.begin() + anIndex);
    Notify(TListItemsChange::TKind::Deleted, anIndex);
}

void TListItems::Move(int aCurIndex, int aNewIndex) {
    if (FSorted) throw EListError("Operation not allowed on sorted list");
    CheckIndex(aCurIndex);
    CheckIndex(aNewIndex);
    if (aCurIndex == aNewIndex) return;
    const auto from = FItems.begin() + aCurIndex;
    const auto to = FItems.begin() + aNewIndex;
    // Rotating shifts the items between by one place and keeps their order: in A B C D, moving 0
    // to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (aCurIndex < aNewIndex)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    // Notify carries a single index, so the move is reported directly with both.
    if (OnChange) OnChange(TListItemsChange{TListItemsChange::TKind::Moved, aCurIndex, aNewIndex});
}

void TListItems::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    Notify(TListItemsChange::TKind::Cleared, -1);
}

// Scans from the front in sorted lists too, so among equal texts the lowest index is found.
int TListItems::IndexOf(const std::string& aText) const {
    for (int i = 0; i < Count(); ++i)
        if (Compare(FItems[static_cast<size_t>(i)].Text, aText) == 0) return i;
    return -1;
}

// Compares pointers only; a null argument finds the first item without an object.
int TListItems::IndexOfObject(const TObject* anObject) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].Object == anObject) return i;
    return -1;
}

void TListItems::SetSorted(bool aValue) {
    if (aValue == FSorted) return;
    FSorted = aValue;
    // Switching sorting off leaves the items where they are, and fewer than two items cannot
    // change order, so neither case is reported.
    if (!FSorted || FItems.size() < 2) return;
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const TItem& a, const TItem& b) { return Compare(a.Text, b.Text) < 0; });
    Notify(TListItemsChange::TKind::Reordered, -1);
}

void TListItems::Notify(TListItemsChange::TKind aKind, int anIndex) {
    if (OnChange) OnChange(TListItemsChange{aKind, anIndex});
}
