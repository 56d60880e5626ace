#pragma once

#include <QImage>
#include <vector>

#include "Animation/RgbaFrame.h"
#include "Render/RenderCommandLine.h"
#include "Ui/PictureOptions.h"
#include "Ui/Rect.h"

class TCanvas;
class TGene;

// The pictures worms-render makes, painted by the breeding program's picture code (a worm's
// figure grown to the picture, without its frame) in the request's look and background; on a
// black background a figure in line look is white.

// A gene alone, aRequest.Size pixels square.
void PaintGenePicture(TCanvas& aCanvas, const TGene& aGene, const TRenderRequest& aRequest);
// A contact sheet: every gene in a cell of aRequest.Size pixels, in rows of the fewest
// columns that make the sheet no taller than wide, a twentieth of a cell between them.
TSize ContactSheetSize(size_t aGenes, const TRenderRequest& aRequest);
void PaintContactSheet(TCanvas& aCanvas, const std::vector<const TGene*>& aGenes, const TRenderRequest& aRequest);

// What lies under the pictures of aRequest, as the picture files take it.
TPictureOptions PictureOptionsOf(const TRenderRequest& aRequest);

// The pixels of a gene's picture, as its PNG has them.
QImage GeneImage(const TGene& aGene, const TRenderRequest& aRequest);
// anImage's pixels, not premultiplied.
TRgbaFrame FrameOf(const QImage& anImage);
