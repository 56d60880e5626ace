/*
 * Shows one gene's worm as a centred square picture, working from its own copy of the gene.
 * ShowGene keeps either that copy or, for a gene too long for worms, just its size, and at most
 * one of the two is set. Paint chooses between the worm and the crossed-out picture by which one
 * it finds. The setters compare before they store, so an unchanged value causes no repaint.
 */
#include "Breeder/ui/GenePreview.h"

#include <algorithm>
#include <cstring>

#include "Breeder/ui/LongGenes.h"
#include "Breeder/ui/LookPainting.h"
#include "Ui/Canvas.h"
#include "Worms/core/Gene.h"

namespace {

bool SameGene(const TGene* aShown, const TGene* aGene) {
    if (aShown == nullptr || aGene == nullptr) return aShown == aGene;
    // Sizes are compared first, so that memcmp stays within both genes; two empty genes are equal
    // without a look at their bytes.
    return aShown->Size() == aGene->Size() &&
           (aGene->Size() == 0 || std::memcmp(aShown->Bytes(), aGene->Bytes(), static_cast<size_t>(aGene->Size())) == 0);
}

}  // namespace

TGenePreview::TGenePreview(TComponent* anOwner) : TWinControl(anOwner) {
    // Drawn smooth, as the grid's worms are.
    SetCanvasOptions(TCanvasOptions{true, 1.0});
}

bool TGenePreview::ShowGene(const TGene* aGene) {
    if (aGene != nullptr && TooLongForWorms(aGene->Size())) {
        // The size alone decides here, since no bytes are kept: another too long gene of equal
        // size counts as the one already shown.
        if (FGene == nullptr && FTooLongSize == aGene->Size()) return false;
        FGene.reset();
        FTooLongSize = aGene->Size();
        Invalidate();
        return true;
    }
    // While a crossed-out picture shows, FGene is null and would match a null aGene; the size test
    // makes sure that picture is still cleared.
    if (FTooLongSize == 0 && SameGene(FGene.get(), aGene)) return false;
    FTooLongSize = 0;
    FGene = aGene != nullptr ? std::make_unique<TGene>(aGene) : nullptr;
    Invalidate();
    return true;
}

void TGenePreview::SetLook(const TWormLook& aLook) {
    if (aLook == FLook) return;
    FLook = aLook;
    Invalidate();
}

void TGenePreview::SetColouring(TWormColouring aColouring) {
    if (aColouring == FColouring) return;
    FColouring = aColouring;
    Invalidate();
}

TRect TGenePreview::PictureRect() const {
    // A client area of 300 by 200 gives a side of 200, placed at left 50, top 0.
    const int side = std::max(std::min(ClientWidth(), ClientHeight()), 0);
    return TRect::FromBounds((ClientWidth() - side) / 2, (ClientHeight() - side) / 2, side, side);
}

void TGenePreview::Paint() {
    TWinControl::Paint();
    const TRect picture = PictureRect();
    if ((FGene == nullptr && FTooLongSize == 0) || picture.Width() <= 0) return;
    const TCanvasState saved(Canvas());
    Canvas().MoveOrigin(picture.Left, picture.Top);
    // The origin has moved by now, so the clip and both painters count from the picture's own
    // corner.
    Canvas().IntersectClipRect({0, 0, picture.Width(), picture.Height()});
    if (FGene != nullptr)
        PaintStoredGeneInLook(Canvas(), *FGene, FLook, FColouring, {picture.Width(), picture.Height()});
    else
        PaintTooLongGene(Canvas(), FLook, {picture.Width(), picture.Height()});
}
