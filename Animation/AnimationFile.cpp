/*
 * Collects frames in one in-memory encoder, GIF or WebP, chosen in the constructor, and touches
 * the disk only in Save. Add derives a frame's duration from the count of frames before it. Save
 * ends the encoder, writes its bytes to a replacement file and commits that last.
 */
#include "Animation/AnimationFile.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "Animation/FrameTiming.h"
#include "Animation/GifAnimation.h"
#include "Animation/WebpAnimation.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FileReplacement.h"

namespace {

void WriteAll(int aHandle, const std::vector<uint8_t>& aBytes) {
    size_t done = 0;
    // One write may take only part of the bytes, so the loop goes on from done; a signal merely
    // repeats the call.
    while (done < aBytes.size()) {
        const ssize_t written = ::write(aHandle, aBytes.data() + done, aBytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            throw EInOutError(errno);
        }
        if (written == 0) throw EInOutError(EIO);
        done += static_cast<size_t>(written);
    }
}

}  // namespace

TAnimationFile::TAnimationFile(TFormat aFormat, int aWidth, int aHeight, int32_t aFramesPerSecond)
    : FFormat(aFormat), FFramesPerSecond(aFramesPerSecond) {
    if (aFramesPerSecond <= 0) throw EInOutError(EINVAL);
    if (aFormat == TFormat::Gif)
        FGif = std::make_unique<TGifAnimation>(aWidth, aHeight);
    else
        FWebp = std::make_unique<TWebpAnimation>(aWidth, aHeight);
}

TAnimationFile::~TAnimationFile() = default;

void TAnimationFile::Add(const TRgbaFrame& aFrame) {
    if (FFormat == TFormat::Gif)
        FGif->Add(aFrame, FrameDuration(FFrames, FFramesPerSecond, 100));
    else
        FWebp->Add(aFrame, FrameDuration(FFrames, FFramesPerSecond, 1000));
    ++FFrames;
}

void TAnimationFile::Save(const std::string& aPath) {
    if (FFrames == 0) throw EInOutError(EINVAL);
    if (aPath.empty()) throw EInOutError(ENOENT);
    // Encoding comes before the replacement exists, so a failure here touches no file. A second
    // Save throws EINVAL here, the encoder having ended.
    const std::vector<uint8_t> bytes = FFormat == TFormat::Gif ? FGif->Finish() : FWebp->Finish();
    TFileReplacement replacement(aPath);
    WriteAll(replacement.Handle(), bytes);
    replacement.Commit();
}
