#include "Breeder/WormPicture.h"

#include <algorithm>
#include <memory>

#include "Ui/WinControl.h"
#include "Worms/Worm.h"
#include "Worms/WormPanel.h"

namespace {

// A worm on aSheet at aBounds with aSource's look and gene, its clearance scaled by aScale. The
// copy carries no mark, so its border is aSource's unmarked one.
void PlaceCopy(TWinControl& aSheet, const TWorm& aSource, const TRect& aBounds, double aScale) {
    auto* worm = Create<TWorm>(&aSheet);
    worm->SetParent(&aSheet);
    worm->SetBounds(aBounds.Left, aBounds.Top, aBounds.Width(), aBounds.Height());
    TWormLook look = aSource.Look();
    look.Clearance = static_cast<uint8_t>(std::clamp(aSource.Clearance() * aScale, 0.0, 255.0));
    worm->SetLook(look);
    worm->CopyFrom(aSource.Gene());
}

// A sheet of aSize in aColor without a window: what is placed on it is painted by PaintTo.
std::unique_ptr<TWinControl> MakeSheet(TSize aSize, TColor aColor) {
    auto sheet = CreateUnowned<TWinControl>();
    sheet->SetBounds(0, 0, aSize.Width, aSize.Height);
    sheet->SetColor(aColor);
    return sheet;
}

}  // namespace

void TWormPicture::PaintWorm(TCanvas& aCanvas, const TWorm& aWorm, TSize aSize) {
    const auto sheet = MakeSheet(aSize, aWorm.BackColor());
    const double scale = aWorm.Width() > 0 ? static_cast<double>(aSize.Width) / aWorm.Width() : 1.0;
    PlaceCopy(*sheet, aWorm, TRect::FromBounds(0, 0, aSize.Width, aSize.Height), scale);
    sheet->PaintTo(aCanvas);
}

int TWormPicture::GridScale(const TWormPanel& aPanel) {
    const int wormWidth = std::max<int>(aPanel.WormWidth(), 1);
    return std::max(1, (GridWormPixels + wormWidth / 2) / wormWidth);
}

TSize TWormPicture::GridSize(const TWormPanel& aPanel) {
    const int scale = GridScale(aPanel);
    return {aPanel.Width() * scale, aPanel.Height() * scale};
}

void TWormPicture::PaintGrid(TCanvas& aCanvas, const TWormPanel& aPanel) {
    const int scale = GridScale(aPanel);
    const auto sheet = MakeSheet(GridSize(aPanel), aPanel.Color());
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) {
        const TWorm& worm = *aPanel.Worm(i);
        const TRect bounds = TRect::FromBounds(worm.Left() * scale, worm.Top() * scale, worm.Width() * scale,
                                               worm.Height() * scale);
        PlaceCopy(*sheet, worm, bounds, scale);
    }
    sheet->PaintTo(aCanvas);
}
