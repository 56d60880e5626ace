#pragma once

#include <cstdint>
#include <vector>

#include "Animation/RgbaFrame.h"

// Animated pictures read back by giflib's and libwebp's own decoders, for the tests: every
// frame whole as a viewer shows it (a GIF's frames are drawn in full; pixels 0xAARRGGBB, not
// premultiplied) and how long it shows (GIF in centiseconds, WebP in milliseconds).
struct TDecodedAnimation {
    std::vector<TRgbaFrame> Frames;
    std::vector<int> Durations;
    bool LoopsForever = false;
};

// Fails the test (and gives nothing) for bytes that do not decode.
TDecodedAnimation DecodeGif(const std::vector<uint8_t>& aBytes);
TDecodedAnimation DecodeWebp(const std::vector<uint8_t>& aBytes);
