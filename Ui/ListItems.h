#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Rtl/Object.h"

// What changed in a TListItems: an item inserted at Index, deleted from Index, the text or
// object of the item at Index replaced, the item at Index moved to NewIndex, the whole list
// cleared or reordered (Index -1).
struct TListItemsChange {
    enum class TKind { Inserted, Deleted, Changed, Moved, Cleared, Reordered };
    TKind Kind = TKind::Changed;
    int Index = -1;
    int NewIndex = -1;
};

// A list of strings, each with an object reference that the list does not own. With Sorted
// set, items are kept in order of their text, ASCII case ignored, and an added item goes after
// the items that compare equal to it. Every item carries a key that stays with it while it is
// in the list (also when it moves or the list is sorted) and is never given to another item of
// the list, so that a view can keep what it made for an item.
class TListItems {
public:
    TListItems() = default;
    TListItems(const TListItems&) = delete;
    TListItems& operator=(const TListItems&) = delete;
    ~TListItems() = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    // The item's text and object; throw EListError for an index outside 0..Count() - 1.
    const std::string& Strings(int anIndex) const;
    TObject* Objects(int anIndex) const;
    void SetObject(int anIndex, TObject* anObject);
    // The item's key (see above); EListError for an index outside the items.
    uint64_t Key(int anIndex) const;
    // Replaces the text; in a sorted list the item then moves to its sorted place.
    void SetString(int anIndex, const std::string& aText);

    // Adds at the end, or at the sorted place; returns the item's index.
    int Add(const std::string& aText) { return AddObject(aText, nullptr); }
    int AddObject(const std::string& aText, TObject* anObject);
    // Inserts at anIndex (0..Count()); throws EListError for a sorted list.
    void InsertObject(int anIndex, const std::string& aText, TObject* anObject);
    void Delete(int anIndex);
    // Moves the item at aCurIndex to aNewIndex, with its text, object and key; the items between
    // close up. EListError for an index outside the items or for a sorted list.
    void Move(int aCurIndex, int aNewIndex);
    void Clear();
    // First item whose text equals aText with ASCII case ignored; -1 when none.
    int IndexOf(const std::string& aText) const;
    int IndexOfObject(const TObject* anObject) const;

    bool Sorted() const { return FSorted; }
    // Setting it sorts the items present (stable).
    void SetSorted(bool aValue);

    // Told after every change.
    std::function<void(const TListItemsChange&)> OnChange;

    // Compares two texts as the sorted list does: negative, zero or positive.
    static int Compare(const std::string& a, const std::string& b);

private:
    struct TItem {
        std::string Text;
        TObject* Object;
        uint64_t Key;
    };

    void CheckIndex(int anIndex) const;
    int SortedInsertIndex(const std::string& aText) const;
    void Notify(TListItemsChange::TKind aKind, int anIndex);

    std::vector<TItem> FItems;
    bool FSorted = false;
    uint64_t FNextKey = 1;
};
