#pragma once

#include <QMimeData>
#include <cstddef>
#include <memory>

#include "Ui/Transfer.h"

// aTransfer as other programs take it: its text as text/plain (UTF-8) and its picture, painted
// now as a PNG would be (PaintPictureImage), as an image. Throws EInOutError (ENOMEM) when the
// picture cannot be had.
std::unique_ptr<QMimeData> MimeDataOf(const TTransfer& aTransfer);

// The text aData offers, within aLimit bytes of UTF-8 (TOfferedText); None for no data or data
// without text.
TOfferedText OfferedTextOf(const QMimeData* aData, size_t aLimit);
