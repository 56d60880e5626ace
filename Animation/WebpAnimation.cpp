#include "Animation/WebpAnimation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cerrno>

#include "Rtl/Exceptions.h"

struct TWebpAnimation::TState {
    TState() = default;
    TState(const TState&) = delete;
    TState& operator=(const TState&) = delete;
    TState(TState&&) = delete;
    TState& operator=(TState&&) = delete;
    WebPAnimEncoder* Encoder = nullptr;
    WebPConfig Config{};
    int Width = 0;
    int Height = 0;
    int Frames = 0;
    // Where the next frame begins, in milliseconds.
    int Timestamp = 0;

    ~TState() {
        if (Encoder != nullptr) WebPAnimEncoderDelete(Encoder);
    }
};

namespace {

// A picture that frees its pixels.
struct TPicture {
    WebPPicture Picture{};
    TPicture() {
        if (!WebPPictureInit(&Picture)) throw EInOutError(ENOMEM);
    }
    ~TPicture() { WebPPictureFree(&Picture); }
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;
};

}  // namespace

TWebpAnimation::TWebpAnimation(int aWidth, int aHeight) : FState(std::make_unique<TState>()) {
    if (aWidth <= 0 || aHeight <= 0 || aWidth > WEBP_MAX_DIMENSION || aHeight > WEBP_MAX_DIMENSION)
        throw EInOutError(EINVAL);
    FState->Width = aWidth;
    FState->Height = aHeight;
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) throw EInOutError(ENOMEM);
    options.anim_params.loop_count = 0;
    options.allow_mixed = 0;
    FState->Encoder = WebPAnimEncoderNew(aWidth, aHeight, &options);
    if (FState->Encoder == nullptr) throw EInOutError(ENOMEM);
    // Lossless at a light effort: worms are few colours on a plain ground, which lossless
    // coding keeps small, and pictures are made often.
    if (!WebPConfigInit(&FState->Config) || !WebPConfigLosslessPreset(&FState->Config, 1)) throw EInOutError(ENOMEM);
    // Keeps the colour under transparent pixels too, so that a decoded frame is the frame given.
    FState->Config.exact = 1;
    if (!WebPValidateConfig(&FState->Config)) throw EInOutError(EINVAL);
}

TWebpAnimation::~TWebpAnimation() = default;

void TWebpAnimation::Add(const TRgbaFrame& aFrame, int aMilliseconds) {
    if (FState->Encoder == nullptr || aFrame.Width != FState->Width || aFrame.Height != FState->Height ||
        aFrame.Pixels.size() != static_cast<size_t>(aFrame.Width) * static_cast<size_t>(aFrame.Height))
        throw EInOutError(EINVAL);
    TPicture picture;
    picture.Picture.use_argb = 1;
    picture.Picture.width = aFrame.Width;
    picture.Picture.height = aFrame.Height;
    if (!WebPPictureAlloc(&picture.Picture)) throw EInOutError(ENOMEM);
    // The picture's pixels are 0xAARRGGBB words, as the frame's are.
    for (int y = 0; y < aFrame.Height; ++y)
        std::copy_n(aFrame.Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(aFrame.Width), aFrame.Width,
                    picture.Picture.argb + static_cast<ptrdiff_t>(y) * picture.Picture.argb_stride);
    if (!WebPAnimEncoderAdd(FState->Encoder, &picture.Picture, FState->Timestamp, &FState->Config))
        throw EInOutError(ENOMEM);
    FState->Timestamp += std::max(aMilliseconds, 1);
    ++FState->Frames;
}

std::vector<uint8_t> TWebpAnimation::Finish() {
    if (FState->Encoder == nullptr || FState->Frames == 0) throw EInOutError(EINVAL);
    // The end of the last frame, which gives it its duration.
    if (!WebPAnimEncoderAdd(FState->Encoder, nullptr, FState->Timestamp, nullptr)) throw EInOutError(ENOMEM);
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(FState->Encoder, &data)) throw EInOutError(ENOMEM);
    std::vector<uint8_t> bytes(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    WebPAnimEncoderDelete(FState->Encoder);
    FState->Encoder = nullptr;
    return bytes;
}
