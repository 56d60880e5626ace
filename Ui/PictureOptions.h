#pragma once

#include <optional>
#include <string>

#include "Ui/Colors.h"

// The kinds of picture file a host writes: pixels (PNG) or shapes (SVG).
enum class TPictureFormat { Png, Svg };

// How THost::SavePicture makes a picture file.
struct TPictureOptions {
    TPictureFormat Format = TPictureFormat::Png;
    // What lies under the painting; none leaves the picture transparent there (a PNG with an
    // alpha channel, an SVG without a background).
    std::optional<TColor> Background = clWhite;
    // The picture's title, kept in the file where its format has one (an SVG's title); empty:
    // the file's name without its folder and ending.
    std::string Title;
    friend bool operator==(const TPictureOptions&, const TPictureOptions&) = default;
};
