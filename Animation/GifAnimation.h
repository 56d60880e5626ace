#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Animation/RgbaFrame.h"

// An animated GIF made in memory, frame by frame, that loops forever. Each frame carries its
// own colour table: a frame of at most 256 colours (255 when it has transparent pixels) keeps
// them exactly; a frame of more is reduced to 256 by giflib's quantizer. A pixel of alpha below
// 128 is transparent, one of 128 or more is its colour, opaque (GIF has no partial alpha).
class TGifAnimation {
public:
    // aWidth and aHeight above 0 and at most 65535; EInOutError(EINVAL) otherwise.
    TGifAnimation(int aWidth, int aHeight);
    ~TGifAnimation();
    TGifAnimation(const TGifAnimation&) = delete;
    TGifAnimation& operator=(const TGifAnimation&) = delete;

    // Adds aFrame (of the animation's size; EInOutError(EINVAL) otherwise), shown for
    // aCentiseconds (1..65535). Throws EInOutError(ENOMEM) when giflib fails.
    void Add(const TRgbaFrame& aFrame, int aCentiseconds);
    // The whole file; the animation takes no more frames afterwards. At least one frame.
    std::vector<uint8_t> Finish();

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
