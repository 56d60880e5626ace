#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Worms/core/Gene.h"

class TGeneBox;

// One reversible change of the gene list: the item at an index goes from one state to another.
// No item before makes it an insertion, no item after a removal, items on both sides a
// replacement (of the name, the gene or both). The breeding history keeps such edits so that
// storing genes undoes like a grid step; deleting, renaming and moving stored genes are edits
// of the same kind (a move: a removal and an insertion).
class TGeneListEdit {
public:
    // An item as an edit keeps it: its name and a copy of its gene (nullptr: an item without one).
    struct TItem {
        std::string Name;
        std::shared_ptr<const TGene> Gene;
    };

    static TGeneListEdit Insertion(int anIndex, TItem anItem);
    static TGeneListEdit Removal(int anIndex, TItem anItem);
    static TGeneListEdit Replacement(int anIndex, TItem aBefore, TItem anAfter);
    // aBox's item at anIndex, its gene copied. EListError for an index outside the items.
    static TItem ItemOf(const TGeneBox& aBox, int anIndex);

    // Makes the change on aBox, which must hold the list as it was before it; Revert takes it back.
    void Apply(TGeneBox& aBox) const;
    void Revert(TGeneBox& aBox) const;

    int Index() const { return FIndex; }

private:
    TGeneListEdit(int anIndex, std::optional<TItem> aBefore, std::optional<TItem> anAfter);
    static void Change(TGeneBox& aBox, int anIndex, const std::optional<TItem>& aFrom, const std::optional<TItem>& aTo);

    int FIndex;
    std::optional<TItem> FBefore;
    std::optional<TItem> FAfter;
};
