#include "Breeder/io/WormPicture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Breeder/io/PictureCanvas.h"
#include "Ui/WinControl.h"
#include "Worms/Worm.h"
#include "Worms/WormPanel.h"

namespace {

// A worm on aSheet at aBounds with aSource's gene and look, as aStyle changes it, its clearance
// grown by aScale. The copy carries no mark, so its border is aSource's unmarked one.
void PlaceCopy(TWinControl& aSheet, const TWorm& aSource, const TRect& aBounds, double aScale,
               const TWormPictureStyle& aStyle) {
    auto* worm = Create<TWorm>(&aSheet);
    worm->SetParent(&aSheet);
    worm->SetBounds(aBounds.Left, aBounds.Top, aBounds.Width(), aBounds.Height());
    TWormLook look = aSource.Look();
    look.Clearance = static_cast<uint8_t>(std::clamp(std::round(aSource.Clearance() * aScale), 0.0, 255.0));
    look.BackColor = aStyle.Background.value_or(look.BackColor);
    look.PenColor = aStyle.PenColor.value_or(look.PenColor);
    worm->SetLook(look);
    worm->CopyFrom(aSource.Gene());
}

// A sheet of aSize in aColor without a window, painted smooth with its pens widened by aScale:
// what is placed on it is painted by Paint.
std::unique_ptr<TWinControl> MakeSheet(TSize aSize, TColor aColor, double aScale) {
    auto sheet = CreateUnowned<TWinControl>();
    sheet->SetBounds(0, 0, aSize.Width, aSize.Height);
    sheet->SetColor(aColor);
    sheet->SetCanvasOptions(TCanvasOptions{true, aScale});
    return sheet;
}

// Paints aSheet, the worms placed on it in the order they are painted being aWorms.
void Paint(TCanvas& aCanvas, TWinControl& aSheet, const TWormPictureStyle& aStyle, const std::vector<const TWorm*>& aWorms) {
    TPictureCanvas canvas(aCanvas, !aStyle.Transparent, aStyle.Frames);
    if (aStyle.Colouring != TWormColouring::Line) {
        std::vector<TPictureCanvas::TFigure> figures;
        for (const TWorm* worm : aWorms) figures.push_back(WormFigure(*worm, aStyle.PenColor.value_or(worm->PenColor())));
        canvas.ColourFigures(aStyle.Colouring, std::move(figures));
    }
    aSheet.PaintTo(canvas);
}

// The gap between cells of aCell pixels, grown from the panel's as its worms are.
int GridGap(const TWormPanel& aPanel, int aCell) {
    const int worm = std::max<int>(aPanel.WormWidth(), 1);
    return static_cast<int>(std::lround(static_cast<double>(aPanel.Spacing()) * aCell / worm));
}

}  // namespace

void TWormPicture::PaintWorm(TCanvas& aCanvas, const TWorm& aWorm, int aSide, const TWormPictureStyle& aStyle) {
    const double scale = aWorm.Width() > 0 ? static_cast<double>(aSide) / aWorm.Width() : 1.0;
    const auto sheet = MakeSheet({aSide, aSide}, aStyle.Background.value_or(aWorm.BackColor()), scale);
    PlaceCopy(*sheet, aWorm, TRect::FromBounds(0, 0, aSide, aSide), scale, aStyle);
    Paint(aCanvas, *sheet, aStyle, {&aWorm});
}

int TWormPicture::MaxWormSide() { return static_cast<int>(std::sqrt(static_cast<double>(MaxPixels))); }

TSize TWormPicture::GridSize(const TWormPanel& aPanel, int aCell) {
    const int gap = GridGap(aPanel, aCell);
    const int cols = aPanel.ColCount();
    const int rows = aPanel.RowCount();
    return {cols * aCell + (cols + 1) * gap, rows * aCell + (rows + 1) * gap};
}

int TWormPicture::MaxGridCell(const TWormPanel& aPanel) {
    // The picture grows with the cell; the largest cell within the limit, found by halving.
    int low = MinSide;
    int high = MaxWormSide();
    const auto fits = [&aPanel](int aCell) {
        const TSize size = GridSize(aPanel, aCell);
        return static_cast<int64_t>(size.Width) * size.Height <= MaxPixels;
    };
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

void TWormPicture::PaintGrid(TCanvas& aCanvas, const TWormPanel& aPanel, int aCell, const TWormPictureStyle& aStyle) {
    const int gap = GridGap(aPanel, aCell);
    const double scale = static_cast<double>(aCell) / std::max<int>(aPanel.WormWidth(), 1);
    const auto sheet = MakeSheet(GridSize(aPanel, aCell), aStyle.Background.value_or(aPanel.Color()), scale);
    const int cols = std::max<int>(aPanel.ColCount(), 1);
    std::vector<const TWorm*> worms;
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) {
        const int col = static_cast<int>(i % cols);
        const int row = static_cast<int>(i / cols);
        const TRect bounds = TRect::FromBounds(gap + col * (aCell + gap), gap + row * (aCell + gap), aCell, aCell);
        PlaceCopy(*sheet, *aPanel.Worm(i), bounds, scale, aStyle);
        worms.push_back(aPanel.Worm(i));
    }
    Paint(aCanvas, *sheet, aStyle, worms);
}
