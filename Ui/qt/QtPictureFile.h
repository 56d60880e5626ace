#pragma once

#include <QImage>
#include <functional>
#include <string>

#include "Ui/PictureOptions.h"
#include "Ui/Rect.h"

class TCanvas;

// Paints a picture of aSize with aPaint on a TQtCanvas (the palette the screen's windows use)
// and writes it to aPath through TFileReplacement: a failure leaves aPath as it was, and a file
// there keeps its permissions, owner and links. As anOptions say:
// - PNG: over an RGB32 image filled with the background, or, without one, a premultiplied
//   ARGB32 image that stays transparent where nothing is painted;
// - SVG: through QSvgGenerator, aSize pixels being the picture's units (its view box; on paper
//   at 96 pixels an inch), over a rectangle of the background when there is one. Its lines,
//   circles and smooth frames are drawn as shapes (polylines, ellipses, paths) whatever the
//   canvas's antialiasing option says; the pen scale still widens the pen.
// Throws EInOutError with errno (EIO where the platform gives none, ENOENT for an empty path,
// EINVAL for an empty size, ENOMEM when the image cannot be had) or as TFileReplacement refuses
// (EACCES for a read-only file, EMLINK for a file with other names, ...).
void WritePicture(const std::string& aPath, TSize aSize, const TPictureOptions& anOptions,
                  const std::function<void(TCanvas&)>& aPaint);

// The pixels WritePicture writes as PNG for the same arguments: aSize painted by aPaint over the
// background of anOptions (an RGB32 image), or, without one, over transparency (premultiplied
// ARGB32). Throws EInOutError: EINVAL for an empty size, ENOMEM when the image cannot be had.
QImage PaintPictureImage(TSize aSize, const TPictureOptions& anOptions, const std::function<void(TCanvas&)>& aPaint);
