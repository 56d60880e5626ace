/*
 * Turns a gene's bytes into points, scales them to the picture and draws them over a bordered
 * background, leaving the canvas's pen and brush changed.
 */
#include "Worms/GeneFigure.h"

#include <algorithm>

#include "Ui/Canvas.h"
#include "Worms/Worm.h"
#include "Worms/core/Gene.h"
#include "Worms/core/WormGeometry.h"
#include "Worms/core/WormPointList.h"

void PaintGeneFigure(TCanvas& aCanvas, const TGene& aGene, const TWormLook& aLook, TSize aSize) {
    if (aSize.Width <= 0 || aSize.Height <= 0) return;
    const int32_t size = std::max(aGene.Size(), 0);
    const int side = std::min(aSize.Width, aSize.Height);
    // Adding half the divisor rounds to nearest: clearance 10 at side 30 gives (300 + 40) / 80 =
    // 4, within the cap of 30 / 4 = 7.
    const auto clearance = static_cast<uint8_t>(
        std::clamp((aLook.Clearance * side + TWorm::DefaultWidth / 2) / TWorm::DefaultWidth, 1, side / 4));
    // Indexes run from 0, the start, to size, so an empty gene still has points[0].
    TWormPointList points(size);
    const TWormBounds bounds = BuildPoints(aGene.Bytes(), size, points.Data());
    ScalePoints(points.Data(), points.Count(), bounds, aSize.Width, aSize.Height, clearance);

    aCanvas.Brush().Color = aLook.BackColor;
    aCanvas.Brush().Style = TBrushStyle::bsSolid;
    aCanvas.Pen().Color = aLook.BorderColorNormal;
    aCanvas.Pen().Width = 1;
    aCanvas.Pen().Style = TPenStyle::psSolid;
    aCanvas.Rectangle(0, 0, aSize.Width, aSize.Height);
    aCanvas.Pen().Color = aLook.PenColor;
    if (aLook.DrawLines) {
        aCanvas.MoveTo(RoundPixel(points[0].X), RoundPixel(points[0].Y));
        for (int32_t i = 1; i <= size; ++i) aCanvas.LineTo(RoundPixel(points[i].X), RoundPixel(points[i].Y));
    } else {
        // FillRect paints with the brush, which still holds the background colour here.
        aCanvas.Brush().Color = aLook.PenColor;
        // The start point gets no dot.
        for (int32_t i = 1; i <= size; ++i) {
            const int x = RoundPixel(points[i].X);
            const int y = RoundPixel(points[i].Y);
            aCanvas.FillRect({x, y, x + 1, y + 1});
        }
    }
}
