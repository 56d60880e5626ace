/*
 * Paints worms and stored genes in a chosen colouring by wrapping the target canvas in a
 * TPictureCanvas, which is told the figure first and then receives the ordinary painting. For a
 * parent's worms the colouring is kept inside its OnPaintChild handler, which is both the switch
 * and the record of what is set.
 */
#include "Breeder/ui/LookPainting.h"

#include <memory>

#include "Breeder/io/PictureCanvas.h"
#include "Breeder/ui/LongGenes.h"
#include "Ui/WinControl.h"
#include "Worms/GeneFigure.h"
#include "Worms/Worm.h"
#include "Worms/core/Gene.h"

namespace {

// What a parent's OnPaintChild holds while its worms are painted in a colour look: the look,
// so that setting the same look again asks for no repaint.
struct TLookPainter {
    TWormColouring Colouring;
    bool operator()(TCanvas& aCanvas, TControl& aChild) const {
        auto* worm = dynamic_cast<TWorm*>(&aChild);
        if (worm == nullptr) return false;
        PaintWormInLook(aCanvas, *worm, Colouring);
        return true;
    }
};

// A handler of another type, or none, reads as Line, so asking for Line then changes nothing.
TWormColouring PaintedLook(const TWinControl& aParent) {
    const auto* painter = aParent.OnPaintChild.target<TLookPainter>();
    return painter != nullptr ? painter->Colouring : TWormColouring::Line;
}

}  // namespace

void PaintWormInLook(TCanvas& aCanvas, TWorm& aWorm, TWormColouring aColouring) {
    TPictureCanvas canvas(aCanvas, true, true);
    canvas.ColourFigures(aColouring, {WormFigure(aWorm, aWorm.PenColor())});
    aWorm.PaintTo(canvas);
}

void PaintWormsInLook(TWinControl& aParent, TWormColouring aColouring) {
    if (PaintedLook(aParent) == aColouring) return;
    if (aColouring == TWormColouring::Line)
        aParent.OnPaintChild = nullptr;
    else
        aParent.OnPaintChild = TLookPainter{aColouring};
    aParent.Invalidate();
}

void PaintStoredGeneInLook(TCanvas& aCanvas, const TGene& aGene, const TWormLook& aLook, TWormColouring aColouring,
                           TSize aSize) {
    // Line needs no wrapping, and a gene over the limit is crossed out before its figure would be
    // built.
    if (aColouring == TWormColouring::Line || TooLongForWorms(aGene.Size())) {
        PaintStoredGene(aCanvas, aGene, aLook, aSize);
        return;
    }
    TPictureCanvas canvas(aCanvas, true, true);
    canvas.ColourFigures(aColouring, {GeneFigure(aGene, aLook)});
    PaintGeneFigure(canvas, aGene, aLook, aSize);
}
