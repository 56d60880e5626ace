// The breeding program's stored genes as an album: a picture of each gene's worm beside its
// name, and steps that order and copy them (undoable with the grid's steps).
#include <functional>
#include <string>

#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/FittedLine.h"
#include "Breeder/ui/FormBreeder.h"
#include "Breeder/ui/LongGenes.h"
#include "Breeder/ui/LookPainting.h"
#include "Ui/ResetOnExit.h"
#include "Ui/ListDragScroll.h"

namespace {

// The side of a stored gene's picture; the rows are as high as the pictures.
constexpr int AlbumPicture = 40;
// The height of the picked gene's larger picture under the album.
constexpr int PreviewHeight = 150;

}  // namespace

void TFormBreeder::MakeAlbum() {
    GeneBox->SetItemHeight(AlbumPicture + 2 * TCustomListBox::PictureMargin);
    GeneBox->SetItemPictureSize({AlbumPicture, AlbumPicture});
    // The pictures are drawn smooth, as the grid's worms are.
    GeneBox->SetCanvasOptions(TCanvasOptions{true, 1.0});
    GeneBox->OnPaintItemPicture = [this](TObject*, int anIndex, TCanvas& aCanvas, TSize aSize) {
        if (const TGene* gene = GeneBox->GeneAt(anIndex)) PaintStoredGeneInLook(aCanvas, *gene, WormPanel->Look(), FSettings.Look, aSize);
    };
    // A stored gene dragged within the list goes where it is dropped; the box's own exchange of
    // genes with worms goes on for every other source.
    const TDragOverEvent boxDragOver = GeneBox->OnDragOver;
    const TDragDropEvent boxDragDrop = GeneBox->OnDragDrop;
    // Near the list's top or bottom edge the list scrolls under the dragged gene, the mark with it.
    auto* scroll = Create<TListDragScroll>(GeneBox, *GeneBox);
    scroll->OnScrolled = [this](TPoint aPoint) { GeneBox->SetDropGap(GeneBox->RowGapAt(aPoint)); };
    GeneBox->OnDragOver = [this, boxDragOver, scroll](TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                                                      bool& Accept) {
        if (Source != GeneBox) {
            if (boxDragOver) boxDragOver(Sender, Source, X, Y, State, Accept);
            return;
        }
        if (State == TDragState::dsDragLeave)
            scroll->Stop();
        else
            scroll->Hover({X, Y});
        const int gap = State == TDragState::dsDragLeave ? -1 : GeneBox->RowGapAt({X, Y});
        Accept = gap >= 0;
        GeneBox->SetDropGap(gap);
    };
    GeneBox->OnDragDrop = [this, boxDragDrop, scroll](TObject* Sender, TObject* Source, int X, int Y) {
        if (Source != GeneBox) {
            if (boxDragDrop) boxDragDrop(Sender, Source, X, Y);
            return;
        }
        scroll->Stop();
        GeneBox->SetDropGap(-1);
        FCommands->GeneList.DropStoredGene(GeneBox->RowGapAt({X, Y}));
        UpdateStatus();
    };
    // A double click on a gene renames it, as F2 does (the click before it has picked it).
    GeneBox->OnDblClick = [this](TObject*) {
        if (PickedGene(*GeneBox) >= 0) RunCommand(TBreederCommand::RenameGene);
    };
}

namespace {

// A worm's drag-over handler that also refuses a stored gene too long for worms. Its type tells
// a worm already guarded, so that binding again does not wrap the handler twice.
struct TTooLongGeneGuard {
    TDragOverEvent WormDragOver;
    TGeneBox* Box;
    std::function<void(const std::string&)> Refused;

    void operator()(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept) const {
        if (WormDragOver) WormDragOver(Sender, Source, X, Y, State, Accept);
        const TGene* gene = Source == Box ? Box->DraggedGene() : nullptr;
        if (!Accept || gene == nullptr || !TooLongForWorms(gene->Size())) return;
        Accept = false;
        if (State == TDragState::dsDragEnter) {
            const int item = Box->ItemIndex();
            Refused(TooLongForWormsText(item >= 0 ? Box->Items().Strings(item) : std::string("the gene"), gene->Size()));
        }
    }
};

}  // namespace

void TFormBreeder::RefuseTooLongGeneDrops() {
    for (int32_t i = 0; i < WormPanel->WormCount(); ++i) {
        TWorm* worm = WormPanel->Worm(i);
        if (worm->OnDragOver.target<TTooLongGeneGuard>() != nullptr) continue;
        worm->OnDragOver = TTooLongGeneGuard{worm->OnDragOver, GeneBox, [this](const std::string& aWhy) { ShowAction(aWhy); }};
    }
}

void TFormBreeder::MakeGenePreview() {
    // Under the album and above the generations (aligned to the bottom, the later above).
    GenePreview = Create<TGenePreview>(this);
    GenePreview->SetParent(ListPanel);
    GenePreview->SetAlign(TAlign::alBottom);
    GenePreview->SetHeight(PreviewHeight);
    PreviewLabel = Create<TLabel>(this);
    PreviewLabel->SetParent(ListPanel);
    PreviewLabel->SetAlign(TAlign::alBottom);
    // A click in the list picks a gene (keys and steps pick through the status line's update).
    GeneBox->OnClick = [this](TObject*) { UpdateGenePreview(); };
    UpdateGenePreview();
}

void TFormBreeder::UpdateGenePreview() {
    if (GenePreview == nullptr || PreviewLabel == nullptr) return;
    GenePreview->SetLook(WormPanel->Look());
    // The gene the steps on the picked gene act on: none while the filter hides the pick.
    const int item = PickedGene(*GeneBox);
    const TGene* gene = item >= 0 ? GeneBox->GeneAt(item) : nullptr;
    // Only a gene that differs from the one shown is copied and painted again.
    GenePreview->ShowGene(gene);
    const std::string tooLong = gene != nullptr && TooLongForWorms(gene->Size()) ? ", too long for a worm" : "";
    // A line wider than the column shows cut, whole as its tooltip.
    FitLine(*PreviewLabel, gene != nullptr ? " Picked: " + GeneBox->Items().Strings(item) + " (" +
                                                 Plural(gene->Size(), "byte") + tooLong + ")"
                                           : " Picked: none");
}

