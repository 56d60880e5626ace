/*
 * Draws a stored gene as its worm or, beyond the length limit, as a crossed-out box, and words the
 * reason for refusing it. The length is tested before the figure code is reached, so an overlong
 * gene is never walked here.
 */
#include "Breeder/ui/LongGenes.h"

#include "Breeder/ui/BreederText.h"
#include "Ui/Canvas.h"
#include "Worms/GeneFigure.h"
#include "Worms/core/Gene.h"

std::string TooLongForWormsText(const std::string& aName, int32_t aSize) {
    return "'" + aName + "' has " + Plural(aSize, "byte") + ": a worm takes at most " + std::to_string(MaxWormGeneLength) +
           " (the gene stays in the list and in the file)";
}

void PaintStoredGene(TCanvas& aCanvas, const TGene& aGene, const TWormLook& aLook, TSize aSize) {
    if (TooLongForWorms(aGene.Size()))
        PaintTooLongGene(aCanvas, aLook, aSize);
    else
        PaintGeneFigure(aCanvas, aGene, aLook, aSize);
}

void PaintTooLongGene(TCanvas& aCanvas, const TWormLook& aLook, TSize aSize) {
    if (aSize.Width <= 0 || aSize.Height <= 0) return;
    aCanvas.Brush().Color = aLook.BackColor;
    aCanvas.Brush().Style = TBrushStyle::bsSolid;
    aCanvas.Pen().Color = aLook.BorderColorNormal;
    aCanvas.Pen().Width = 1;
    aCanvas.Pen().Style = TPenStyle::psSolid;
    aCanvas.Rectangle(0, 0, aSize.Width, aSize.Height);
    aCanvas.MoveTo(0, 0);
    // Rectangle's right and bottom are exclusive, so a 40 by 40 picture has its last corner pixel
    // at 39, 39.
    aCanvas.LineTo(aSize.Width - 1, aSize.Height - 1);
    aCanvas.MoveTo(aSize.Width - 1, 0);
    aCanvas.LineTo(0, aSize.Height - 1);
}
