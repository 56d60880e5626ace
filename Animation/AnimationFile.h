#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Animation/RgbaFrame.h"

class TGifAnimation;
class TWebpAnimation;

// An animated picture file made frame by frame at a steady rate, looping forever, and written
// whole at the end through TFileReplacement: until Save, and after a failed one, the file named
// is as it was (a cancelled export leaves no file), and a file replaced keeps its permissions,
// owner and links.
class TAnimationFile {
public:
    enum class TFormat { Gif, Webp };

    // Frames of aWidth x aHeight shown at aFramesPerSecond (above 0); EInOutError(EINVAL) for a
    // size the format cannot hold or no rate.
    TAnimationFile(TFormat aFormat, int aWidth, int aHeight, int32_t aFramesPerSecond);
    ~TAnimationFile();
    TAnimationFile(const TAnimationFile&) = delete;
    TAnimationFile& operator=(const TAnimationFile&) = delete;

    // The next frame, shown for its share of the rate (GIF counts in hundredths of a second,
    // WebP in thousandths; the rounding does not add up over the frames). EInOutError(EINVAL)
    // for a frame of another size.
    void Add(const TRgbaFrame& aFrame);
    int64_t Frames() const { return FFrames; }

    // Writes the file at aPath; once only, after at least one frame. Throws EInOutError (EINVAL
    // without frames) or as TFileReplacement refuses (EACCES, EMLINK, ...).
    void Save(const std::string& aPath);

private:
    TFormat FFormat;
    int32_t FFramesPerSecond;
    int64_t FFrames = 0;
    std::unique_ptr<TGifAnimation> FGif;
    std::unique_ptr<TWebpAnimation> FWebp;
};
