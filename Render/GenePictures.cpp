/*
 * Paints genes as still pictures, alone or in a grid, and turns a painted image into the plain
 * pixels that an animation file takes. Each cell of a contact sheet goes through the same painting
 * as a lone gene, with the canvas moved to the cell. The sheet's size and its painting take
 * columns and gap from the same helpers, so the canvas must have the ContactSheetSize of the same
 * gene count and request, or cells fall outside it.
 */
#include "Render/GenePictures.h"

#include <cmath>
#include <cstring>

#include "Breeder/io/WormPicture.h"
#include "Ui/Canvas.h"
#include "Ui/qt/QtPictureFile.h"
#include "Worms/Worm.h"

namespace {

using TBackground = TRenderRequest::TBackground;

TWormPictureStyle StyleOf(const TRenderRequest& aRequest) {
    TWormPictureStyle style;
    style.Frames = false;
    style.Colouring = aRequest.Look;
    switch (aRequest.Background) {
        case TBackground::White: style.Background = clWhite; break;
        case TBackground::Black:
            // Only here does the pen colour change, since a line figure must stand out from black;
            // the other backgrounds keep the style's own pen.
            style.Background = clBlack;
            style.PenColor = clWhite;
            break;
        case TBackground::None: style.Transparent = true; break;
    }
    return style;
}

// Whole division, but at least one pixel: a size of 600 gives 30, while 19 would give 0 and so
// gives 1.
int SheetGap(const TRenderRequest& aRequest) { return std::max(aRequest.Size / 20, 1); }

// The square root rounded up: 5 genes take 3 columns, and so do 9. No genes still give one column,
// which keeps the divisions by the column count from dividing by zero.
int SheetColumns(size_t aGenes) {
    return std::max(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(aGenes)))), 1);
}

}  // namespace

void PaintGenePicture(TCanvas& aCanvas, const TGene& aGene, const TRenderRequest& aRequest) {
    // A worm of a new worm's size, as a grid shows it, grown to the picture.
    auto worm = CreateUnowned<TWorm>();
    worm->SetBounds(0, 0, TWorm::DefaultWidth, TWorm::DefaultWidth);
    worm->CopyFrom(&aGene);
    TWormPicture::PaintWorm(aCanvas, *worm, aRequest.Size, StyleOf(aRequest));
}

TSize ContactSheetSize(size_t aGenes, const TRenderRequest& aRequest) {
    const int columns = SheetColumns(aGenes);
    // Division rounded up, so that a last row that is not full still counts: 5 genes in 3 columns
    // give (5 + 2) / 3 = 2 rows.
    const int rows = std::max(static_cast<int>((aGenes + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns)), 1);
    const int gap = SheetGap(aRequest);
    return {columns * aRequest.Size + (columns + 1) * gap, rows * aRequest.Size + (rows + 1) * gap};
}

void PaintContactSheet(TCanvas& aCanvas, const std::vector<const TGene*>& aGenes, const TRenderRequest& aRequest) {
    const int columns = SheetColumns(aGenes.size());
    const int gap = SheetGap(aRequest);
    for (size_t i = 0; i < aGenes.size(); ++i) {
        const int column = static_cast<int>(i % static_cast<size_t>(columns));
        const int row = static_cast<int>(i / static_cast<size_t>(columns));
        // Taken anew for each cell: the offsets below count from the sheet's own corner, so one
        // cell's origin and clip must not carry over to the next.
        const TCanvasState saved(aCanvas);
        aCanvas.MoveOrigin(gap + column * (aRequest.Size + gap), gap + row * (aRequest.Size + gap));
        aCanvas.IntersectClipRect({0, 0, aRequest.Size, aRequest.Size});
        PaintGenePicture(aCanvas, *aGenes[i], aRequest);
    }
}

TPictureOptions PictureOptionsOf(const TRenderRequest& aRequest) {
    TPictureOptions options;
    options.Format = aRequest.Format == TRenderRequest::TFormat::Svg ? TPictureFormat::Svg : TPictureFormat::Png;
    switch (aRequest.Background) {
        case TBackground::White: options.Background = clWhite; break;
        case TBackground::Black: options.Background = clBlack; break;
        case TBackground::None: options.Background = std::nullopt; break;
    }
    return options;
}

QImage GeneImage(const TGene& aGene, const TRenderRequest& aRequest) {
    return PaintPictureImage({aRequest.Size, aRequest.Size}, PictureOptionsOf(aRequest),
                             [&](TCanvas& aCanvas) { PaintGenePicture(aCanvas, aGene, aRequest); });
}

TRgbaFrame FrameOf(const QImage& anImage) {
    // This format holds 32 bits a pixel with the colours not multiplied by alpha, which the copy
    // below relies on.
    const QImage image = anImage.convertToFormat(QImage::Format_ARGB32);
    TRgbaFrame frame{image.width(), image.height(), {}};
    frame.Pixels.resize(static_cast<size_t>(frame.Width) * static_cast<size_t>(frame.Height));
    // Copied row by row through constScanLine, so that the frame is packed without gaps whatever
    // the image's bytes per line.
    for (int y = 0; y < frame.Height; ++y)
        std::memcpy(frame.Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(frame.Width), image.constScanLine(y),
                    static_cast<size_t>(frame.Width) * sizeof(uint32_t));
    return frame;
}
