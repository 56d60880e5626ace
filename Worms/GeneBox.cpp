/*
 * Keeps a list of named genes in which the items hold bare pointers, while FGenes, keyed by the
 * same addresses, holds the ownership. Adding puts the gene into the map before an item refers to
 * it, and a failed add takes it out again. Loaded genes and those of dropped worms both arrive
 * through AddGeneItem. FDragged merely points at an item's gene, so code that releases genes must
 * reset it too.
 */
#include "Worms/GeneBox.h"

#include <utility>

#include "Worms/GeneBoxItems.h"
#include "Worms/Worm.h"
#include "Worms/core/GeneFile.h"

void TGeneBoxItems::AddObject(const std::string& aName, std::unique_ptr<TGene> aGene) {
    if (FTarget == nullptr) throw EInvalidOperation("the items of a read-only gene box cannot grow");
    FTarget->AddGeneItem(aName, std::move(aGene));
}

TGeneBox::TGeneBox(TComponent* anOwner) : TCustomListBox(anOwner) {
    OnDragDrop = [this](TObject* Sender, TObject* Source, int X, int Y) { BoxDragDrop(Sender, Source, X, Y); };
    OnDragOver = [this](TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept) {
        BoxDragOver(Sender, Source, X, Y, State, Accept);
    };
    OnEndDrag = [this](TObject* Sender, TObject* Target, int X, int Y) { BoxEndDrag(Sender, Target, X, Y); };
    OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        BoxMouseDown(Sender, Button, Shift, X, Y);
    };
}

// Also without a parent: nothing else could release the genes.
TGeneBox::~TGeneBox() { TGeneBox::Clear(); }

void TGeneBox::Clear() {
    TListItems& items = Items();
    while (items.Count() > 0) {
        const int last = items.Count() - 1;
        ReleaseGene(items.Objects(last));
        // The gene is already released, so the item's pointer is cleared before Delete works on
        // the item.
        items.SetObject(last, nullptr);
        items.Delete(last);
    }
    FGenes.clear();
    FDragged = nullptr;
}

void TGeneBox::ReleaseGene(const TObject* anObject) {
    // Only the address is looked up: an object put in through Items(), which the box does not own,
    // matches nothing and is left alone.
    if (anObject != nullptr) FGenes.erase(anObject);
}

int TGeneBox::AddGeneItem(const std::string& aName, std::unique_ptr<TGene> aGene) {
    TGene* gene = aGene.get();
    if (gene == nullptr) return Items().AddObject(aName, nullptr);
    FGenes.emplace(gene, std::move(aGene));
    try {
        return Items().AddObject(aName, gene);
    } catch (...) {
        // The map already owns the gene, so without this a failed add would keep it until Clear
        // with no item showing it.
        FGenes.erase(gene);
        throw;
    }
}

int TGeneBox::InsertGeneItem(int anIndex, const std::string& aName, std::unique_ptr<TGene> aGene) {
    if (Sorted()) return AddGeneItem(aName, std::move(aGene));
    TGene* gene = aGene.get();
    if (gene != nullptr) FGenes.emplace(gene, std::move(aGene));
    try {
        Items().InsertObject(anIndex, aName, gene);
    } catch (...) {
        if (gene != nullptr) FGenes.erase(gene);
        throw;
    }
    return anIndex;
}

void TGeneBox::DeleteGeneItem(int anIndex) {
    // Read before the item goes: once index 1 of three items is deleted, index 1 names the former
    // third one.
    TObject* gene = Items().Objects(anIndex);
    Items().Delete(anIndex);
    Forget(gene);
}

void TGeneBox::SetGeneItem(int anIndex, const std::string& aName, std::unique_ptr<TGene> aGene) {
    TObject* old = Items().Objects(anIndex);
    TGene* gene = aGene.get();
    if (gene != nullptr) FGenes.emplace(gene, std::move(aGene));
    // The gene is replaced while anIndex still names this item: in a sorted box, renaming b to d
    // among a, b, c moves it from 1 to 2.
    Items().SetObject(anIndex, gene);
    Forget(old);
    if (Items().Strings(anIndex) != aName) Items().SetString(anIndex, aName);
}

void TGeneBox::Forget(const TObject* aGene) {
    if (aGene == FDragged) FDragged = nullptr;
    ReleaseGene(aGene);
}

TGene* TGeneBox::GeneAt(int anIndex) const { return dynamic_cast<TGene*>(Items().Objects(anIndex)); }

void TGeneBox::Load(const std::string& aFileName) {
    TGeneBoxItems items(*this);
    LoadGenes(items, aFileName);
}

void TGeneBox::Append(const std::string& aFileName) const { AppendGenes(TGeneBoxItems(*this), aFileName); }

void TGeneBox::Save(const std::string& aFileName) const { SaveGenes(TGeneBoxItems(*this), aFileName); }

void TGeneBox::AddGene(std::string aName, const TWorm& aWorm) {
    std::unique_ptr<TGene> copy = CopyOfGene(&aWorm);
    if (aName.empty()) FireEvent(OnGetGeneName, this, copy.get(), aName);
    if (!aName.empty()) AddGeneItem(aName, std::move(copy));
}

void TGeneBox::BoxMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != TMouseButton::mbLeft) return;
    const int index = ItemAtPos({X, Y}, true);
    // A press that hits no item leaves FDragged at the gene of the earlier press.
    if (index < 0) return;
    FDragged = GeneAt(index);
    BeginDrag(false, -1);
}

void TGeneBox::BoxDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
    Accept = dynamic_cast<const TWorm*>(Source) != nullptr;
}

void TGeneBox::BoxDragDrop(TObject*, TObject* Source, int, int) {
    if (const auto* worm = dynamic_cast<const TWorm*>(Source)) AddGene({}, *worm);
}

// Nothing is reset here, so DraggedGene() keeps its answer after the drag has ended.
void TGeneBox::BoxEndDrag(TObject*, TObject*, int, int) {}
