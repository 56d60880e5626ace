/*
 * Paints an animation frame by frame into images, hands the pixels of each to a TAnimationFile and
 * saves that once, after the last frame.
 */
#include "Render/AnimationWriter.h"

#include "Animation/AnimationFile.h"
#include "Render/GenePictures.h"
#include "Ui/qt/QtPictureFile.h"

void WriteAnimationFile(const TAnimationTarget& aTarget, int64_t aFrames, const TFramePainter& aPaint, const TProgress& aProgress) {
    TPictureOptions options;
    options.Background = aTarget.Background;
    TAnimationFile file(aTarget.Webp ? TAnimationFile::TFormat::Webp : TAnimationFile::TFormat::Gif, aTarget.Size.Width,
                        aTarget.Size.Height, aTarget.FramesPerSecond);
    // One step more than the frames: the file's writing.
    const auto total = static_cast<uint64_t>(aFrames) + 1;
    // Reported before any painting, so that the listener knows the total from the start: 24 frames
    // make 25 steps, and the 25th follows the save.
    ReportProgress(aProgress, 0, total);
    for (int64_t i = 0; i < aFrames; ++i) {
        file.Add(FrameOf(PaintPictureImage(aTarget.Size, options, [&](TCanvas& aCanvas) { aPaint(i, aCanvas); })));
        ReportProgress(aProgress, static_cast<uint64_t>(i) + 1, total);
    }
    file.Save(aTarget.Path);
    ReportProgress(aProgress, total, total);
}
