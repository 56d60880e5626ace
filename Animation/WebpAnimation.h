#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Animation/RgbaFrame.h"

// An animated WebP made in memory, frame by frame, through libwebp's animation encoder, that
// loops forever. Frames are stored losslessly with their exact colours and alpha, so that a
// decoded frame is the frame given.
class TWebpAnimation {
public:
    // aWidth and aHeight above 0 and at most 16383; EInOutError(EINVAL) otherwise.
    TWebpAnimation(int aWidth, int aHeight);
    ~TWebpAnimation();
    TWebpAnimation(const TWebpAnimation&) = delete;
    TWebpAnimation& operator=(const TWebpAnimation&) = delete;

    // Adds aFrame (of the animation's size; EInOutError(EINVAL) otherwise), shown for
    // aMilliseconds (at least 1). Throws EInOutError(ENOMEM) when the encoder fails.
    void Add(const TRgbaFrame& aFrame, int aMilliseconds);
    // The whole file; the animation takes no more frames afterwards. At least one frame.
    std::vector<uint8_t> Finish();

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
