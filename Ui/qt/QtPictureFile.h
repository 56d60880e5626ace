#pragma once

#include <functional>
#include <string>

#include "Ui/Rect.h"

class TCanvas;

// Paints a picture of aSize with aPaint on a TQtCanvas over a white RGB32 image, the palette
// the screen's windows use, and writes it to aPath as PNG through TFileReplacement: a failure
// leaves aPath as it was, and a file there keeps its permissions, owner and links. Throws
// EInOutError with errno (EIO where the platform gives none, ENOENT for an empty path, EINVAL
// for an empty size, ENOMEM when the image cannot be had) or as TFileReplacement refuses (EACCES
// for a read-only file, EMLINK for a file with other names, ...).
void WritePicturePng(const std::string& aPath, TSize aSize, const std::function<void(TCanvas&)>& aPaint);
