#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "Ui/CustomListBox.h"
#include "Worms/core/Gene.h"

class TWorm;

// Names a gene that is about to be stored: the handler sets aName; leaving it empty refuses
// the gene. aGene belongs to the caller and lives only for the call.
using TOnGetGeneName = std::function<void(TObject* aSender, TGene* aGene, std::string& aName)>;

// A list box of named genes. Each item is a name with its gene as the item's object, and the
// box owns every gene it stored. A worm dropped on the box adds a copy of its gene under the
// name OnGetGeneName gives; an item dragged onto a worm hands the worm DraggedGene() to copy.
// Load, Append and Save exchange the items with a gene collection file.
//
// The box takes OnMouseDown, OnDragOver, OnDragDrop and OnEndDrag for itself; a program that
// assigns them anew switches the gene exchange off.
class TGeneBox : public TCustomListBox {
public:
    explicit TGeneBox(TComponent* anOwner);
    TGeneBox(const TGeneBox&) = delete;
    TGeneBox& operator=(const TGeneBox&) = delete;
    // Releases every gene (through Clear), whether or not the box has a parent.
    ~TGeneBox() override;

    // Releases the genes from the last item to the first, removing each item after its gene,
    // then the genes of items that were removed through Items() directly. DraggedGene() is
    // nullptr afterwards. The list box's own Clear is not called.
    void Clear() override;

    // Stores aGene under aName (at the end, or at its sorted place) and returns the item's
    // index. The box owns the gene from then on. Neither aName nor aGene is checked: an empty
    // name or a nullptr gene (an item that carries none) is the caller's choice.
    int AddGeneItem(const std::string& aName, std::unique_ptr<TGene> aGene);
    // Inserts an item at anIndex (0..Count()) that owns aGene and returns its index; in a sorted
    // box the item goes to its sorted place instead. EListError for an index outside.
    int InsertGeneItem(int anIndex, const std::string& aName, std::unique_ptr<TGene> aGene);
    // Removes the item at anIndex and releases its gene. EListError for an index outside.
    void DeleteGeneItem(int anIndex);
    // Gives the item at anIndex aName and aGene, releasing the gene it had. In a sorted box a
    // new name moves the item to its sorted place. EListError for an index outside.
    void SetGeneItem(int anIndex, const std::string& aName, std::unique_ptr<TGene> aGene);
    // The gene of the item at anIndex; nullptr when the item carries none. EListError for an
    // index outside the items.
    TGene* GeneAt(int anIndex) const;

    // The gene of the item that the last left press fell on; a reference that owns nothing,
    // nullptr before any such press and after Clear. A worm that a drag from this box is
    // dropped on copies it.
    const TGene* DraggedGene() const { return FDragged; }

    // The gene collection file: Load adds the first block's genes to the items (the list is
    // not cleared first), Append writes all items as one more block, Save writes them as the
    // file's only block. Failures are those of the gene file (EInOutError, EInvalidFile,
    // ERangeError); genes added by Load before a failure stay. For the gene file's operations
    // with options, TGeneBoxItems (Worms/GeneBoxItems.h) shows the items to them.
    void Load(const std::string& aFileName);
    void Append(const std::string& aFileName) const;
    void Save(const std::string& aFileName) const;

    TOnGetGeneName OnGetGeneName;

private:
    // Stores a copy of aWorm's gene under aName; with an empty aName it asks OnGetGeneName
    // for one first. Without a name in the end the copy is released and nothing changes.
    void AddGene(std::string aName, const TWorm& aWorm);
    // Releases the gene behind anObject when the box owns it.
    void ReleaseGene(const TObject* anObject);
    // Releases aGene, an item's gene that leaves the box, and forgets it as the dragged gene.
    void Forget(const TObject* aGene);

    // Bound to the box's own mouse and drag events by the constructor.
    void BoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BoxDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void BoxDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void BoxEndDrag(TObject* Sender, TObject* Target, int X, int Y);

    // Every gene the box stored, by address: the items refer to them. A gene stays here until
    // Clear, also when its item was removed through Items(), so that none is lost.
    std::unordered_map<const TObject*, std::unique_ptr<TGene>> FGenes;
    const TGene* FDragged = nullptr;
};
