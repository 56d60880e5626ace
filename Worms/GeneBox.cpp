#include "Worms/GeneBox.h"

#include <utility>

#include "Worms/core/GeneFile.h"
#include "Worms/core/GeneItemList.h"
#include "Worms/Worm.h"

namespace {

// The box's items as the gene file sees them. Made from a const box it only reads: the gene
// file adds items (AddObject) only through a non-const list, which Load alone passes.
class TGeneBoxItems final : public TGeneItemList {
public:
    explicit TGeneBoxItems(TGeneBox& aBox) : FBox(aBox), FTarget(&aBox) {}
    explicit TGeneBoxItems(const TGeneBox& aBox) : FBox(aBox) {}

    int32_t Count() const override { return FBox.Count(); }
    std::string Name(int32_t anIndex) const override { return FBox.Items().Strings(anIndex); }
    const TGene* Gene(int32_t anIndex) const override { return FBox.GeneAt(anIndex); }
    void AddObject(const std::string& aName, std::unique_ptr<TGene> aGene) override {
        if (FTarget == nullptr) throw EInvalidOperation("the items of a read-only gene box cannot grow");
        FTarget->AddGeneItem(aName, std::move(aGene));
    }

private:
    const TGeneBox& FBox;
    TGeneBox* FTarget = nullptr;
};

}  // namespace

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
        items.SetObject(last, nullptr);
        items.Delete(last);
    }
    FGenes.clear();
    FDragged = nullptr;
}

void TGeneBox::ReleaseGene(const TObject* anObject) {
    if (anObject != nullptr) FGenes.erase(anObject);
}

int TGeneBox::AddGeneItem(const std::string& aName, std::unique_ptr<TGene> aGene) {
    TGene* gene = aGene.get();
    if (gene == nullptr) return Items().AddObject(aName, nullptr);
    FGenes.emplace(gene, std::move(aGene));
    try {
        return Items().AddObject(aName, gene);
    } catch (...) {
        FGenes.erase(gene);
        throw;
    }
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

void TGeneBox::BoxEndDrag(TObject*, TObject*, int, int) {}
