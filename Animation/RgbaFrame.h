#pragma once

#include <cstdint>
#include <vector>

// One picture of an animation: Width x Height pixels, row by row from the top left, each
// 0xAARRGGBB with its colour not premultiplied by its alpha (0xFF opaque, 0 transparent).
struct TRgbaFrame {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;

    friend bool operator==(const TRgbaFrame&, const TRgbaFrame&) = default;
};
