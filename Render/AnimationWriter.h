#pragma once

#include <cstdint>

#include "Breeder/io/AnimationExport.h"

// The breeding program's animation writer (SetAnimationWriter): each frame painted as a PNG
// picture of the same options would be (PaintPictureImage), encoded as GIF or WebP, and the file
// written whole through TFileReplacement after the last frame. aProgress hears the frames done
// of aFrames, the file's writing last; its cancel (ECancelled) leaves the file as it was.
void WriteAnimationFile(const TAnimationTarget& aTarget, int64_t aFrames, const TFramePainter& aPaint, const TProgress& aProgress);
