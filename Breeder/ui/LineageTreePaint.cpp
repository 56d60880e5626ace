/*
 * Draws one rectangle of a lineage's tree in layers: a white ground, the joins, then the pictures
 * with their texts, so that the joins lie beneath the figures. The layout's Visible decides what
 * is drawn and answers in tree coordinates, which the shifted canvas origin lets the code use
 * unchanged. One saved canvas state spans the whole call, and an inner one each figure.
 */
#include "Breeder/ui/LineageTreePaint.h"

#include <algorithm>
#include <string>

#include "Breeder/model/Lineage.h"
#include "Breeder/ui/LookPainting.h"
#include "Ui/Canvas.h"
#include "Worms/core/Gene.h"

namespace {

constexpr TColor JoinColour = clGray;
constexpr TColor CurrentColour = clRed;
constexpr int CurrentFrame = 3;

}  // namespace

void PaintLineageTree(TCanvas& aCanvas, const TLineage& aLineage, const TLineageTreeLayout& aLayout, const TRect& anArea,
                      const TWormLook& aLook, TWormColouring aColouring) {
    TCanvasState state(aCanvas);
    // With an area starting at 200, 100, the tree's point 210, 110 lands at 10, 10; the clip that
    // follows is therefore given in tree coordinates too.
    aCanvas.MoveOrigin(-anArea.Left, -anArea.Top);
    aCanvas.IntersectClipRect(anArea);
    aCanvas.Brush() = {clWhite, TBrushStyle::bsSolid};
    aCanvas.FillRect(anArea);
    const TLineageTreeLayout::TPart part = aLayout.Visible(anArea);
    aCanvas.Pen() = {JoinColour, 2, TPenStyle::psSolid};
    for (const TLineageTreeLayout::TLine& line : part.Lines) {
        aCanvas.MoveTo(line.From.X, line.From.Y);
        aCanvas.LineTo(line.To.X, line.To.Y);
    }
    const int32_t current = aLineage.Current();
    TGene gene;
    for (const int32_t generation : part.Generations) {
        const TRect picture = aLayout.PictureRect(generation);
        const TLineage::TGeneBytes& bytes = aLineage.ParentGene(generation);
        SetGeneBytes(gene, bytes);
        {
            // Ends before the texts, which are placed in tree coordinates again.
            TCanvasState figure(aCanvas);
            aCanvas.MoveOrigin(picture.Left, picture.Top);
            PaintStoredGeneInLook(aCanvas, gene, aLook, aColouring, {picture.Width(), picture.Height()});
        }
        // The clear brush keeps the texts from filling the ground behind them and the current
        // generation's frame from covering its picture.
        aCanvas.Brush().Style = TBrushStyle::bsClear;
        aCanvas.Font().Color = generation == current ? CurrentColour : clBlack;
        aCanvas.Font().Style = generation == current ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
        aCanvas.TextOut(picture.Right + 4, picture.Top, "#" + std::to_string(aLineage.Number(generation)));
        if (const int32_t branch = aLineage.Branch(generation); branch > 0)
            aCanvas.TextOut(picture.Right + 4, picture.Top + picture.Height() / 2, "branch " + std::to_string(branch));
        if (generation == current) {
            aCanvas.Pen() = {CurrentColour, CurrentFrame, TPenStyle::psSolid};
            const TRect frame = picture.Inflate(CurrentFrame, CurrentFrame);
            aCanvas.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);
        }
    }
}
