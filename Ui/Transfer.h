#pragma once

#include <functional>
#include <string>

#include "Ui/PictureOptions.h"
#include "Ui/Rect.h"

class TCanvas;

// What a program hands to other programs, through the clipboard or a drag out of its window: a
// text (UTF-8) and a picture of the same thing, painted on demand.
struct TTransfer {
    std::string Text;
    // The picture: Size pixels painted by Paint over Options' background, as THost::SavePicture
    // paints a PNG. No picture without Paint or with an empty size.
    TSize PictureSize;
    TPictureOptions PictureOptions;
    std::function<void(TCanvas&)> Paint;
    bool HasPicture() const { return Paint && PictureSize.Width > 0 && PictureSize.Height > 0; }
};

// Text that another program offered (the clipboard, a drop), within a bound on its length.
struct TOfferedText {
    enum class TKind {
        None,     // no text was offered
        Text,     // Text holds it
        TooLong,  // more bytes than the bound: Size tells at least how many, Text is empty
    };
    TKind Kind = TKind::None;
    std::string Text;
    size_t Size = 0;
};
