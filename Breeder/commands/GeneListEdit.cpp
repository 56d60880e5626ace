/*
 * Carries out one recorded change of a gene list, forwards or backwards. Apply and Revert hand the
 * same two sides to Change in opposite order, so undoing has no logic of its own. ItemOf copies a
 * gene into an edit and CopyOf copies it out again, so list and edit never share one.
 */
#include "Breeder/commands/GeneListEdit.h"

#include <utility>

#include "Worms/GeneBox.h"

namespace {

std::unique_ptr<TGene> CopyOf(const std::shared_ptr<const TGene>& aGene) {
    if (!aGene) return nullptr;
    return std::make_unique<TGene>(aGene.get());
}

}  // namespace

TGeneListEdit::TGeneListEdit(int anIndex, std::optional<TItem> aBefore, std::optional<TItem> anAfter)
    : FIndex(anIndex), FBefore(std::move(aBefore)), FAfter(std::move(anAfter)) {}

TGeneListEdit TGeneListEdit::Insertion(int anIndex, TItem anItem) { return {anIndex, std::nullopt, std::move(anItem)}; }

TGeneListEdit TGeneListEdit::Removal(int anIndex, TItem anItem) { return {anIndex, std::move(anItem), std::nullopt}; }

TGeneListEdit TGeneListEdit::Replacement(int anIndex, TItem aBefore, TItem anAfter) {
    return {anIndex, std::move(aBefore), std::move(anAfter)};
}

TGeneListEdit::TItem TGeneListEdit::ItemOf(const TGeneBox& aBox, int anIndex) {
    const TGene* gene = aBox.GeneAt(anIndex);
    return {aBox.Items().Strings(anIndex), gene != nullptr ? std::make_shared<const TGene>(gene) : nullptr};
}

void TGeneListEdit::Apply(TGeneBox& aBox) const { Change(aBox, FIndex, FBefore, FAfter); }

void TGeneListEdit::Revert(TGeneBox& aBox) const { Change(aBox, FIndex, FAfter, FBefore); }

// The sides present choose the operation: a removal at 3 has only aFrom when applied, so item 3 is
// deleted; reverted it has only aTo, so the item is inserted at 3 again.
void TGeneListEdit::Change(TGeneBox& aBox, int anIndex, const std::optional<TItem>& aFrom, const std::optional<TItem>& aTo) {
    if (aFrom && aTo)
        aBox.SetGeneItem(anIndex, aTo->Name, CopyOf(aTo->Gene));
    else if (aTo)
        aBox.InsertGeneItem(anIndex, aTo->Name, CopyOf(aTo->Gene));
    else if (aFrom)
        aBox.DeleteGeneItem(anIndex);
}
